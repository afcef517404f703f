/*
 * Turns a JSON list of timed input events into a list sorted by frame, then replays it against a
 * World one frame at a time. Loading reads the file and passes the text to parsing, which checks
 * every event and throws on the first bad one, so replay can branch on the kind without checking
 * shapes again. The runner calls apply() with the frame number just before that frame runs, and
 * uses lastFrame() to size a headless run that has no other limit. Replay leaves the script
 * unchanged.
 */
#include "app/Script.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Registry.h"
#include "platform/engine/World.h"

namespace tv {

namespace {

using json = nlohmann::json;

const std::set<std::string> kKeys = {"Up",    "Down", "Left", "Right", "Space", "Enter",
                                     "Escape", "Shift", "Z",    "X",     "C",     "P"};
// Keeps pointer coordinates within what a float can hold: 1e300 in a script becomes 1000000
// instead of overflowing when narrowed.
constexpr double kMaxPointer = 1e6;

}  // namespace

Script Script::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("input script {} cannot be read", path));
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parse(buffer.str(), path);
}

Script Script::parse(const std::string& text, const std::string& origin) {
  JsonText::Result read = JsonText::parse(text);
  if (!read.ok())
    throw std::runtime_error(
        fmt::format("input script {}: not valid JSON ({})", origin, read.error));
  // Points into read, which must stay alive for the whole loop. An object without "events" is left
  // as it is and fails the array check.
  const json* list = &read.doc;
  if (list->is_object() && list->contains("events")) list = &(*list)["events"];
  const json& doc = *list;
  if (!doc.is_array())
    throw std::runtime_error(fmt::format("input script {}: expected an array of events", origin));

  Script script;
  for (size_t i = 0; i < doc.size(); ++i) {
    const json& e = doc[i];
    auto bad = [&](const std::string& what) {
      return std::runtime_error(fmt::format("input script {}: event {}: {}", origin, i, what));
    };
    if (!e.is_object()) throw bad("expected an object");
    // The range is tested as a double, so an integer too big for long is refused before
    // get<long>() could wrap it.
    if (!e.contains("frame") || !e["frame"].is_number_integer() || e["frame"].get<double>() < 0 ||
        e["frame"].get<double>() >= static_cast<double>(kMaxFrames))
      throw bad(fmt::format("expected \"frame\": a frame number from 0 to {}", kMaxFrames - 1));
    Event ev;
    ev.frame = e["frame"].get<long>();
    // Any key other than "frame" and "arg" counts as the action, and a second one throws. Keys
    // come in sorted order, not file order, so with "move" and "click" in one event the message
    // names "click" first.
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string& k = it.key();
      const json& v = it.value();
      if (k == "frame" || k == "arg") continue;
      if (!ev.kind.empty()) throw bad("more than one action (\"" + ev.kind + "\", \"" + k + "\")");
      ev.kind = k;
      if (k == "move" || k == "trick" || k == "pointerDown" || k == "pointerMove" ||
          k == "pointerUp") {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
          throw bad("\"" + k + "\" expects [x, y]");
        // Sticks read -1..1 wherever they come from; pointers stay on a plausible screen.
        const double limit = k == "move" || k == "trick" ? 1.0 : kMaxPointer;
        // Out-of-range values are clamped, not refused: "move": [3, -0.5] is stored as (1, -0.5).
        auto axis = [&](const json& n) {
          return static_cast<float>(std::clamp(n.get<double>(), -limit, limit));
        };
        ev.value = {axis(v[0]), axis(v[1])};
      } else if (k == "keyDown" || k == "keyUp") {
        if (!v.is_string() || !kKeys.count(v.get<std::string>()))
          throw bad("\"" + k + "\" expects a key name (Up, Down, Left, Right, Space, ...)");
        ev.name = v.get<std::string>();
      } else if (k == "press" || k == "release" || k == "click") {
        if (!v.is_string() || v.get<std::string>().empty())
          throw bad("\"" + k + "\" expects the name of a UI object");
        ev.name = v.get<std::string>();
      } else if (k == "focus") {
        if (!v.is_boolean()) throw bad("\"focus\" expects true (gained) or false (lost)");
        // The flag travels in value.x as 1 or 0; apply() turns it back into a bool by comparing
        // with 0.5.
        ev.value = {v.get<bool>() ? 1.f : 0.f, 0.f};
      } else if (k == "invoke") {
        if (!v.is_string()) throw bad("\"invoke\" expects \"Class.Operation\"");
        const std::string s = v.get<std::string>();
        // Splits at the first dot, so "MissionGUI.StartMission" gives class "MissionGUI" and
        // operation "StartMission". Both are looked up now, so a misspelt name fails at load and
        // not in the middle of a run.
        const size_t dot = s.find('.');
        if (dot == std::string::npos) throw bad("\"invoke\" expects \"Class.Operation\"");
        ev.name = s.substr(0, dot);
        ev.method = s.substr(dot + 1);
        const ComponentType* type = Registry::instance().find(ev.name);
        if (!type) throw bad("unknown class '" + ev.name + "'");
        if (!type->method(ev.method))
          throw bad("class '" + ev.name + "' has no operation '" + ev.method + "'");
      } else {
        throw bad("unknown action \"" + k + "\"");
      }
    }
    if (ev.kind.empty()) throw bad("no action");
    // Handled after the loop because "arg" sorts before "invoke", so the action is not yet known
    // when the loop passes it.
    if (e.contains("arg")) {
      if (ev.kind != "invoke") throw bad("\"arg\" belongs to \"invoke\" only");
      const json& a = e["arg"];
      if (!a.is_number_integer() || a.get<double>() < INT_MIN || a.get<double>() > INT_MAX)
        throw bad("\"arg\" expects an integer that fits in 32 bits");
      ev.arg = a.get<int>();
    }
    script.events_.push_back(std::move(ev));
  }
  // apply() and lastFrame() both rely on this order. The sort is stable so that events on one
  // frame keep their file order, such as a keyDown followed by a keyUp on frame 5.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

// The runner adds 1 to this, so a last event on frame 30 gives 31 frames, and an empty script
// still runs one.
long Script::lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

void Script::apply(long frame, World& world) const {
  // Binary search for the first event of this frame; the loop then stops at the first later one,
  // so a frame without events does nothing.
  auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                [](const Event& e, long f) { return e.frame < f; });
  InputDevices& input = world.input();
  for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
    const Event& e = *it;
    if (e.kind == "move" || e.kind == "trick") {
      input.setStick(e.kind, e.value);
    } else if (e.kind == "keyDown") {
      input.keyDown(e.name);
    } else if (e.kind == "keyUp") {
      input.keyUp(e.name);
    } else if (e.kind == "pointerDown") {
      input.pointerDown(e.value);
    } else if (e.kind == "pointerMove") {
      input.pointer = e.value;
    } else if (e.kind == "pointerUp") {
      input.pointerUp(e.value);
    } else if (e.kind == "press" || e.kind == "release" || e.kind == "click") {
      // UI names can only be checked here, since parse() has no scene to look in. A miss is logged
      // and the script goes on.
      if (!world.uiScript(e.kind, e.name))
        world.log().warning(
            fmt::format("script frame {}: no UI object '{}' to {}", frame, e.name, e.kind));
    } else if (e.kind == "focus") {
      input.focusChanged(e.value.x > 0.5f);
    } else if (e.kind == "invoke") {
      // The names were checked at load, but the call can still be refused while running. Only
      // std::invalid_argument is turned into a warning; other exceptions leave apply().
      try {
        world.invoke(e.name, e.method, e.arg);
      } catch (const std::invalid_argument& err) {
        world.log().warning(fmt::format("script frame {}: {}", frame, err.what()));
      }
    }
  }
}

}  // namespace tv
