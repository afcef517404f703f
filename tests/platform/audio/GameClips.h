#pragma once

#include <string>
#include <vector>

namespace tv::testing_clips {

// The sound controller's 26 sources, in its order (the spare source plays the rough roll).
inline const std::vector<std::string> kGameClips = {
    "MenuMusic",   "OpenSomething", "CloseSomething", "StartSomething", "StageMusic", "FailStage",
    "SucStage",    "HitObsta",      "GetCoin",        "GetSheild",      "HitSheild",  "Jump",
    "Idle1",       "Land",          "Idle3",          "GetSkin",        "Idle2",      "BigLand",
    "StartButton", "Stage3",        "Stage2",         "Stage1",         "Neg",        "Grind",
    "Shooting",    "Brake"};

}  // namespace tv::testing_clips
