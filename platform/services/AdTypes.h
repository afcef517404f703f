#pragma once

#include <map>
#include <string>

namespace tv {

enum class AdFormat { Banner, Interstitial, Rewarded };

const char* adFormatName(AdFormat format);

// What a placement asks for: only the extras travel with the request.
struct AdRequest {
  std::map<std::string, std::string> extras;

  AdRequest& addExtra(std::string key, std::string value) {
    extras[std::move(key)] = std::move(value);
    return *this;
  }
};

// Why a load or a show did not happen.
struct AdError {
  int code = 0;
  std::string message;
  // The whole error in one line, as the per-scene placements log it.
  std::string text() const;
};

struct AdReward {
  std::string type = "coins";
  int amount = 1;
};

// One mediation adapter as the start-up callback reports it.
struct AdapterStatus {
  enum class State { NotReady, Ready };
  std::string name;
  State state = State::NotReady;
};

// Where a banner sits and how big it is, in canvas units of a 1280 x 720 screen.
enum class AdPosition { Top, Bottom };
struct AdSize {
  int width = 320;
  int height = 50;
};

}  // namespace tv
