#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace tv {

// The pointer events of the UI. The numbers are those content files use.
enum class PointerEventType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  BeginDrag = 13,
  EndDrag = 14,
};

inline constexpr unsigned pointerEventBit(PointerEventType t) {
  return 1u << static_cast<unsigned>(t);
}

std::string_view pointerEventName(PointerEventType t);
std::optional<PointerEventType> pointerEventFromName(std::string_view name);

// What a handler learns about one pointer event. Positions are window pixels, top left.
struct PointerEvent {
  PointerEventType type = PointerEventType::PointerDown;
  Vec2 position{0};
  Vec2 pressPosition{0};
  Vec2 delta{0};          // since the previous event of this press
  bool scripted = false;  // from a headless script rather than the pointer
};

}  // namespace tv
