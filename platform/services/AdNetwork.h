#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/services/AdSettings.h"
#include "platform/services/AdTypes.h"

namespace tv {

class Ad;
class AdCard;

// The game's own ad network ("HouseAds"). No real network serves a desktop build, so its
// advertisements are cards for the game's own modes, parks and skaters (content/ads/
// cards.json), drawn by our UI over the scene. Ad units are configuration
// (content/ads/units.json); a request for an unknown unit or the wrong format fails as a
// real network's would.
//
// Loads complete a fixed number of frames after the request, so a headless run repeats
// exactly. Events are queued and delivered at the start of the next frame on the main
// loop. Everything that happens is recorded for the dump.
class AdNetwork : public EngineSystem {
 public:
  static constexpr int kOrder = 15;
  static constexpr const char* kAdapterName = "HouseAds";
  static constexpr double kInterstitialCloseDelay = 2.0;  // seconds before the close button
  static constexpr double kRewardedLength = 5.0;          // seconds watched to earn

  struct Card {
    std::string kind;  // mode, park or skater
    std::string title, text, titleJa, textJa;
    nlohmann::json picture = nlohmann::json::array();  // shapes, see cards.json
  };

  explicit AdNetwork(World& world);
  ~AdNetwork() override;

  void setSettings(const AdSettings& settings) { settings_ = settings; }
  const AdSettings& settings() const { return settings_; }

  struct PlacementUnits {
    std::string android, ios;
  };
  // The ad unit identifiers content gives a placement class ("EditInste"); empty when none.
  PlacementUnits unitsOf(const std::string& placement);
  // The network's privacy policy: an https address, or a page shipped in content/ads.
  std::string privacyPolicyUrl();

  // Starts the network; `done` gets the adapters' states on the next frame.
  void initialize(std::function<void(const std::vector<AdapterStatus>&)> done);
  bool initialized() const { return initialized_; }

  // Every request, load, failure, show, close and earn of this run, oldest first.
  const nlohmann::json& records() const { return records_; }
  // The full-screen ad on screen, if any (its id).
  std::optional<int> showing() const { return showing_; }

  void beginFrame() override;

  // ---- Called by Ad and AdCard ------------------------------------------------------
  int add(Ad& ad);
  void remove(Ad& ad);
  void load(Ad& ad, const nlohmann::json& extras);
  bool isLoaded(const Ad& ad) const;
  void show(Ad& ad);
  void cardClosed(int adId);
  void cardEarned(int adId);
  void bannerClicked(int adId);
  nlohmann::json describe(const Ad& ad) const;

 private:
  enum class State { Idle, Loading, Loaded, Showing };
  struct Entry {
    Ad* ad = nullptr;
    State state = State::Idle;
    int64_t readyFrame = 0;
    bool willFill = false;
    AdError error;
    int cardIndex = -1;
    ObjectHandle overlay;
  };
  enum class EventKind { Loaded, FailedToLoad, Opening, Closed, FailedToShow, Earned };
  struct Event {
    int adId;
    EventKind kind;
    AdError error;
  };
  struct Unit {
    std::string format;
    std::string placement;
  };

  void loadContent();
  void record(const char* event, const Ad& ad, nlohmann::json extra = nlohmann::json::object());
  void queue(int adId, EventKind kind, AdError error = {});
  void deliver(const Event& event);
  void removeOverlay(Entry& entry);
  void endFullScreen(int adId);
  ObjectHandle buildOverlay(const Ad& ad, const Card& card);

  AdSettings settings_;
  bool initialized_ = false;
  bool contentLoaded_ = false;
  std::function<void(const std::vector<AdapterStatus>&)> initDone_;
  bool initPending_ = false;
  std::map<std::string, Unit> units_;
  std::map<std::string, PlacementUnits> placements_;
  std::string privacyPolicy_;
  std::vector<Card> cards_;
  std::map<int, Entry> ads_;
  std::map<std::string, int> loadsPerUnit_;
  std::vector<Event> events_;
  nlohmann::json records_ = nlohmann::json::array();
  std::optional<int> showing_;
  double timeScaleBeforeShow_ = 1;
  int nextId_ = 1;
  int cardsServed_ = 0;
};

}  // namespace tv
