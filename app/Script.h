#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace tv {

class World;

// A headless input script: events at frame numbers, applied before that frame runs.
//   [{"frame": 0, "move": [0, 1]}, {"frame": 10, "keyDown": "Up"}, {"frame": 20, "keyUp": "Up"},
//    {"frame": 5, "pointerDown": [640, 360]}, {"frame": 6, "pointerMove": [700, 360]},
//    {"frame": 7, "pointerUp": [700, 360]}, {"frame": 8, "click": "StartButton"},
//    {"frame": 8, "press": "ChargeButton"}, {"frame": 9, "release": "ChargeButton"},
//    {"frame": 30, "invoke": "MissionGUI.StartMission", "arg": 3},
//    {"frame": 40, "focus": false}]  (the window lost focus; true: gained)
// A document {"events": [...]} is read the same way.
class Script {
 public:
  struct Event {
    long frame = 0;
    std::string kind;    // move, trick, keyDown, keyUp, pointerDown, pointerMove, pointerUp,
                         // press, release, click, invoke, focus
    Vec2 value{0};       // sticks and pointer
    std::string name;    // key, UI object, or Class
    std::string method;  // invoke
    std::optional<int> arg;
  };

  // Throws std::runtime_error naming the file, the event and the problem.
  static Script load(const std::string& path);
  static Script parse(const std::string& text, const std::string& origin);

  void apply(long frame, World& world) const;
  long lastFrame() const;
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;  // sorted by frame, stable
};

}  // namespace tv
