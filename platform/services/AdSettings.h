#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

class Log;
class World;

// How the house ad network behaves in this run: whether loads fill, how long they take
// and how many fail first. Lets every failure path of the placements be reached on purpose.
struct AdSettings {
  enum class Fill { Fill, NoFill, Fail, Slow };
  static constexpr int kLatencyFrames = 30;       // half a second at 60 frames a second
  static constexpr int kSlowLatencyFrames = 300;  // slower than any caller waits
  static constexpr int kMaxFailures = 100000;

  Fill fill = Fill::Fill;
  int failures = 0;  // fail:N: the first N loads of each ad unit fail, later ones fill
  int latencyFrames = kLatencyFrames;
  bool consentRulesApply = true;

  // "fill", "nofill", "fail:N" or "slow" into this; the problem when the text is none of them.
  std::optional<std::string> setMode(std::string_view text);
  std::string mode() const;
};

// settings.json of the data folder, then the --ads flag (empty: not given) over it:
//   {"ads": "fail:3"} or {"ads": {"fill": "slow", "latencyFrames": 10, "consentRules": false}}
// A broken setting is logged and its default kept.
AdSettings loadAdSettings(const std::string& dataDir, const std::string& flag, Log& log);

// Hands the settings to the ad network and the consent service of `world`.
void configureAds(World& world, const AdSettings& settings);

}  // namespace tv
