#pragma once

#include <nlohmann/json.hpp>

namespace tv {

class World;

// The end state of a run as JSON: scene, counts, saved keys, analytics events, sound
// cues, the debug log and every object with its registered fields.
nlohmann::json makeDump(World& world);

}  // namespace tv
