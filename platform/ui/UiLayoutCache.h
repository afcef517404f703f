#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/ui/UiLayout.h"

namespace tv {

class Component;
class GameObject;
class RectTransform;

// What the UI walk remembers of each object between frames. Rect-transform fields are
// plain fields that behaviours write at will, so nothing can tell the walk that one
// changed: instead a node keeps the inputs its frame was made from and lays out again
// only when one of them differs (its own anchors, pivot, position, size and scale, or its
// parent's frame, which carries a canvas resize down the tree). The parts of an object
// the walk cares about are sorted out once, again only when its components change, so a
// steady menu costs a few comparisons an object instead of a cast per component.
class UiLayoutCache {
 public:
  enum class Kind : uint8_t { Graphic, Group, Panel, List };
  struct Part {
    Kind kind;
    Component* component;
  };

  struct Node {
    ObjectHandle object;  // a later object at the same address is not this one
    // The components as last sorted out, so that an added, removed or replaced one is seen.
    std::vector<std::pair<const Component*, const std::type_info*>> seen;
    RectTransform* rect = nullptr;
    std::vector<Part> parts;  // in component order
    uint64_t visit = 0;

    struct Inputs {
      uint64_t parentStamp = 0;  // names the parent's frame, as the parent's stamp below
      Vec2 anchorMin{0}, anchorMax{0}, pivot{0}, anchoredPosition{0}, sizeDelta{0}, scale{0};
      bool operator==(const Inputs&) const = default;
    };
    bool laidOut = false;
    Inputs inputs;
    UiFrame frame;
    // Taken anew, never reused, whenever `frame` takes another value: a child whose
    // parent still has the stamp it last saw was laid out in that very frame.
    uint64_t stamp = 0;
  };

  // The node of `object`, its parts sorted out again when its components changed.
  Node& node(const GameObject& object);

  // A canvas tree in walk order (depth first, children in order), inactive objects
  // included, each with the index of its parent and the end of its subtree. Kept while
  // the world's tree is unchanged, so a steady walk neither looks up nor re-checks nodes.
  struct Entry {
    GameObject* object;
    Node* node;  // null until the walk first reaches the object
    uint32_t parent;
    uint32_t end;
  };
  std::vector<Entry>& tree(GameObject& root, uint64_t hierarchyVersion);
  // The entry's node, marked as reached by this walk.
  Node& reach(Entry& entry);
  // The frame of the node's object inside its parent's node; what UiLayout::child gives.
  const UiFrame& frame(Node& node, const Node& parent);
  // A root canvas's node takes the frame of its window.
  const UiFrame& rootFrame(Node& node, const UiFrame& frame);

  // Marks the start of a walk; nodes of objects that later walks no longer reach are
  // dropped now and then.
  void beginWalk();
  void endWalk();
  void clear() {
    nodes_.clear();
    trees_.clear();
  }
  size_t size() const { return nodes_.size(); }
  // How many frames were laid out anew since the last call (for tests and benchmarks).
  size_t takeRelayouts();

 private:
  static bool sameComponents(const Node& node, const GameObject& object);
  static void sortOut(Node& node, const GameObject& object);

  struct Tree {
    const GameObject* root;
    uint64_t version;
    uint64_t walk;  // the last walk that used it
    std::vector<Entry> entries;
  };
  std::unordered_map<const GameObject*, Node> nodes_;
  std::vector<Tree> trees_;
  uint64_t walk_ = 0;
  size_t visited_ = 0;
  size_t relayouts_ = 0;
  uint64_t stamps_ = 0;
};

}  // namespace tv
