#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Codec.h"
#include "platform/services/AdTypes.h"

namespace tv {

class AdNetwork;
class World;

// One advertisement object of the house ad network, shaped like a mobile ads SDK's:
// subscribe to its events, load it with a request, ask whether it is loaded, show it.
// Every event arrives on the main loop at the start of a later frame, never inside the
// call that caused it. Destroying the object (or letting it go) drops its pending events.
class Ad {
 public:
  Ad(World& world, AdFormat format, std::string adUnitId);
  virtual ~Ad();
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void()> onClosed;
  std::function<void(const AdError&)> onFailedToShow;
  std::function<void(const AdReward&)> onEarned;

  void load(const AdRequest& request);
  bool isLoaded() const;
  // Full-screen formats cover the screen until closed; a banner shows by itself once loaded.
  void show();
  // Stops everything: no more events, the ad leaves the screen. Safe to call twice.
  void destroy();

  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  int id() const { return id_; }
  bool destroyed() const { return network_ == nullptr; }
  // Unit, format and state (idle, loading, loaded, showing, destroyed) for the dump.
  nlohmann::json describe() const;

 private:
  AdNetwork* network_;
  AdFormat format_;
  std::string adUnitId_;
  int id_;
};

class InterstitialAd : public Ad {
 public:
  InterstitialAd(World& world, std::string adUnitId)
      : Ad(world, AdFormat::Interstitial, std::move(adUnitId)) {}
};

class RewardedAd : public Ad {
 public:
  RewardedAd(World& world, std::string adUnitId)
      : Ad(world, AdFormat::Rewarded, std::move(adUnitId)) {}
};

class BannerView : public Ad {
 public:
  BannerView(World& world, std::string adUnitId, AdSize size, AdPosition position)
      : Ad(world, AdFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  AdSize size_;
  AdPosition position_;
};

// The dump shows a placement's ad object as its unit and state; content cannot set it.
nlohmann::json describeAd(const Ad* ad);

template <typename T>
struct Codec<std::unique_ptr<T>, std::enable_if_t<std::is_base_of_v<Ad, T>>> {
  static void read(const nlohmann::json& j, std::unique_ptr<T>&, LoadContext& ctx,
                   const std::string& p) {
    if (!j.is_null()) ctx.fail(p, "null (the ad object is made at run time)", j);
  }
  static nlohmann::json write(const std::unique_ptr<T>& v) { return describeAd(v.get()); }
};

}  // namespace tv
