#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tv {

using json = nlohmann::json;

// JSON documents under the content folder, loaded by kind and name and kept until
// unused assets are released: scenes/NAME.json, templates/NAME.json, animators/...
class Content {
 public:
  explicit Content(std::string root) : root_(std::move(root)) {}

  const std::string& root() const { return root_; }
  std::string pathOf(std::string_view kind, std::string_view name) const;
  bool exists(std::string_view kind, std::string_view name) const;
  // Throws ContentError naming the file and the line and column of a syntax error,
  // or the missing file.
  const json& document(std::string_view kind, std::string_view name);
  const json& scene(std::string_view name) { return document("scenes", name); }
  const json& templateDoc(std::string_view name) { return document("templates", name); }
  void releaseUnused() { cache_.clear(); }

  static bool validName(std::string_view name);

 private:
  std::string root_;
  std::map<std::string, json, std::less<>> cache_;
};

}  // namespace tv
