/*
 * Builds the AdSettings for a run and hands them out. loadAdSettings starts from the defaults,
 * lays the "ads" entry of settings.json over them and then the command-line flag, with the mode
 * text of both going through setMode. A bad value in the file is logged and the earlier one
 * stands. configureAds passes the result to the ad network and the consent service.
 */
#include "platform/services/AdSettings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonText.h"
#include "platform/engine/World.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ConsentService.h"

namespace tv {

// Nothing is written until the text has been accepted, so a rejected one leaves the settings as
// they were. An accepted one also resets latencyFrames, so a custom latency has to be applied
// afterwards.
std::optional<std::string> AdSettings::setMode(std::string_view text) {
  if (text == "fill" || text == "nofill" || text == "slow") {
    fill = text == "fill" ? Fill::Fill : text == "nofill" ? Fill::NoFill : Fill::Slow;
    failures = 0;
    latencyFrames = fill == Fill::Slow ? kSlowLatencyFrames : kLatencyFrames;
    return std::nullopt;
  }
  constexpr std::string_view prefix = "fail:";
  if (text.substr(0, prefix.size()) == prefix) {
    const std::string_view digits = text.substr(prefix.size());
    int n = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The number must use up all the remaining text: "fail:3x" stops at the x and is refused, as
    // are "fail:", "fail:0" and a value too large for int.
    if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() && n >= 1 &&
        n <= kMaxFailures) {
      fill = Fill::Fail;
      failures = n;
      latencyFrames = kLatencyFrames;
      return std::nullopt;
    }
    return fmt::format("'{}': N in fail:N must be a whole number from 1 to {}", text, kMaxFailures);
  }
  return fmt::format("'{}' is not fill, nofill, fail:N or slow", text);
}

// Writes the mode in setMode's own spelling, such as "fail:3"; the latency is not included.
std::string AdSettings::mode() const {
  switch (fill) {
    case Fill::Fill:
      return "fill";
    case Fill::NoFill:
      return "nofill";
    case Fill::Fail:
      return fmt::format("fail:{}", failures);
    case Fill::Slow:
      return "slow";
  }
  return "fill";
}

AdSettings loadAdSettings(const std::string& dataDir, const std::string& flag, Log& log) {
  AdSettings s;
  const auto path = (std::filesystem::path(dataDir) / "settings.json").string();
  nlohmann::json doc;
  if (std::ifstream in(path); in) {
    std::stringstream text;
    text << in.rdbuf();
    JsonText::Result read = JsonText::parse(text.str());
    if (read.ok())
      doc = std::move(read.doc);
    else
      log.warning(fmt::format("{}: {}; the ads defaults are kept", path, read.error));
  }
  // A missing file leaves doc null, so this test fails and the defaults stand without a warning.
  if (doc.is_object() && doc.contains("ads")) {
    const nlohmann::json& ads = doc["ads"];
    auto warn = [&](const std::string& what) {
      log.warning(fmt::format("{}: \"ads\" {}; the default is kept", path, what));
    };
    if (ads.is_string()) {
      if (auto problem = s.setMode(ads.get<std::string>())) warn(*problem);
    } else if (ads.is_object()) {
      if (ads.contains("fill")) {
        if (!ads["fill"].is_string())
          warn("fill is not a string");
        else if (auto problem = s.setMode(ads["fill"].get<std::string>()))
          warn(*problem);
      }
      // Read after fill because setMode overwrites the latency: "slow" with latencyFrames 10 sets
      // 300 first, then 10.
      if (ads.contains("latencyFrames")) {
        const auto& l = ads["latencyFrames"];
        if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() <= 36000)
          s.latencyFrames = l.get<int>();
        else
          warn("latencyFrames is not a whole number from 0 to 36000");
      }
      if (ads.contains("consentRules")) {
        if (ads["consentRules"].is_boolean())
          s.consentRulesApply = ads["consentRules"].get<bool>();
        else
          warn("consentRules is not true or false");
      }
    } else {
      warn("is neither a mode string nor an object");
    }
  }
  // The flag was checked when the command line was read.
  if (!flag.empty()) {
    // Saved because setMode resets it: with 10 in the file and the flag "fail:3", the latency goes
    // from 10 to 30 and back to 10. The flag "slow" keeps its own 300.
    const int latency = s.latencyFrames;
    const bool custom = latency != AdSettings::kLatencyFrames;
    s.setMode(flag);
    if (custom && s.fill != AdSettings::Fill::Slow) s.latencyFrames = latency;
  }
  return s;
}

void configureAds(World& world, const AdSettings& settings) {
  world.system<AdNetwork>().setSettings(settings);
  world.system<ConsentService>().setRulesApply(settings.consentRulesApply);
}

}  // namespace tv
