#pragma once

// Shared bits of the physics tests: a world, JSON spawning and a contact journal.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace tv::test {

// Writes every contact callback as "<kind> <other object> @<step>".
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  Collision entered;        // the last collision enter
  Collision lastCollision;  // the last collision callback of any kind

  void OnTriggerEnter(Collider& o) override { note("trigger-enter", o); }
  void OnTriggerStay(Collider& o) override { note("trigger-stay", o); }
  void OnTriggerExit(Collider& o) override { note("trigger-exit", o); }
  void OnCollisionEnter(const Collision& c) override {
    noteCollision("collision-enter", c);
    entered = c;
  }
  void OnCollisionStay(const Collision& c) override { noteCollision("collision-stay", c); }
  void OnCollisionExit(const Collision& c) override { noteCollision("collision-exit", c); }

  int count(const std::string& kind) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.rfind(kind + " ", 0) == 0) ++n;
    return n;
  }
  // The kinds in order, with repeats of the same line folded: "enter stay* exit".
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
      const std::string k = l.substr(0, l.find(' '));
      if (out.empty() || out.back() != k) out.push_back(k);
    }
    return out;
  }

 private:
  void note(const char* kind, Collider& o) {
    lines.push_back(std::string(kind) + " " + o.gameObject().name() + " @" +
                    std::to_string(world().time().fixedStepCount));
  }
  void noteCollision(const char* kind, const Collision& c) {
    note(kind, *c.collider);
    lastCollision = c;
  }
};

inline GameObject& spawn(World& w, const std::string& jsonText) {
  return w.spawn(json::parse(jsonText));
}

inline PhysicsWorld& physics(World& w) {
  return w.system<PhysicsWorld>();
}

// Fixed steps, one per frame of exactly the fixed step.
inline void steps(World& w, int n) {
  for (int i = 0; i < n; ++i) w.frame(w.time().fixedDeltaTime);
}

}  // namespace tv::test
