#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tv {

// Callbacks that code subscribes to a control. One added with an owner is dropped once
// the owner's object is gone, so a destroyed behaviour is never called back.
template <typename... Args>
class UiListeners {
 public:
  using Fn = std::function<void(Args...)>;

  void add(Fn fn) { entries_.push_back({std::nullopt, std::move(fn)}); }
  void add(const Component& owner, Fn fn) {
    entries_.push_back({ObjectHandle(&owner.gameObject()), std::move(fn)});
  }
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }

  void call(Args... args) {
    std::erase_if(entries_, [](const Entry& e) { return e.owner && !e.owner->get(); });
    const auto now = entries_;  // a callback may subscribe more
    for (const Entry& e : now) e.fn(args...);
  }

 private:
  struct Entry {
    std::optional<ObjectHandle> owner;
    Fn fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace tv
