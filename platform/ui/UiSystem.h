#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiLayoutCache.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiNavigator.h"

namespace tv {

class Canvas;
class Graphic;
class GlyphAtlas;
class SceneFader;
class Text;
class UiPainter;
class UiRenderer;
struct TextLayoutResult;

// The screen-space UI: lays out every canvas, hands the pointer to the control under it,
// answers scripted presses, and draws the canvases and the scene fade over the 3D view.
//
// Draw order: canvases by sortOrder (equal ones in the order they were enabled), each
// tree depth first, a later sibling over an earlier one. The pointer goes to the topmost
// raycast-target graphic under it, then up through the parents to the first handler of
// each kind of event (PointerHandler). A click is a press and release on the same
// handler; once a press turns into a drag of another handler (a list under a button),
// the button gets its release at once and no click. Keys and pads move a focus over the
// same controls (UiNavigator). While the screen fades no tap or key reaches the controls,
// and scripted taps during a fade-out are dropped: a scene on its way out takes no more
// presses.
class UiSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 500;

  explicit UiSystem(World& world);
  ~UiSystem() override;

  void render() override;
  void afterUpdate() override { runScripted(); }  // when no canvas updated this frame
  void endFrame() override { items_.clear(); }    // no graphic pointer outlives its frame
  void sceneUnloading() override;
  void releaseUnusedAssets() override;
  // Frees the GL resources now, while the window's context still exists; drawing starts
  // again on the next rendered frame.
  void detachWindow();

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  // The pointer work of a frame; the canvases call it from their Update, once a frame.
  void update();

  // One drawn graphic of the current layout.
  struct Item {
    Graphic* graphic = nullptr;
    UiFrame frame;
    float alpha = 1;
    std::optional<UiRect> clip;  // canvas units
    bool raycast = true;
  };
  // Lays everything out now and returns it in draw order; valid until the frame ends or
  // the next call. An object without a RectTransform takes its parent's rectangle.
  const std::vector<Item>& layout();
  // Drops what the layout remembers between frames: the next layout starts from nothing.
  void forgetLayout();
  UiLayoutCache& layoutCache() { return layoutCache_; }
  // The topmost raycast target under a window pixel, from a fresh layout.
  Graphic* raycast(Vec2 pixel);
  // Whether the pointer was over a raycast target at the last update.
  bool pointerOverUi() const { return pointerOverUi_; }

  // Scripted and programmatic pointer actions on an object: press = pointer down on
  // it, release = pointer up (and a click when it was pressed the same way), click = a
  // whole tap (down, up, click). They bubble like real events.
  void press(GameObject& object);
  void release(GameObject& object);
  void click(GameObject& object);
  // The world's UI script handler: false when no active UI object has that name.
  bool script(std::string_view action, std::string_view name);
  // An active object by name (or path) inside a canvas, not hidden by a closed panel.
  GameObject* findUiObject(std::string_view name) const;

  // Window pixels (top-left origin) to canvas units (bottom-left origin) of `canvas`,
  // or of the first canvas when none is given, and back.
  Vec2 screenToCanvas(Vec2 pixel, const Canvas* canvas = nullptr) const;
  Vec2 canvasToScreen(Vec2 point, const Canvas* canvas = nullptr) const;

  void setFader(SceneFader* fader);
  // Keys and pads in menus: the focused object (null when none) and whether it shows.
  GameObject* focused() const { return navigator_.focused(); }
  bool focusShown() const { return navigator_.shown(); }
  void noteMissingGlyphs(const Text& text, const TextLayoutResult& layout);

  // The frame's triangles, built without touching GL (the renderer draws them).
  const UiMesh& buildMesh();
  GlyphAtlas& atlas();

  float dragThreshold = 10;  // window pixels before a press becomes a drag

 private:
  void walk(Canvas& canvas);
  Graphic* hitTest(Vec2 pixel) const;
  GameObject* handlerObject(GameObject* from, unsigned bits) const;
  void send(GameObject* object, PointerEventType type, const PointerEvent& event);
  void pointerPressed(GameObject* hit, Vec2 at);
  void pointerReleased(GameObject* hit, Vec2 at);
  void dragStep(Vec2 at);
  void resetPointer();
  const Canvas* firstCanvas() const;
  bool fading() const;
  // Fade::find, walked again only when the tree has changed since.
  const SceneFader* keptFader() const;
  std::vector<UiNavigator::Target> focusTargets() const;
  bool focusReachable() const;
  void paintFocus(UiPainter& painter);
  std::vector<Canvas*> rootCanvases() const;
  void rootCanvases(std::vector<Canvas*>& out) const;

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Item> items_;
  UiLayoutCache layoutCache_;
  // What an object of the walk hands down to its children.
  struct Inherited {
    const UiLayoutCache::Node* node;
    float alpha;
    bool raycast;
    const UiRect* clip;  // null: none; else this entry's own `clipRect` or an ancestor's
    UiRect clipRect;
  };
  std::vector<Inherited> inherited_;  // by walk entry, kept for its capacity
  std::vector<Canvas*> rootScratch_;
  int64_t updatedFrame_ = -1;
  // Scripted pointer actions wait for the frame's pointer work, as a real touch does, so
  // that a release reaches behaviours in the same phase a finger's would.
  struct ScriptedAction {
    std::string action;
    ObjectHandle target;
  };
  std::vector<ScriptedAction> scripted_;
  void runScripted();
  bool pointerOverUi_ = false;

  ObjectHandle hovered_, pressTarget_, clickTarget_, dragTarget_, scriptPressed_;
  bool pressActive_ = false;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Vec2 pressPosition_{0}, lastPosition_{0};

  UiNavigator navigator_;
  Ref<SceneFader> fader_;
  mutable const SceneFader* keptFader_ = nullptr;
  mutable uint64_t keptFaderVersion_ = UINT64_MAX;
  std::set<char32_t> loggedMissing_;
  std::unique_ptr<GlyphAtlas> atlas_;
  UiMesh mesh_;
  std::unique_ptr<UiRenderer> renderer_;
  bool rendererFailed_ = false;
};

}  // namespace tv
