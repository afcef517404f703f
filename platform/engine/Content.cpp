/*
 * Maps a kind and a name to a JSON file under the root, parses it on first request and serves it
 * from the cache afterwards. References returned by document stay valid as other documents load,
 * because map nodes do not move, but releaseUnused ends them all.
 */
#include "platform/engine/Content.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/engine/ContentError.h"
#include "platform/engine/JsonText.h"

namespace tv {

bool Content::validName(std::string_view name) {
  // Names come from the command line, scripts and remote data: keep them inside the folder.
  if (name.empty() || name.size() > 128) return false;
  // No slash or backslash passes, so a name cannot add a folder level. The cast matters because
  // isalnum is undefined for negative char values.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' ||
          c == '(' || c == ')' || c == '.'))
      return false;
  return name.find("..") == std::string_view::npos && name.front() != '.';
}

std::string Content::pathOf(std::string_view kind, std::string_view name) const {
  return fmt::format("{}/{}/{}.json", root_, kind, name);
}

bool Content::exists(std::string_view kind, std::string_view name) const {
  if (!validName(name)) return false;
  // With an error code, a file system failure reads as "does not exist" instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(pathOf(kind, name), ec);
}

const json& Content::document(std::string_view kind, std::string_view name) {
  const std::string key = fmt::format("{}/{}", kind, name);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  const std::string path = pathOf(kind, name);
  // The path built above serves only the message until this check passes; nothing is opened for a
  // refused name.
  if (!validName(name)) throw ContentError(fmt::format("{}: not a valid content name", path));
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw ContentError(fmt::format("{}: cannot be read (missing {} '{}')", path, kind, name));
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  // Every failure of the reader (syntax, a number out of range, nesting) names the place.
  JsonText::Result read = JsonText::parse(text);
  if (!read.ok()) throw ContentError(fmt::format("{}: expected valid JSON: {}", path, read.error));
  // Only a parsed document is stored, so after a failure the next request reads the file again.
  return cache_.emplace(key, std::move(read.doc)).first->second;
}

}  // namespace tv
