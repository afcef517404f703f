#pragma once

#include <string>
#include <string_view>

namespace tv {

// UTF-8 to code points. A malformed or overlong sequence becomes U+FFFD and decoding
// goes on at the next byte, so broken content shows as one odd character, not a crash.
std::u32string decodeUtf8(std::string_view text);

}  // namespace tv
