#pragma once

#include <string>

// Scene names and the fade intervals of the loads between them. Names are exact: content
// files and saved bug reports use them as they are.
namespace tv::scenes {

inline const std::string Title = "Title";
inline const std::string Home = "Home";
inline const std::string MissionSelect = "MissionSelect";
inline const std::string Mission = "Mission";
inline const std::string Survival = "Survival";
inline const std::string Battle = "Battle";
inline const std::string StageSelect = "StageSelect";
inline const std::string FreePlayOpenTest = "FreePlayOpenTest";
inline const std::string FreePlay4 = "FreePlay4";
inline const std::string FreePlay3 = "FreePlay3";
inline const std::string Edit = "Edit";
inline const std::string FreeCoins = "FreeCoins";
inline const std::string Settings = "Settings";
inline const std::string Stage = "Stage";
inline const std::string Inifinite = "Inifinite";
inline const std::string Garage = "Garage";

// Fade intervals, seconds.
inline constexpr float kFadeQuick = 0.1f;
inline constexpr float kFadeStage = 0.25f;
inline constexpr float kFadeSlow = 0.75f;
inline constexpr float kFadeInstant = 0.01f;

}  // namespace tv::scenes
