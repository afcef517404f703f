#pragma once

#include <vector>

namespace tv {

template <typename T>
class ComponentRoster;

// A component that a roster can hold; only the roster touches its slot.
class RosterMember {
  template <typename>
  friend class ComponentRoster;
  int rosterSlot_ = -1;
};

// The enabled components of one kind that a system visits each frame. Components join in
// OnEnable and leave in OnDisable; each keeps its own slot (RosterMember) so leaving is
// constant time. Order is not kept.
template <typename T>
class ComponentRoster {
 public:
  void add(T& c) {
    if (c.rosterSlot_ >= 0) return;
    c.rosterSlot_ = static_cast<int>(items_.size());
    items_.push_back(&c);
  }
  void remove(T& c) {
    const int i = c.rosterSlot_;
    if (i < 0 || i >= static_cast<int>(items_.size()) || items_[i] != &c) return;
    items_[i] = items_.back();
    items_[i]->rosterSlot_ = i;
    items_.pop_back();
    c.rosterSlot_ = -1;
  }
  const std::vector<T*>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
};

}  // namespace tv
