/*
 * Turns a binding path into a control once, then reads that control from the raw device state as
 * often as needed. resolve splits the path, matches it in lower case and stores a source with the
 * raw names to look up; read switches on that source and does no path parsing. A path that matches
 * nothing gives an empty result.
 */
#include "platform/input/InputControl.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace tv {

namespace {

// tolower is undefined for negative values, so each char goes through unsigned char first.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Named {
  const char* control;
  const char* raw;
};

// The left column must be lower case, because resolve lowers the control before comparing; the
// right column must match the raw button names exactly.
constexpr Named kPadButtons[] = {
    {"buttonsouth", "A"},
    {"buttoneast", "B"},
    {"buttonwest", "X"},
    {"buttonnorth", "Y"},
    {"start", "Start"},
    {"select", "Back"},
    {"leftshoulder", "LeftShoulder"},
    {"rightshoulder", "RightShoulder"},
    {"lefttrigger", "LeftTrigger"},
    {"righttrigger", "RightTrigger"},
    {"leftstickpress", "LeftStick"},
    {"rightstickpress", "RightStick"},
    {"dpad/up", "DpadUp"},
    {"dpad/down", "DpadDown"},
    {"dpad/left", "DpadLeft"},
    {"dpad/right", "DpadRight"},
};

// Both shift keys share one raw name, so a binding to either reads the same state.
constexpr Named kKeys[] = {
    {"uparrow", "Up"},       {"downarrow", "Down"},  {"leftarrow", "Left"},
    {"rightarrow", "Right"}, {"space", "Space"},     {"enter", "Enter"},
    {"escape", "Escape"},    {"leftshift", "Shift"}, {"rightshift", "Shift"},
};

const char* lookup(const Named* begin, const Named* end, std::string_view control) {
  auto it = std::find_if(begin, end, [&](const Named& n) { return control == n.control; });
  return it == end ? nullptr : it->raw;
}

}  // namespace

InputControl::InputControl(std::string path, std::string layout, Kind kind, Source source,
                           std::vector<std::string> names)
    : path_(std::move(path)),
      layout_(std::move(layout)),
      kind_(kind),
      source_(source),
      names_(std::move(names)) {}

std::optional<InputControl> InputControl::resolve(std::string_view path) {
  // "<Gamepad>/leftStick" has its ">/" at index 8, which gives layout "Gamepad" and control
  // "leftstick". An empty layout, as in "<>/", passes this test but matches no device below.
  if (path.size() < 3 || path.front() != '<') return std::nullopt;
  const size_t close = path.find(">/");
  if (close == std::string_view::npos) return std::nullopt;
  std::string layout(path.substr(1, close - 1));
  const std::string device = lower(layout);
  const std::string control = lower(path.substr(close + 2));
  auto make = [&](Kind kind, Source source, std::vector<std::string> names) {
    return InputControl(std::string(path), layout, kind, source, std::move(names));
  };

  if (device == "gamepad") {
    if (control == "leftstick") return make(Kind::Stick, Source::Sticks, {"leftStick", "move"});
    if (control == "rightstick") return make(Kind::Stick, Source::Sticks, {"rightStick", "trick"});
    if (const char* raw = lookup(std::begin(kPadButtons), std::end(kPadButtons), control))
      return make(Kind::Button, Source::Buttons, {raw});
  } else if (device == "onscreenstick") {
    if (control == "move" || control == "trick")
      return make(Kind::Stick, Source::Sticks, {control});
  } else if (device == "keyboard") {
    if (const char* raw = lookup(std::begin(kKeys), std::end(kKeys), control))
      return make(Kind::Button, Source::Keys, {raw});
    // Letters and digits are held under their upper-case names.
    if (control.size() == 1 && std::isalnum(static_cast<unsigned char>(control[0])))
      return make(Kind::Button, Source::Keys,
                  {std::string(
                      1, static_cast<char>(std::toupper(static_cast<unsigned char>(control[0]))))});
  } else if (device == "pointer") {
    if (control == "press") return make(Kind::Button, Source::PointerPress, {});
    if (control == "position") return make(Kind::Position, Source::PointerPosition, {});
  }
  return std::nullopt;
}

Vec2 InputControl::read(const InputDevices& devices) const {
  switch (source_) {
    case Source::Sticks: {
      // One stick wins as a whole, so x and y are not mixed from two sources. Squared lengths are
      // enough to compare: (0.3, 0) gives 0.09 and (0, -0.8) gives 0.64, so the second is
      // returned. On a tie the earlier name stays.
      Vec2 best(0);
      for (const std::string& name : names_) {
        const Vec2 v = devices.stick(name);
        if (glm::dot(v, v) > glm::dot(best, best)) best = v;
      }
      return best;
    }
    case Source::Keys:
      // front() needs a name in the list; resolve gives key and button controls exactly one, while
      // pointer controls have none.
      return Vec2(devices.keyHeld(names_.front()) ? 1.0f : 0.0f, 0.0f);
    case Source::Buttons:
      return Vec2(devices.buttonsHeld.count(names_.front()) ? 1.0f : 0.0f, 0.0f);
    case Source::PointerPress:
      return Vec2(devices.pointerHeld ? 1.0f : 0.0f, 0.0f);
    case Source::PointerPosition:
      return devices.pointer;
  }
  return Vec2(0);
}

}  // namespace tv
