#pragma once

#include <optional>
#include <string>

#include "platform/engine/Handle.h"

namespace tv {

// A call bound in content: a button's click, a list event. The target object is
// resolved at load; the component is looked up on it at the moment of the call.
struct Binding {
  ObjectHandle target;
  std::string targetPath;  // for messages and the dump
  std::string component;
  std::string method;
  std::optional<int> arg;

  // Calls the operation with `value` when the binding gives no argument of its own.
  // Returns false (and logs) when the target or component has gone.
  bool invoke(int value = 0) const;
};

}  // namespace tv
