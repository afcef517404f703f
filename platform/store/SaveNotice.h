#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"

namespace tv {

// Tells the player, over whatever scene is up, that progress cannot be written just now
// (a read-only or full disk); the game plays on and the store keeps retrying. The notice is
// the content template "SaveNotice", with one child per language; it goes once writes work.
class SaveNotice : public EngineSystem {
 public:
  static constexpr int kOrder = 34;
  static constexpr const char* kTemplate = "SaveNotice";

  explicit SaveNotice(World& world) : EngineSystem(world) {}

  void beginFrame() override;
  bool showing() const { return notice_.get() != nullptr; }

 private:
  void show();

  ObjectHandle notice_;
  bool missingTemplate_ = false;  // said once; the log line still tells the story
};

}  // namespace tv
