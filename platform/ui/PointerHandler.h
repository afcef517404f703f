#pragma once

#include "platform/ui/PointerEvent.h"

namespace tv {

// A component that takes pointer events: the UI's own controls, and any behaviour that
// wants them. An event goes to the first object, from the graphic under the pointer up
// through its parents, with an enabled handler that takes that kind of event.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // Bits of pointerEventBit() for the events this handler takes.
  virtual unsigned pointerEvents() const = 0;
  // Drag from the moment of the press, without the usual movement threshold (sticks,
  // sliders).
  virtual bool dragsAtOnce() const { return false; }

  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}
};

}  // namespace tv
