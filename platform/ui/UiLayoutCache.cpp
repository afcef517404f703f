/*
 * Keeps frames and sorted components between walks over the UI tree, so that only what changed is
 * laid out again. A walk runs from beginWalk() to endWalk(); in between, tree() lists a root's
 * objects in drawing order, reach() finds their nodes, and rootFrame() or frame() fills them,
 * parents before children. Changes spread through stamps: a node gets a new one only when its
 * frame really differs, and children compare their parent's stamp with the one they last used.
 */
#include "platform/ui/UiLayoutCache.h"

#include "platform/engine/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PanelMotion.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SnapScrollList.h"

namespace tv {

bool UiLayoutCache::sameComponents(const Node& node, const GameObject& object) {
  const auto& components = object.components();
  if (components.size() != node.seen.size()) return false;
  for (size_t i = 0; i < components.size(); ++i) {
    const Component* c = components[i].get();
    if (node.seen[i].first != c || node.seen[i].second != &typeid(*c)) return false;
  }
  return true;
}

void UiLayoutCache::sortOut(Node& node, const GameObject& object) {
  node.seen.clear();
  node.parts.clear();
  node.rect = nullptr;
  node.laidOut = false;
  node.inputs = {};
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    node.seen.emplace_back(c, &typeid(*c));
    if (!node.rect)
      if (auto* rt = componentAs<RectTransform>(c)) node.rect = rt;
    // One kind a component, in the order the walk has always tried them.
    if (componentAs<Graphic>(c))
      node.parts.push_back({Kind::Graphic, c});
    else if (componentAs<CanvasGroup>(c))
      node.parts.push_back({Kind::Group, c});
    else if (componentAs<PanelMotion>(c))
      node.parts.push_back({Kind::Panel, c});
    else if (componentAs<SnapScrollList>(c))
      node.parts.push_back({Kind::List, c});
  }
}

// The map key is only an address, so the handle tells whether the node still belongs to this
// object; if not, it starts afresh. Changed components only cause a new sorting, which keeps the
// old frame and stamp for comparison.
UiLayoutCache::Node& UiLayoutCache::node(const GameObject& object) {
  Node& n = nodes_[&object];
  const ObjectHandle handle(&object);
  if (!(n.object == handle)) {
    n = Node{};
    n.object = handle;
    sortOut(n, object);
  } else if (!sameComponents(n, object)) {
    sortOut(n, object);
  }
  if (n.visit != walk_) {
    n.visit = walk_;
    ++visited_;
  }
  return n;
}

std::vector<UiLayoutCache::Entry>& UiLayoutCache::tree(GameObject& root, uint64_t version) {
  Tree* t = nullptr;
  for (Tree& candidate : trees_)
    if (candidate.root == &root) t = &candidate;
  // A version unlike the requested one makes a new tree fail the check below and get listed.
  if (!t) t = &trees_.emplace_back(Tree{&root, version + 1, 0, {}});
  t->walk = walk_;
  if (t->version == version) return t->entries;
  t->version = version;
  std::vector<Entry>& out = t->entries;
  out.clear();
  std::vector<std::pair<GameObject*, uint32_t>> stack{{&root, UINT32_MAX}};
  std::vector<uint32_t> open;  // entries whose subtree is still being listed
  while (!stack.empty()) {
    const auto [o, parent] = stack.back();
    stack.pop_back();
    // Closes the subtrees left behind before this object is added. For A with children B and C,
    // and D under B, the list is A, B, D, C; reaching C sets the end of D and B to 3, and A gets 4
    // after the loop. A subtree is thus the range from its entry up to `end`.
    while (!open.empty() && open.back() != parent) {
      out[open.back()].end = static_cast<uint32_t>(out.size());
      open.pop_back();
    }
    open.push_back(static_cast<uint32_t>(out.size()));
    out.push_back({o, nullptr, parent, 0});
    const auto& kids = o->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, open.back()});
  }
  for (uint32_t i : open) out[i].end = static_cast<uint32_t>(out.size());
  return out;
}

// Once an entry has its node, components are not compared again until tree() rebuilds the list, so
// `version` must change when they do.
UiLayoutCache::Node& UiLayoutCache::reach(Entry& e) {
  if (!e.node) {
    e.node = &node(*e.object);
    return *e.node;
  }
  Node& n = *e.node;
  if (n.visit != walk_) {
    n.visit = walk_;
    ++visited_;
  }
  return n;
}

namespace {

// An equal frame keeps its stamp, which stops the update from spreading to the children. Stamp 0
// means no frame has been taken yet.
void take(UiFrame& kept, uint64_t& stamp, uint64_t& stamps, const UiFrame& f) {
  if (stamp != 0 && kept == f) return;
  kept = f;
  stamp = ++stamps;
}

}  // namespace

const UiFrame& UiLayoutCache::rootFrame(Node& n, const UiFrame& f) {
  take(n.frame, n.stamp, stamps_, f);
  return n.frame;
}

const UiFrame& UiLayoutCache::frame(Node& n, const Node& parent) {
  const RectTransform* rt = n.rect;
  if (!rt) {
    // Stamps come from one shared counter, so a move to another parent shows up here as well.
    if (n.stamp == 0 || n.inputs.parentStamp != parent.stamp) {
      n.inputs.parentStamp = parent.stamp;
      take(n.frame, n.stamp, stamps_, parent.frame);
    }
    return n.frame;
  }
  const Vec3& s = rt->transform().localScale();
  const Node::Inputs in{parent.stamp,         rt->anchorMin, rt->anchorMax, rt->pivot,
                        rt->anchoredPosition, rt->sizeDelta, Vec2(s.x, s.y)};
  // These inputs must cover everything the two layout calls below read from the transform; a value
  // missing here would leave a stale frame when it changes.
  if (n.laidOut && n.inputs == in) return n.frame;
  n.inputs = in;
  UiFrame f;
  f.canvas = parent.frame.canvas;
  f.local = rt->layoutIn(parent.frame.local);
  f.toCanvas = rt->localToCanvas(f.local, parent.frame.toCanvas);
  take(n.frame, n.stamp, stamps_, f);
  n.laidOut = true;
  ++relayouts_;
  return n.frame;
}

void UiLayoutCache::beginWalk() {
  ++walk_;
  visited_ = 0;
}

// After a walk that visited 100 objects, up to 264 nodes are kept before a sweep.
void UiLayoutCache::endWalk() {
  std::erase_if(trees_, [this](const Tree& t) { return t.walk != walk_; });
  // Destroyed and unreached objects leave their nodes behind; sweep once they outnumber
  // the live ones, so that the sweep's cost is spread over many walks.
  if (nodes_.size() <= 2 * visited_ + 64) return;
  std::erase_if(nodes_, [this](const auto& entry) { return entry.second.visit != walk_; });
  trees_.clear();  // their entries may point at swept nodes
}

size_t UiLayoutCache::takeRelayouts() {
  const size_t n = relayouts_;
  relayouts_ = 0;
  return n;
}

}  // namespace tv
