#pragma once

#include <stdexcept>
#include <string>

namespace tv {

// Bad content: the message names the file, the place in it and what was expected.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tv
