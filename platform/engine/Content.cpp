#include "platform/engine/Content.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/engine/ContentError.h"

namespace tv {

namespace {

// Turns a byte offset into "line L, column C" for a syntax error.
std::string lineAndColumn(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace

bool Content::validName(std::string_view name) {
  // Names come from the command line, scripts and remote data: keep them inside the folder.
  if (name.empty() || name.size() > 128) return false;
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
  std::error_code ec;
  return std::filesystem::is_regular_file(pathOf(kind, name), ec);
}

const json& Content::document(std::string_view kind, std::string_view name) {
  const std::string key = fmt::format("{}/{}", kind, name);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  const std::string path = pathOf(kind, name);
  if (!validName(name)) throw ContentError(fmt::format("{}: not a valid content name", path));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(fmt::format("{}: cannot be read (missing {} '{}')", path, kind, name));
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    json doc = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    return cache_.emplace(key, std::move(doc)).first->second;
  } catch (const json::parse_error& e) {
    throw ContentError(fmt::format("{}: {}: expected valid JSON ({})", path,
                                   lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1),
                                   e.what()));
  }
}

}  // namespace tv
