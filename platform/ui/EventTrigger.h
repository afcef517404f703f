#pragma once

#include <vector>

#include "platform/engine/Binding.h"
#include "platform/engine/Codec.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiListeners.h"

namespace tv {

// Runs bound operations (from content) and callbacks (from code) on chosen pointer
// events of its object. It takes only the kinds of events it has entries for, so a
// trigger for presses inside a scrolling list leaves the drags to the list.
class EventTrigger : public Component, public PointerHandler {
 public:
  struct Entry {
    PointerEventType eventID = PointerEventType::PointerClick;
    std::vector<Binding> callback;
  };
  std::vector<Entry> triggers;

  using Fn = UiListeners<const PointerEvent&>::Fn;
  void add(PointerEventType type, Fn fn);
  void add(PointerEventType type, const Component& owner, Fn fn);

  unsigned pointerEvents() const override;
  void onPointerEnter(const PointerEvent& e) override { fire(e); }
  void onPointerExit(const PointerEvent& e) override { fire(e); }
  void onPointerDown(const PointerEvent& e) override { fire(e); }
  void onPointerUp(const PointerEvent& e) override { fire(e); }
  void onPointerClick(const PointerEvent& e) override { fire(e); }
  void onBeginDrag(const PointerEvent& e) override { fire(e); }
  void onDrag(const PointerEvent& e) override { fire(e); }
  void onEndDrag(const PointerEvent& e) override { fire(e); }

 private:
  void fire(const PointerEvent& e);
  struct CodeEntry {
    PointerEventType type;
    UiListeners<const PointerEvent&> listeners;
  };
  std::vector<CodeEntry> code_;
};

// {"eventID": "PointerDown", "callback": [{"target", "component", "method", "arg"}]}
template <>
struct Codec<EventTrigger::Entry> {
  static void read(const json& j, EventTrigger::Entry& v, LoadContext& ctx, const std::string& p);
  static json write(const EventTrigger::Entry& v);
};

}  // namespace tv
