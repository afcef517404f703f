/*
 * Keeps two lists of reactions to pointer events, bindings from content and listeners added by
 * code, and runs those matching the event's type, content first. pointerEvents() reports the union
 * of the types in both lists. The codec reads and writes the content entries as JSON.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/engine/Registry.h"

namespace tv {

void EventTrigger::add(PointerEventType type, Fn fn) {
  // Keeps at most one entry per type: a later add joins the listeners already there.
  for (CodeEntry& e : code_)
    if (e.type == type) return e.listeners.add(std::move(fn));
  code_.push_back({type, {}});
  code_.back().listeners.add(std::move(fn));
}

void EventTrigger::add(PointerEventType type, const Component& owner, Fn fn) {
  for (CodeEntry& e : code_)
    if (e.type == type) return e.listeners.add(owner, std::move(fn));
  code_.push_back({type, {}});
  code_.back().listeners.add(owner, std::move(fn));
}

unsigned EventTrigger::pointerEvents() const {
  unsigned mask = 0;
  for (const Entry& e : triggers) mask |= pointerEventBit(e.eventID);
  for (const CodeEntry& e : code_) mask |= pointerEventBit(e.type);
  return mask;
}

void EventTrigger::fire(const PointerEvent& e) {
  const std::vector<Entry> entries = triggers;  // a callback may add entries
  for (const Entry& entry : entries)
    if (entry.eventID == e.type)
      for (const Binding& b : entry.callback) b.invoke();
  // By index, with the size read again each time, because a listener may add a new type and make
  // code_ reallocate.
  for (size_t i = 0; i < code_.size(); ++i)
    if (code_[i].type == e.type) {
      // Called on a copy, since growth of code_ during the call would move the original away.
      UiListeners<const PointerEvent&> listeners = code_[i].listeners;
      listeners.call(e);
    }
}

void Codec<EventTrigger::Entry>::read(const json& j, EventTrigger::Entry& v, LoadContext& ctx,
                                      const std::string& p) {
  if (!j.is_object()) ctx.fail(p, "an entry {\"eventID\", \"callback\"}", j);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "eventID" && it.key() != "callback")
      ctx.fail(p + "/" + it.key(), "one of eventID, callback");
  if (!j.contains("eventID")) ctx.fail(p + "/eventID", "an event name such as \"PointerDown\"");
  const json& id = j["eventID"];
  std::optional<PointerEventType> type;
  if (id.is_string())
    type = pointerEventFromName(id.get<std::string>());
  else if (id.is_number_integer())
    for (auto t : {PointerEventType::PointerEnter, PointerEventType::PointerExit,
                   PointerEventType::PointerDown, PointerEventType::PointerUp,
                   PointerEventType::PointerClick, PointerEventType::Drag,
                   PointerEventType::BeginDrag, PointerEventType::EndDrag})
      if (static_cast<int>(t) == id.get<int>()) type = t;
  // Catches unknown names, numbers matching no event and other JSON types alike. The dereference
  // below relies on fail() not returning.
  if (!type)
    ctx.fail(p + "/eventID",
             "one of PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, "
             "BeginDrag, EndDrag",
             id);
  v.eventID = *type;
  if (j.contains("callback"))
    Codec<std::vector<Binding>>::read(j["callback"], v.callback, ctx, p + "/callback");
}

json Codec<EventTrigger::Entry>::write(const EventTrigger::Entry& v) {
  // Written by name, even when the entry was read from a number.
  return {{"eventID", std::string(pointerEventName(v.eventID))},
          {"callback", Codec<std::vector<Binding>>::write(v.callback)}};
}

TV_COMPONENT(EventTrigger) {
  t.field("triggers", &EventTrigger::triggers);
}

}  // namespace tv
