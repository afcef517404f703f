/*
 * Turns the registered canvases into one flat list of items in back-to-front order, which
 * painting, hit tests and key focus all read. layout() fills items_ by walking each root canvas,
 * and hitTest() scans that list from the end, so it needs a layout made earlier in the same frame.
 * update() runs the queued scripted actions, lays out, then handles hover, press, drag and
 * release, and lets the navigator act last. handlerObject() picks who receives an event and send()
 * delivers it. Targets are kept between frames as handles, since an object may be gone by then.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Fade.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SceneFader.h"
#include "platform/ui/SnapScrollList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiRenderer.h"

namespace tv {

namespace {

constexpr unsigned kDragBits = pointerEventBit(PointerEventType::BeginDrag) |
                               pointerEventBit(PointerEventType::Drag) |
                               pointerEventBit(PointerEventType::EndDrag);
constexpr unsigned kHoverBits = pointerEventBit(PointerEventType::PointerEnter) |
                                pointerEventBit(PointerEventType::PointerExit);

// One shared bit is enough, so a component that takes just Drag matches kDragBits. A disabled
// component is passed over, which lets the search go on to a parent.
bool takes(const Component& c, const PointerHandler& h, unsigned bits) {
  return c.isActiveAndEnabled() && (h.pointerEvents() & bits) != 0;
}

}  // namespace

UiSystem::UiSystem(World& world) : EngineSystem(world) {
  world.setUiScriptHandler(
      [this](std::string_view action, std::string_view name) { return script(action, name); });
}

UiSystem::~UiSystem() {
  // The handler set in the constructor captures this and would otherwise outlive the system.
  world().setUiScriptHandler(nullptr);
}

void UiSystem::addCanvas(Canvas& canvas) {
  for (const Ref<Canvas>& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  // Entries whose canvas no longer exists are swept out in the same pass.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> out;
  rootCanvases(out);
  return out;
}

void UiSystem::rootCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (const Ref<Canvas>& c : canvases_) {
    Canvas* canvas = c.get();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->isRoot()) continue;
    // By sortOrder, equal ones in the order they came: an insertion keeps that, and a
    // handful of canvases needs no more.
    auto at = out.end();
    while (at != out.begin() && (*(at - 1))->sortOrder > canvas->sortOrder) --at;
    // Orders arriving as 2, 0, 2 end as 0, first 2, second 2, because the strict comparison stops
    // stepping back at an equal order.
    out.insert(at, canvas);
  }
}

const Canvas* UiSystem::firstCanvas() const {
  const auto roots = rootCanvases();
  return roots.empty() ? nullptr : roots.front();
}

// ---- Layout ---------------------------------------------------------------------------

const std::vector<UiSystem::Item>& UiSystem::layout() {
  items_.clear();
  layoutCache_.beginWalk();
  // The scratch vector is a member so that its capacity carries over from one layout to the next.
  rootCanvases(rootScratch_);
  for (Canvas* c : rootScratch_) walk(*c);
  layoutCache_.endWalk();
  return items_;
}

void UiSystem::forgetLayout() {
  layoutCache_.clear();
}

void UiSystem::walk(Canvas& canvas) {
  // Depth first over the kept list of the canvas's tree: an object that is off, going, or
  // hidden by its panel skips to the end of its subtree.
  GameObject& root = canvas.gameObject();
  auto& entries = layoutCache_.tree(root, world().hierarchyVersion());
  // Every entry is written before it is read, so the list only ever grows.
  if (inherited_.size() < entries.size()) inherited_.resize(entries.size());
  for (uint32_t i = 0; i < entries.size();) {
    UiLayoutCache::Entry& e = entries[i];
    GameObject& o = *e.object;
    if (!o.activeInHierarchy() || o.isDestroying()) {
      i = e.end;
      continue;
    }
    UiLayoutCache::Node& node = layoutCache_.reach(e);
    Inherited& here = inherited_[i];
    if (i == 0) {
      layoutCache_.rootFrame(node, UiLayout::rootFrame(&canvas, root));
      here = {&node, 1.0f, true, nullptr, {}};
    } else {
      // A parent stands earlier in the list than its children, so its entry already holds the
      // final alpha, raycast and clip, with its own group and panel counted in. Under a parent at
      // 0.5, a group of 0.5 gives its subtree 0.25.
      const Inherited& up = inherited_[e.parent];
      layoutCache_.frame(node, *up.node);
      here = {&node, up.alpha, up.raycast, up.clip, {}};
    }
    if (node.parts.empty()) {  // most of a tree: nothing to draw, fade or clip here
      ++i;
      continue;
    }
    const UiFrame& f = node.frame;
    // Marks where this object's own items begin. Its parts may come in any order, so a group
    // listed after a graphic must still reach that graphic; alpha and raycast are therefore
    // written once the parts are done.
    const size_t firstItem = items_.size();
    bool clipsChildren = false, hidden = false;
    for (const UiLayoutCache::Part& part : node.parts) {
      if (!part.component->enabled()) continue;
      switch (part.kind) {
        case UiLayoutCache::Kind::Graphic: {
          auto* g = static_cast<Graphic*>(part.component);
          Item& item = items_.emplace_back();
          item.graphic = g;
          item.frame = f;
          if (here.clip) item.clip = *here.clip;
          item.raycast = g->raycastTarget;
          break;
        }
        case UiLayoutCache::Kind::Group: {
          const auto* group = static_cast<const CanvasGroup*>(part.component);
          here.alpha *= group->alpha;
          here.raycast = here.raycast && group->blocksRaycasts;
          break;
        }
        case UiLayoutCache::Kind::Panel: {
          const auto* panel = static_cast<const PanelMotion*>(part.component);
          hidden = panel->hidden();
          here.alpha *= panel->alpha();
          break;
        }
        case UiLayoutCache::Kind::List:
          clipsChildren = static_cast<const SnapScrollList*>(part.component)->clip;
          break;
      }
      if (hidden) break;
    }
    if (hidden) {
      // Drops graphics this object had already added before its hidden panel came up.
      items_.resize(firstItem);
      i = e.end;
      continue;
    }
    for (size_t k = firstItem; k < items_.size(); ++k) {
      items_[k].alpha = here.alpha;
      items_[k].raycast = items_[k].raycast && here.raycast;
    }
    // Done after the object's own items were made, so a list clips its children but not a graphic
    // on itself. Nested lists narrow the clip to the overlap of both rectangles.
    if (clipsChildren) {
      here.clipRect = here.clip ? here.clip->intersect(f.canvasRect()) : f.canvasRect();
      here.clip = &here.clipRect;
    }
    ++i;
  }
}

// Walks from the last drawn item to the first, so the topmost one wins. Items with raycast off let
// the pointer through to what lies below. Alpha plays no part here: a fully transparent graphic
// still takes the pointer.
Graphic* UiSystem::hitTest(Vec2 pixel) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->raycast) continue;
    const Vec2 p = UiLayout::screenToCanvas(it->frame.canvas, it->graphic->gameObject(), pixel);
    if (it->clip && !it->clip->contains(p)) continue;
    if (it->frame.canvasRect().contains(p)) return it->graphic;
  }
  return nullptr;
}

Graphic* UiSystem::raycast(Vec2 pixel) {
  layout();
  return hitTest(pixel);
}

// ---- Pointer --------------------------------------------------------------------------

GameObject* UiSystem::handlerObject(GameObject* from, unsigned bits) const {
  // Climbs from the hit graphic until some component takes one of the bits, so a label inside a
  // button leads to the button. The root canvas is still asked before the climb stops. A null
  // start gives null.
  for (GameObject* o = from; o; o = o->transform().parent()) {
    for (const auto& c : o->components())
      if (auto* h = componentAs<PointerHandler>(c.get()); h && takes(*c, *h, bits)) return o;
    if (const Canvas* canvas = o->getComponent<Canvas>(); canvas && canvas->isRoot()) break;
  }
  return nullptr;
}

void UiSystem::send(GameObject* o, PointerEventType type, const PointerEvent& event) {
  // A null target is accepted, so callers can pass on a failed lookup or an expired handle as it
  // is.
  if (!o || !o->activeInHierarchy()) return;
  // The type is set on a copy, which lets a caller use one event for several sends.
  PointerEvent e = event;
  e.type = type;
  const unsigned bit = pointerEventBit(type);
  std::vector<Component*> targets;  // handlers may add components
  for (const auto& c : o->components()) targets.push_back(c.get());
  // If a handler destroys the object, the handle goes null and the remaining components are not
  // called.
  const ObjectHandle alive(o);
  for (Component* c : targets) {
    if (!alive.get()) return;
    auto* h = componentAs<PointerHandler>(c);
    if (!h || !takes(*c, *h, bit)) continue;
    switch (type) {
      case PointerEventType::PointerEnter:
        h->onPointerEnter(e);
        break;
      case PointerEventType::PointerExit:
        h->onPointerExit(e);
        break;
      case PointerEventType::PointerDown:
        h->onPointerDown(e);
        break;
      case PointerEventType::PointerUp:
        h->onPointerUp(e);
        break;
      case PointerEventType::PointerClick:
        h->onPointerClick(e);
        break;
      case PointerEventType::BeginDrag:
        h->onBeginDrag(e);
        break;
      case PointerEventType::Drag:
        h->onDrag(e);
        break;
      case PointerEventType::EndDrag:
        h->onEndDrag(e);
        break;
    }
  }
}

// Leaves pressPosition_, lastPosition_ and hovered_ alone: hover goes on across presses, and the
// next press writes both positions again.
void UiSystem::resetPointer() {
  pressTarget_.reset();
  clickTarget_.reset();
  dragTarget_.reset();
  pressActive_ = dragging_ = eligibleForClick_ = false;
}

void UiSystem::pointerPressed(GameObject* hit, Vec2 at) {
  resetPointer();
  pressActive_ = true;
  eligibleForClick_ = true;
  pressPosition_ = lastPosition_ = at;
  // The three targets are looked up separately and may differ. For a button inside a list, press
  // and click can go to the button while the drag goes to the list.
  pressTarget_ = handlerObject(hit, pointerEventBit(PointerEventType::PointerDown));
  clickTarget_ = handlerObject(hit, pointerEventBit(PointerEventType::PointerClick));
  dragTarget_ = handlerObject(hit, kDragBits);
  PointerEvent e;
  e.position = e.pressPosition = at;
  send(pressTarget_.get(), PointerEventType::PointerDown, e);
  if (GameObject* d = dragTarget_.get()) {
    // One handler that drags at once is enough to send BeginDrag together with the press, skipping
    // the distance test in dragStep().
    bool atOnce = false;
    for (const auto& c : d->components())
      if (auto* h = componentAs<PointerHandler>(c.get()); h && takes(*c, *h, kDragBits))
        atOnce = atOnce || h->dragsAtOnce();
    if (atOnce) {
      dragging_ = true;
      send(d, PointerEventType::BeginDrag, e);
    }
  }
}

// Before the drag starts, this waits for the pointer to leave the threshold circle; afterwards it
// sends Drag on frames where the pointer moved. With the threshold at 10, a move from (100, 100)
// to (106, 108) is exactly 10 long and starts the drag. That frame sends BeginDrag alone.
void UiSystem::dragStep(Vec2 at) {
  GameObject* d = dragTarget_.get();
  if (!d) return;
  PointerEvent e;
  e.position = at;
  e.pressPosition = pressPosition_;
  e.delta = at - lastPosition_;
  if (!dragging_) {
    if (glm::length(at - pressPosition_) < dragThreshold) return;
    dragging_ = true;
    // A drag that belongs to another object takes the press away: the pressed one gets its release
    // now, and the click is given up. When both are the same object, the press stays open and can
    // still end in a click.
    if (pressTarget_.get() != d) {
      send(pressTarget_.get(), PointerEventType::PointerUp, e);
      pressTarget_.reset();
      eligibleForClick_ = false;
    }
    send(d, PointerEventType::BeginDrag, e);
    return;
  }
  if (e.delta != Vec2(0)) send(d, PointerEventType::Drag, e);
}

void UiSystem::pointerReleased(GameObject* hit, Vec2 at) {
  PointerEvent e;
  e.position = at;
  e.pressPosition = pressPosition_;
  e.delta = at - lastPosition_;
  // The state is copied out and reset before any handler runs, so handlers find no press in
  // progress. They then run in the order up, click, end of drag.
  const ObjectHandle press = pressTarget_, clickTarget = clickTarget_, drag = dragTarget_;
  const bool eligible = eligibleForClick_, wasDragging = dragging_;
  resetPointer();
  send(press.get(), PointerEventType::PointerUp, e);
  if (eligible) {
    GameObject* c = clickTarget.get();
    // The lookup is repeated from where the pointer is now, so sliding off the control before
    // letting go gives no click.
    if (c && handlerObject(hit, pointerEventBit(PointerEventType::PointerClick)) == c)
      send(c, PointerEventType::PointerClick, e);
  }
  if (wasDragging) send(drag.get(), PointerEventType::EndDrag, e);
}

void UiSystem::update() {
  const int64_t frame = world().time().frameCount;
  // Several canvases call this in one frame; the first call does the work and the rest return
  // here.
  if (updatedFrame_ == frame) return;
  updatedFrame_ = frame;
  // Runs before the layout so that whatever the scripted handlers change is already in the items
  // the pointer is tested against.
  runScripted();
  layout();
  const InputDevices& in = world().input();
  const Vec2 at = in.pointer;
  // While the screen fades, the player's taps and keys go nowhere.
  const bool blocked = fading();
  // While blocked, nothing counts as hit: the hovered object gets its exit, a new press finds no
  // targets, and a release sends pointer up without a click.
  Graphic* hitGraphic = blocked ? nullptr : hitTest(at);
  GameObject* hit = hitGraphic ? &hitGraphic->gameObject() : nullptr;
  pointerOverUi_ = hit != nullptr;

  GameObject* hover = handlerObject(hit, kHoverBits);
  if (hover != hovered_.get()) {
    PointerEvent e;
    e.position = at;
    send(hovered_.get(), PointerEventType::PointerExit, e);
    hovered_ = hover;
    send(hover, PointerEventType::PointerEnter, e);
  }

  const bool pressed = in.pointerPressedThisFrame, released = in.pointerReleasedThisFrame;
  if (pressed && released) {
    // Both edges in one frame: the pointer's state now tells their order.
    if (in.pointerHeld) {
      pointerReleased(hit, at);
      pointerPressed(hit, at);
    } else {
      pointerPressed(hit, at);
      pointerReleased(hit, at);
    }
  } else if (pressed) {
    pointerPressed(hit, at);
  } else if (released || (pressActive_ && !in.pointerHeld)) {
    // Also reached without a release edge, when a press is open but the pointer is no longer held;
    // otherwise that press would stay open.
    pointerReleased(hit, at);
  }
  if (pressActive_ && in.pointerHeld) dragStep(at);
  // Written last, because dragStep() and pointerReleased() measure their delta from the previous
  // frame's position.
  lastPosition_ = at;

  if (pressed) navigator_.pointerUsed();
  // Read always: pads keep their edges and held arrows their timing.
  const UiNavigator::Intent intent = navigator_.read(
      in, std::min(world().time().unscaledDeltaTime, world().time().maximumDeltaTime));
  // Gathering every control costs a hit test each; a shown focus that is still reachable
  // needs only its own.
  if (!blocked && (intent.any() || (navigator_.shown() && !focusReachable())))
    navigator_.apply(intent, focusTargets(), *this);
}

bool UiSystem::focusReachable() const {
  GameObject* o = navigator_.focused();
  if (!o || !o->activeInHierarchy() || o->isDestroying()) return false;
  const auto* button = o->getComponent<Button>();
  if (button && (!button->isInteractable() || !button->focusable)) return false;
  if (!button && !o->getComponent<SnapScrollList>()) return false;
  const auto* rt = o->getComponent<RectTransform>();
  if (!rt) return false;
  // The same test at the centre as in focusTargets(), for one object. The two must agree, or a
  // focus could count as reachable here and be missing from the targets there.
  const Graphic* top = hitTest(rt->screenRect().center());
  const unsigned bits = button ? pointerEventBit(PointerEventType::PointerClick) : kDragBits;
  return top && handlerObject(&top->gameObject(), bits) == o;
}

bool UiSystem::fading() const {
  // The kept fader may be newer than the one this system last heard of.
  if (fader_ && fader_->busy()) return true;
  const SceneFader* kept = keptFader();
  return kept && kept->busy();
}

const SceneFader* UiSystem::keptFader() const {
  // Any change that could make another fader the one found, or free this one, moves the
  // version on, so the pointer is good while it stands.
  const uint64_t version = world().hierarchyVersion();
  if (version != keptFaderVersion_) {
    // A null result is kept as well, so a world without a fader is not searched again until its
    // tree changes.
    keptFader_ = Fade::find(world());
    keptFaderVersion_ = version;
  }
  return keptFader_;
}

std::vector<UiNavigator::Target> UiSystem::focusTargets() const {
  constexpr unsigned kClick = pointerEventBit(PointerEventType::PointerClick);
  std::vector<UiNavigator::Target> out;
  std::vector<const GameObject*> seen;
  for (const Item& item : items_) {
    if (!item.raycast || (item.frame.canvas && !item.frame.canvas->keyNavigation)) continue;
    GameObject* o = handlerObject(&item.graphic->gameObject(), kClick);
    const Button* button = o ? o->getComponent<Button>() : nullptr;
    SnapScrollList* list = nullptr;
    unsigned bits = kClick;
    if (!button) {
      // A list of cards with nothing to press on them takes the focus itself.
      o = handlerObject(&item.graphic->gameObject(), kDragBits);
      list = o ? o->getComponent<SnapScrollList>() : nullptr;
      // A list that holds a button is left out, since its buttons are targets themselves.
      if (!list || o->getComponentInChildren<Button>()) continue;
      bits = kDragBits;
    }
    if (std::find(seen.begin(), seen.end(), o) != seen.end()) continue;
    // Noted before the checks below, so an object that fails them is not tested again for each of
    // its other graphics.
    seen.push_back(o);
    if (button && !button->isInteractable()) continue;
    const auto* rt = o->getComponent<RectTransform>();
    if (!rt) continue;
    const UiRect r = rt->screenRect();
    // Only what a tap at its centre would reach: a panel on top leaves its own controls.
    const Graphic* top = hitTest(r.center());
    if (!top || handlerObject(&top->gameObject(), bits) != o) continue;
    UiNavigator::Target t;
    t.object = o;
    t.screen = r;
    t.list = list;
    if (button) {
      t.focusable = button->focusable;
      t.cancel = button->cancel;
      t.first = button->focusFirst;
    }
    out.push_back(t);
  }
  return out;
}

void UiSystem::paintFocus(UiPainter& painter) {
  GameObject* o = navigator_.focused();
  if (!navigator_.shown() || !o || !o->activeInHierarchy() || fading()) return;
  // For a list the ring goes around the current card rather than the whole list.
  if (const auto* list = o->getComponent<SnapScrollList>())
    if (GameObject* card = list->panel(list->currentIndex())) o = card;
  const UiFrame f = UiLayout::resolve(*o);
  const float scale = f.toCanvas.scale.y;
  const Image* image = o->getComponent<Image>();
  std::vector<Vec2> band;
  constexpr float kGap = 4, kWidth = 5;  // canvas units
  const UiRect r = f.canvasRect();
  // Gap, radius and width are scaled alike. With a corner radius of 10 and a scale of 2, the
  // rectangle grows by 8 on each side, the radius becomes 28 and the band 10 wide.
  Image::ring({r.min - Vec2(kGap * scale), r.max + Vec2(kGap * scale)},
              (image ? image->cornerRadius : 0) * scale + kGap * scale, kWidth * scale, band);
  painter.setCanvas(UiLayout::scaleOf(f.canvas), static_cast<float>(world().input().screenHeight));
  // No clip, so a list that clips its children does not cut the ring.
  painter.setClip(std::nullopt);
  painter.triangles(band, Color{1.0f, 0.84f, 0.25f, 1.0f}, 0, r);
}

void UiSystem::sceneUnloading() {
  navigator_.sceneUnloading();
  layoutCache_.clear();
  // The open press and the hover are dropped without an up or exit event.
  resetPointer();
  hovered_.reset();
  scriptPressed_.reset();
}

// ---- Scripted actions -----------------------------------------------------------------

namespace {

// A panel closed by its motion hides its whole subtree from the player, and so from
// scripts.
bool hiddenByPanel(const GameObject& o) {
  const auto* panel = o.getComponent<PanelMotion>();
  // A disabled motion hides nothing, just as walk() skips disabled parts.
  return panel && panel->enabled() && panel->hidden();
}

}  // namespace

// A name with a slash is looked up as a path. A plain name is searched depth first through the
// root canvases in draw order, so of several objects with one name the earliest drawn is returned.
GameObject* UiSystem::findUiObject(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    GameObject* o = world().find(name);
    if (!o || !o->getComponentInParent<Canvas>()) return nullptr;
    // The path lookup lands on the object directly, so its ancestors are checked one by one; the
    // search below cuts off a hidden subtree on its way down.
    for (const GameObject* a = o; a; a = a->transform().parent())
      if (hiddenByPanel(*a)) return nullptr;
    return o;
  }
  for (Canvas* c : rootCanvases()) {
    std::vector<GameObject*> stack{&c->gameObject()};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy() || o->isDestroying() || hiddenByPanel(*o)) continue;
      if (o->name() == name) return o;
      const auto& kids = o->transform().children();
      // Pushed in reverse so that the first child is popped first.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
  }
  return nullptr;
}

namespace {

// Both positions are the object's centre, so handlers see a pointer that has not moved.
PointerEvent scriptedAt(GameObject& o) {
  PointerEvent e;
  if (auto* rt = o.getComponent<RectTransform>()) e.position = rt->screenRect().center();
  e.pressPosition = e.position;
  e.scripted = true;
  return e;
}

}  // namespace

void UiSystem::press(GameObject& object) {
  const PointerEvent e = scriptedAt(object);
  // Remembers the object that was named, not the handler that took the press, because release()
  // compares against the named one.
  scriptPressed_ = &object;
  send(handlerObject(&object, pointerEventBit(PointerEventType::PointerDown)),
       PointerEventType::PointerDown, e);
}

void UiSystem::release(GameObject& object) {
  const PointerEvent e = scriptedAt(object);
  const bool wasPressed = scriptPressed_.get() == &object;
  // Cleared whichever object is released. After press A, press B, release A, neither A nor a later
  // release of B gives a click.
  scriptPressed_.reset();
  const ObjectHandle alive(&object);
  send(handlerObject(&object, pointerEventBit(PointerEventType::PointerUp)),
       PointerEventType::PointerUp, e);
  if (wasPressed && alive.get())
    send(handlerObject(&object, pointerEventBit(PointerEventType::PointerClick)),
         PointerEventType::PointerClick, e);
}

void UiSystem::click(GameObject& object) {
  const ObjectHandle alive(&object);
  press(object);
  if (GameObject* o = alive.get()) release(*o);
}

// True means the action was queued, not that anything has reacted to it. An object without a
// fitting handler is logged and queued all the same.
bool UiSystem::script(std::string_view action, std::string_view name) {
  GameObject* o = findUiObject(name);
  if (!o) return false;
  const unsigned wanted = action == "press" ? pointerEventBit(PointerEventType::PointerDown)
                          : action == "release"
                              ? pointerEventBit(PointerEventType::PointerUp)
                              : pointerEventBit(PointerEventType::PointerClick) |
                                    pointerEventBit(PointerEventType::PointerDown);
  if (!handlerObject(o, wanted))
    world().log().warning(fmt::format("UI script: '{}' takes no {}", o->path(), action));
  if (action != "press" && action != "release" && action != "click") return false;
  // Held by handle, since the object may be gone before the queue runs.
  scripted_.push_back({std::string(action), o->handle()});
  return true;
}

void UiSystem::runScripted() {
  // The queue is moved out first: actions that handlers add meanwhile wait for the next run
  // instead of changing the vector under this loop.
  auto queue = std::move(scripted_);
  scripted_.clear();
  for (const ScriptedAction& a : queue) {
    GameObject* o = a.target.get();
    if (!o) continue;
    // Asked again for each action, because an earlier one in the same queue may have started the
    // fade.
    if (const SceneFader* f = keptFader(); f && f->phase() == SceneFader::Phase::FadingOut) {
      world().log().info(fmt::format("UI script: {} on '{}' dropped: the scene is fading out",
                                     a.action, o->path()));
      continue;
    }
    if (a.action == "press")
      press(*o);
    else if (a.action == "release")
      release(*o);
    else
      click(*o);
  }
}

// ---- Coordinates, text, fade ------------------------------------------------------------

Vec2 UiSystem::screenToCanvas(Vec2 pixel, const Canvas* canvas) const {
  if (!canvas) canvas = firstCanvas();
  const float s = UiLayout::scaleOf(canvas);
  // Divides by the scale and flips y. At a screen height of 1080 and a scale of 2, pixel (200, 80)
  // becomes (100, 500), and canvasToScreen() turns that back into (200, 80).
  return {pixel.x / s, (static_cast<float>(world().input().screenHeight) - pixel.y) / s};
}

Vec2 UiSystem::canvasToScreen(Vec2 point, const Canvas* canvas) const {
  if (!canvas) canvas = firstCanvas();
  const float s = UiLayout::scaleOf(canvas);
  return {point.x * s, static_cast<float>(world().input().screenHeight) - point.y * s};
}

void UiSystem::setFader(SceneFader* fader) {
  if (fader_.get() != fader) fader_ = fader;
}

void UiSystem::noteMissingGlyphs(const Text& text, const TextLayoutResult& l) {
  // A negative face marks a glyph that no font supplied. Each code point is logged once for the
  // life of the system, naming the first text that lacked it.
  for (const LaidGlyph& g : l.glyphs)
    if (g.face < 0 && loggedMissing_.insert(g.codepoint).second)
      world().log().warning(fmt::format("text on '{}': no installed font has U+{:04X}",
                                        text.gameObject().path(),
                                        static_cast<uint32_t>(g.codepoint)));
}

// ---- Drawing ----------------------------------------------------------------------------

GlyphAtlas& UiSystem::atlas() {
  if (!atlas_) atlas_ = std::make_unique<GlyphAtlas>(FontLibrary::shared());
  return *atlas_;
}

const UiMesh& UiSystem::buildMesh() {
  mesh_.clear();
  // Lays out afresh, so changes made after update() show in this frame's mesh.
  layout();
  const InputDevices& in = world().input();
  const float height = static_cast<float>(in.screenHeight);
  UiPainter::SpriteLookup sprites;
  // Without a renderer the lookup stays empty, which lets the mesh be built with no window.
  if (renderer_) sprites = [this](const std::string& name) { return renderer_->sprite(name); };
  UiPainter painter(mesh_, atlas(), std::move(sprites));
  for (const Item& item : items_) {
    if (item.alpha <= 0) continue;
    painter.setCanvas(UiLayout::scaleOf(item.frame.canvas), height);
    painter.setClip(item.clip);
    item.graphic->paint(painter, item.frame, item.alpha);
  }
  paintFocus(painter);
  // Painted last to cover the controls and the focus ring. The scale of 1 makes canvas units equal
  // window pixels, so the quad spans the window.
  if (const SceneFader* f = fader_.get(); f && f->alpha() > 0) {
    painter.setCanvas(1, height);
    painter.setClip(std::nullopt);
    Color c = f->color();
    c.a *= f->alpha();
    painter.solidQuad({Vec2(0), Vec2(static_cast<float>(in.screenWidth), height)}, c);
  }
  return mesh_;
}

void UiSystem::render() {
  if (world().headless() || rendererFailed_) return;
  if (!renderer_) {
    try {
      renderer_ = std::make_unique<UiRenderer>(world());
    } catch (const std::exception& e) {
      // Remembered so that a failed start is logged once and not tried again each frame, until
      // detachWindow() clears it.
      rendererFailed_ = true;
      world().log().error(fmt::format("UI drawing is off: {}", e.what()));
      return;
    }
  }
  buildMesh();
  renderer_->draw(mesh_, atlas(), world().input().screenWidth, world().input().screenHeight);
}

void UiSystem::detachWindow() {
  renderer_.reset();
  rendererFailed_ = false;
}

void UiSystem::releaseUnusedAssets() {
  if (renderer_) renderer_->releaseSprites();
}

}  // namespace tv
