/*
 * Reads an enum from JSON by matching a string against a list of names or by range-checking an
 * integer. The position in the list is the enum's value, so the names must follow the declaration
 * order, starting at 0 without gaps.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Codec.h"

namespace tv {

// Content may name an enum value ("MiddleCenter") or give its number.
template <typename E, size_t N>
struct NamedEnumCodec {
  static void read(const json& j, E& v, LoadContext& ctx, const std::string& p,
                   const std::array<std::string_view, N>& names) {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      for (size_t i = 0; i < N; ++i)
        if (names[i] == s) {
          v = static_cast<E>(i);
          return;
        }
    } else if (j.is_number_integer()) {
      const auto i = j.get<int64_t>();
      if (i >= 0 && i < static_cast<int64_t>(N)) {
        v = static_cast<E>(i);
        return;
      }
    }
    // Unknown names, numbers outside 0 to N - 1 and other JSON types end up here, with `v` left as
    // it was.
    std::string expected = "one of";
    for (size_t i = 0; i < N; ++i) expected += std::string(i ? ", " : " ") + std::string(names[i]);
    ctx.fail(p, expected + " (or its number)", j);
  }
};

}  // namespace tv
