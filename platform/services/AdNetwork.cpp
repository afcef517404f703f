/*
 * Plays an ad network from local content: it fills or fails requests for ad units by its settings,
 * puts cards and banners on screen and records what happened. An ad goes from Idle through Loading
 * to Loaded, and a full-screen one on to Showing and back to Idle. load and show call no handler
 * themselves but change state and queue events; beginFrame completes the due loads and then
 * delivers the queue. Ads are known by id, so an event for a removed ad is dropped. show sets the
 * time scale to 0 and endFullScreen restores it.
 */
#include "platform/services/AdNetwork.h"

#include <exception>
#include <filesystem>

#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"
#include "platform/services/Ad.h"
#include "platform/services/AdCard.h"
#include "platform/services/Descendant.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tv {

using json = nlohmann::json;

// load compares these names with the "format" strings that loadContent accepts, so the two must
// stay the same.
const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "?";
}

std::string AdError::text() const {
  return fmt::format("Code: {}, Message: {}, Domain: {}", code, message, AdNetwork::kAdapterName);
}

namespace {

constexpr int kInvalidRequest = 1;
constexpr int kNetworkError = 2;
constexpr int kNoFill = 3;
// Sent for both refusals in show, not loaded and another ad on screen; the message tells them
// apart.
constexpr int kNotReady = 4;

// A missing key and a value of another type both give an empty string, so callers handle one case;
// a j that is no object does too.
std::string stringAt(const json& j, const char* key) {
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

bool numbers(const json& j, size_t min, size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (const json& v : j)
    if (!v.is_number()) return false;
  return true;
}

// buildOverlay reads the numbers without further checks, so a shape passes only with exactly four
// in "rect" and, where given, three or four in "color" and a numeric "radius".
bool isShape(const json& s) {
  return s.is_object() && s.contains("rect") && numbers(s["rect"], 4, 4) &&
         (!s.contains("color") || numbers(s["color"], 3, 4)) &&
         (!s.contains("radius") || s["radius"].is_number());
}

}  // namespace

AdNetwork::AdNetwork(World& world) : EngineSystem(world) {}

AdNetwork::~AdNetwork() {
  // Objects go before systems, so no ad should be left; if one is, it must not call back.
  for (auto& [id, entry] : ads_) entry.ad = nullptr;
}

void AdNetwork::loadContent() {
  if (contentLoaded_) return;
  // Set before reading, so content that fails to load is reported once and not tried again.
  contentLoaded_ = true;
  Content& content = world().content();
  try {
    const json& doc = content.document("ads", "units");
    const json& placements = doc.contains("placements") ? doc["placements"] : json();
    if (!placements.is_object())
      throw ContentError(content.pathOf("ads", "units") + ": expected an object \"placements\"");
    for (auto it = placements.begin(); it != placements.end(); ++it) {
      const std::string format = stringAt(it.value(), "format");
      if (format != "banner" && format != "interstitial" && format != "rewarded")
        throw ContentError(
            fmt::format("{}: placement '{}' has no format banner, interstitial "
                        "or rewarded",
                        content.pathOf("ads", "units"), it.key()));
      PlacementUnits ids{stringAt(it.value(), "android"), stringAt(it.value(), "ios")};
      // Either platform's id is served, whatever the device; an id used by two placements belongs
      // to the one read last.
      for (const std::string& id : {ids.android, ids.ios})
        if (!id.empty()) units_[id] = Unit{format, it.key()};
      placements_[it.key()] = std::move(ids);
    }
    privacyPolicy_ = stringAt(doc, "privacyPolicy");
  } catch (const ContentError& e) {
    units_.clear();
    placements_.clear();
    world().log().error(fmt::format("ads: {}; every request will fail", e.what()));
  }
  try {
    const json& doc = content.document("ads", "cards");
    if (doc.contains("cards") && doc["cards"].is_array()) {
      for (const json& c : doc["cards"]) {
        if (!c.is_object()) continue;
        Card card{stringAt(c, "kind"), stringAt(c, "title"), stringAt(c, "text"),
                  stringAt(c, "titleJa"), stringAt(c, "textJa")};
        if (c.contains("picture") && c["picture"].is_array()) card.picture = c["picture"];
        cards_.push_back(std::move(card));
      }
    }
  } catch (const ContentError& e) {
    world().log().error(fmt::format("ads: {}; cards show their unit only", e.what()));
  }
  // The card picks in beginFrame and show divide by the number of cards, so the list must not stay
  // empty.
  if (cards_.empty()) cards_.push_back(Card{"mode", "Tarvello", "", "", "", json::array()});
}

AdNetwork::PlacementUnits AdNetwork::unitsOf(const std::string& placement) {
  loadContent();
  auto it = placements_.find(placement);
  if (it != placements_.end()) return it->second;
  world().log().warning(
      fmt::format("ads: content/ads/units.json names no ad unit for '{}'", placement));
  return {};
}

std::string AdNetwork::privacyPolicyUrl() {
  loadContent();
  // Empty text and a full address are returned as they are; anything else is taken as a page in
  // the content's ads folder and made an absolute file URL.
  if (privacyPolicy_.empty() || privacyPolicy_.find("://") != std::string::npos)
    return privacyPolicy_;
  const auto page = std::filesystem::absolute(std::filesystem::path(world().content().root()) /
                                              "ads" / privacyPolicy_);
  return "file://" + page.lexically_normal().string();
}

// Only stores the callback; the next beginFrame calls it. A second call before then replaces the
// first callback.
void AdNetwork::initialize(std::function<void(const std::vector<AdapterStatus>&)> done) {
  loadContent();
  initDone_ = std::move(done);
  initPending_ = true;
  records_.push_back({{"frame", world().time().frameCount}, {"event", "initialize"}});
}

int AdNetwork::add(Ad& ad) {
  loadContent();
  // Ids are not reused, so an event still queued for a removed ad cannot reach a later one.
  const int id = nextId_++;
  ads_[id].ad = &ad;
  return id;
}

void AdNetwork::remove(Ad& ad) {
  auto it = ads_.find(ad.id());
  if (it == ads_.end()) return;
  // Removing a full-screen ad while it shows must give the game its time scale back; no closed
  // event follows, since the entry is gone.
  if (it->second.state == State::Showing && ad.format() != AdFormat::Banner) endFullScreen(ad.id());
  removeOverlay(it->second);
  ads_.erase(it);
}

void AdNetwork::record(const char* event, const Ad& ad, json extra) {
  json r = {{"frame", world().time().frameCount},
            {"event", event},
            {"format", adFormatName(ad.format())},
            {"adUnit", ad.adUnitId()}};
  for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
  records_.push_back(std::move(r));
}

void AdNetwork::queue(int adId, EventKind kind, AdError error) {
  events_.push_back(Event{adId, kind, std::move(error)});
}

void AdNetwork::load(Ad& ad, const json& extras) {
  Entry& entry = ads_.at(ad.id());
  record("request", ad, {{"extras", extras}});
  // Fails the request later: the ad stays Loading for latencyFrames and beginFrame then raises
  // FailedToLoad, after the same wait as a fill.
  auto failNow = [&](int code, std::string message) {
    entry.willFill = false;
    entry.error = AdError{code, std::move(message)};
    entry.state = State::Loading;
    entry.readyFrame = world().time().frameCount + settings_.latencyFrames;
  };
  // Only full-screen ads get here, since a banner stays Loaded while on screen. The state is left
  // at Showing so that the card can still close normally.
  if (entry.state == State::Showing) {
    // The same object cannot fetch its next ad while this one is on screen.
    queue(ad.id(), EventKind::FailedToLoad, AdError{kInvalidRequest, "The ad is showing."});
    record("failed", ad, {{"message", "The ad is showing."}});
    return;
  }
  removeOverlay(entry);  // a reloaded banner leaves the screen until its next ad arrives
  auto unit = units_.find(ad.adUnitId());
  if (unit == units_.end()) {
    failNow(kInvalidRequest, fmt::format("Invalid ad unit id '{}'.", ad.adUnitId()));
    return;
  }
  if (unit->second.format != adFormatName(ad.format())) {
    failNow(kInvalidRequest, fmt::format("Ad unit '{}' serves {} ads, not {}.", ad.adUnitId(),
                                         unit->second.format, adFormatName(ad.format())));
    return;
  }
  // Counts the loads of a unit across all its ad objects. With Fill::Fail and failures at 2, loads
  // 1 and 2 fail and the third fills.
  const int n = ++loadsPerUnit_[ad.adUnitId()];
  if (settings_.fill == AdSettings::Fill::NoFill) {
    failNow(kNoFill, "No fill.");
    return;
  }
  if (settings_.fill == AdSettings::Fill::Fail && n <= settings_.failures) {
    failNow(kNetworkError, fmt::format("Network error ({} of {}).", n, settings_.failures));
    return;
  }
  entry.willFill = true;
  entry.state = State::Loading;
  // With latencyFrames at 3, a load in frame 10 is ready in the beginFrame of frame 13.
  entry.readyFrame = world().time().frameCount + settings_.latencyFrames;
}

bool AdNetwork::isLoaded(const Ad& ad) const {
  auto it = ads_.find(ad.id());
  return it != ads_.end() && it->second.state == State::Loaded;
}

void AdNetwork::show(Ad& ad) {
  Entry& entry = ads_.at(ad.id());
  if (ad.format() == AdFormat::Banner) return;  // banners are on screen once loaded
  // Leaves the ad's state alone, so a loaded ad refused because of another can be shown later
  // without a new load.
  auto refuse = [&](const char* message) {
    record("showFailed", ad, {{"message", message}});
    queue(ad.id(), EventKind::FailedToShow, AdError{kNotReady, message});
  };
  if (entry.state != State::Loaded) return refuse("The ad is not ready.");
  if (showing_) return refuse("Another ad is on screen.");
  entry.state = State::Showing;
  showing_ = ad.id();
  // The game waits under a full-screen ad, as a phone app does behind the ad's screen.
  Time& time = world().time();
  // Kept for endFullScreen, so a game already running at 0.5 or paused at 0 returns to that.
  timeScaleBeforeShow_ = time.timeScale;
  time.timeScale = 0;
  const Card& card = cards_[static_cast<size_t>(entry.cardIndex) % cards_.size()];
  entry.overlay = buildOverlay(ad, card);
  record("show", ad, {{"card", card.title}});
  queue(ad.id(), EventKind::Opening);
}

void AdNetwork::endFullScreen(int adId) {
  if (showing_ != adId) return;
  showing_.reset();
  Time& time = world().time();
  // A scale other than 0 was set while the ad was up, and that newer choice stands.
  if (time.timeScale == 0) time.timeScale = timeScaleBeforeShow_;
}

void AdNetwork::removeOverlay(Entry& entry) {
  if (GameObject* o = entry.overlay.get()) world().destroy(*o);
  entry.overlay = {};
}

void AdNetwork::cardClosed(int adId) {
  auto it = ads_.find(adId);
  // A late or repeated report finds the ad no longer Showing and does nothing, so Closed is queued
  // once per show.
  if (it == ads_.end() || it->second.state != State::Showing) return;
  Entry& entry = it->second;
  removeOverlay(entry);
  entry.state = State::Idle;  // a shown ad is spent: the next show needs a new load
  endFullScreen(adId);
  record("closed", *entry.ad);
  queue(adId, EventKind::Closed);
}

void AdNetwork::cardEarned(int adId) {
  auto it = ads_.find(adId);
  if (it == ads_.end() || it->second.state != State::Showing) return;
  record("earned", *it->second.ad);
  queue(adId, EventKind::Earned);
}

void AdNetwork::bannerClicked(int adId) {
  auto it = ads_.find(adId);
  if (it == ads_.end()) return;
  // The player visits the advertised mode and comes back at once: opening, then closed.
  record("clicked", *it->second.ad);
  queue(adId, EventKind::Opening);
  queue(adId, EventKind::Closed);
}

json AdNetwork::describe(const Ad& ad) const {
  // Indexed by the enum's value, so the names must follow the order of State.
  static constexpr const char* kStates[] = {"idle", "loading", "loaded", "showing"};
  auto it = ads_.find(ad.id());
  const char* state = it == ads_.end() ? "destroyed" : kStates[static_cast<int>(it->second.state)];
  return {{"adUnit", ad.adUnitId()}, {"format", adFormatName(ad.format())}, {"state", state}};
}

void AdNetwork::beginFrame() {
  World& w = world();
  if (initPending_) {
    initPending_ = false;
    initialized_ = true;
    // Moved out and the pending flag cleared first, so a callback may call initialize again for
    // the next frame.
    if (auto done = std::move(initDone_)) {
      try {
        done({AdapterStatus{kAdapterName, AdapterStatus::State::Ready}});
      } catch (const std::exception& e) {
        w.log().error(fmt::format("ads: start-up callback failed: {}", e.what()));
      }
    }
  }
  const int64_t frame = w.time().frameCount;
  // Loads that come due here queue their events before the batch is taken, so Loaded reaches its
  // handler in this same beginFrame.
  for (auto& [id, entry] : ads_) {
    if (entry.state != State::Loading || entry.readyFrame > frame) continue;
    if (!entry.willFill) {
      entry.state = State::Idle;
      record("failed", *entry.ad, {{"message", entry.error.message}});
      queue(id, EventKind::FailedToLoad, entry.error);
      continue;
    }
    entry.state = State::Loaded;
    // Cards are served in turn across all ads: with three cards the indices run 0, 1, 2, 0.
    entry.cardIndex = cardsServed_++ % static_cast<int>(cards_.size());
    record("loaded", *entry.ad);
    queue(id, EventKind::Loaded);
    if (entry.ad->format() == AdFormat::Banner) {
      const Card& card = cards_[static_cast<size_t>(entry.cardIndex)];
      entry.overlay = buildOverlay(*entry.ad, card);
      record("show", *entry.ad, {{"card", card.title}});
    }
  }
  // Events raised while these run (a retry's failure, a reload) wait for the next frame.
  std::vector<Event> batch;
  batch.swap(events_);
  for (const Event& e : batch) deliver(e);
}

void AdNetwork::deliver(const Event& event) {
  auto it = ads_.find(event.adId);
  // An earlier handler in the batch may have destroyed this ad, so it is looked up anew for each
  // event.
  if (it == ads_.end() || !it->second.ad) return;
  Ad& ad = *it->second.ad;
  // Copies: a handler may destroy the ad object that holds the original.
  try {
    switch (event.kind) {
      case EventKind::Loaded:
        if (auto fn = ad.onLoaded) fn();
        break;
      case EventKind::FailedToLoad:
        if (auto fn = ad.onFailedToLoad) fn(event.error);
        break;
      case EventKind::Opening:
        if (auto fn = ad.onOpening) fn();
        break;
      case EventKind::Closed:
        if (auto fn = ad.onClosed) fn();
        break;
      case EventKind::FailedToShow:
        if (auto fn = ad.onFailedToShow) fn(event.error);
        break;
      case EventKind::Earned:
        if (auto fn = ad.onEarned) fn(AdReward{});
        break;
    }
  } catch (const std::exception& e) {
    world().log().error(fmt::format("ads: a handler of '{}' failed: {}", ad.adUnitId(), e.what()));
  }
}

ObjectHandle AdNetwork::buildOverlay(const Ad& ad, const Card& card) {
  World& w = world();
  const bool banner = ad.format() == AdFormat::Banner;
  GameObject* root = nullptr;
  try {
    root = &w.instantiate(banner ? "AdBanner" : "AdCard");
  } catch (const ContentError& e) {
    w.log().error(fmt::format("ads: {}", e.what()));
    return {};
  }
  // A full-screen card must outlive a scene load, since the time scale stays 0 until the ad ends.
  if (!banner) w.dontDestroyOnLoad(*root);
  const bool ja = w.device().isJapanese();
  auto setText = [&](const char* name, const std::string& text) {
    if (GameObject* g = findDescendant(*root, name))
      if (auto* t = g->getComponent<Text>()) t->text = text;
  };
  if (ja) setText("AdBadgeText", "広告");
  setText("AdTitle", ja && !card.titleJa.empty() ? card.titleJa : card.title);
  setText("AdText", ja && !card.textJa.empty() ? card.textJa : card.text);
  if (GameObject* picture = findDescendant(*root, "AdPicture")) {
    // Each shape: {"rect": [x, y, w, h] as fractions of the picture, "color", "radius"}.
    int n = 0;
    for (const json& s : card.picture) {
      if (!isShape(s)) {
        w.log().warning(
            fmt::format("ads: card '{}' has a shape that is not {{\"rect\": [x, y, "
                        "w, h], \"color\": [r, g, b]}}; skipped",
                        card.title));
        continue;
      }
      GameObject& shape = w.createObject(fmt::format("Shape{}", n++), picture);
      auto& rt = shape.addComponent<RectTransform>();
      const json& r = s["rect"];
      // A rect of [0.1, 0.2, 0.5, 0.3] gives anchors from (0.1, 0.2) to (0.6, 0.5); with sizeDelta
      // 0 the shape fills just that part and scales with the picture.
      rt.anchorMin = Vec2(r[0].get<float>(), r[1].get<float>());
      rt.anchorMax =
          Vec2(r[0].get<float>() + r[2].get<float>(), r[1].get<float>() + r[3].get<float>());
      rt.sizeDelta = Vec2(0);
      auto& image = shape.addComponent<Image>();
      image.raycastTarget = false;
      if (s.contains("color")) {
        const json& c = s["color"];
        image.color = Color{c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                            c.size() > 3 ? c[3].get<float>() : 1.0f};
      }
      if (s.contains("radius")) image.cornerRadius = s["radius"].get<float>();
    }
  }
  if (banner) {
    // The cast needs each ad of Banner format to be a BannerView.
    const auto& view = static_cast<const BannerView&>(ad);
    if (auto* rt = findDescendant(*root, "AdStrip")
                       ? findDescendant(*root, "AdStrip")->getComponent<RectTransform>()
                       : nullptr) {
      const bool top = view.position() == AdPosition::Top;
      // Anchor and pivot share one point, so the strip is centred with its edge on the top or
      // bottom border; y is 1 at the top.
      rt->anchorMin = rt->anchorMax = Vec2(0.5f, top ? 1.0f : 0.0f);
      rt->pivot = Vec2(0.5f, top ? 1.0f : 0.0f);
      rt->anchoredPosition = Vec2(0);
      rt->sizeDelta =
          Vec2(static_cast<float>(view.size().width), static_cast<float>(view.size().height));
    }
  }
  // Last, since begin looks up the parts, hooks the buttons and starts the count on the finished
  // overlay.
  if (auto* c = root->getComponent<AdCard>()) c->begin(*this, ad.id(), ad.format());
  return ObjectHandle(root);
}

}  // namespace tv
