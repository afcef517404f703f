#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tv {

// JSON that comes from outside the program (content, input scripts, remote values,
// settings), read with its nesting bounded before anything walks it: the library copies,
// compares and prints documents recursively, so a deep one would overflow the stack.
class JsonText {
 public:
  // Objects nested 64 deep in a scene, each a level for itself and one for its children,
  // plus room for the fields of the deepest.
  static constexpr int kMaxDepth = 160;

  struct Result {
    nlohmann::json doc;
    std::string error;  // "line L, column C: what"; empty when the text was read
    bool ok() const { return error.empty(); }
  };

  static Result parse(std::string_view text, bool allowComments = true, int maxDepth = kMaxDepth);
  static std::string lineAndColumn(std::string_view text, size_t offset);
};

}  // namespace tv
