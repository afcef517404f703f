#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/SceneBuilder.h"

namespace tv {

class LoadContext;
class World;

// A template built a few objects at a time, so that a large one weighs on no single frame.
// Its root is inactive from its first object on: nothing in it wakes, steps, collides or is
// found by name until its owner activates it. The documents are looked up again on every
// call, so unused assets released in between do no harm.
class StagedInstance {
 public:
  // `name` is the root's name while it waits.
  StagedInstance(World& world, std::string templateName, std::string name);
  ~StagedInstance();
  StagedInstance(const StagedInstance&) = delete;
  StagedInstance& operator=(const StagedInstance&) = delete;

  // Builds up to `objects` more objects, or all that are left when it is 0. True once the
  // template is whole and its references resolved. A template that cannot be built is
  // logged, leaves nothing behind and counts as done without a root.
  bool advance(int objects);
  bool done() const { return done_; }
  // The whole, still inactive root; null before that, after a failure, or once destroyed.
  GameObject* root() const;
  // Destroys what has been built, unless it has been taken.
  void cancel();
  // The owner keeps the root from now on.
  void take() { root_.reset(); }
  // The name the template gives its root, which instantiating it would add "(Clone)" to.
  const std::string& builtName() const { return builtName_; }

 private:
  struct Pending {
    std::vector<uint32_t> at;  // child indices from the document's root
    ObjectHandle parent;
    int depth = 0;
  };
  void begin();
  void buildNext();
  void finish();

  World& world_;
  SceneBuilder builder_;
  std::string name_;
  std::string builtName_;
  // The template asked for, then each template it is an instance of.
  std::vector<std::string> chain_;
  std::unique_ptr<LoadContext> ctx_;
  std::vector<Pending> todo_;
  ObjectHandle root_;
  bool begun_ = false;
  bool done_ = false;
};

}  // namespace tv
