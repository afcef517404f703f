/*
 * Translates between pointer event types and their names by searching one small table in either
 * direction. The returned names view string literals, so they stay valid for the whole run.
 */
#include "platform/ui/PointerEvent.h"

#include <array>
#include <utility>

namespace tv {

namespace {

// A new enum value needs an entry here too, or its name reads as "?".
constexpr std::array<std::pair<PointerEventType, std::string_view>, 8> kNames{{
    {PointerEventType::PointerEnter, "PointerEnter"},
    {PointerEventType::PointerExit, "PointerExit"},
    {PointerEventType::PointerDown, "PointerDown"},
    {PointerEventType::PointerUp, "PointerUp"},
    {PointerEventType::PointerClick, "PointerClick"},
    {PointerEventType::Drag, "Drag"},
    {PointerEventType::BeginDrag, "BeginDrag"},
    {PointerEventType::EndDrag, "EndDrag"},
}};

}  // namespace

std::string_view pointerEventName(PointerEventType t) {
  for (const auto& [type, name] : kNames)
    if (type == t) return name;
  return "?";
}

std::optional<PointerEventType> pointerEventFromName(std::string_view name) {
  for (const auto& [type, n] : kNames)
    if (n == name) return type;
  return std::nullopt;
}

}  // namespace tv
