#include "platform/services/RemoteConfigService.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"

namespace tv {

RemoteConfigService::RemoteConfigService(World& world) : EngineSystem(world) {
  if (const char* env = std::getenv(kSourceVariable)) source_ = env;
}

RemoteConfigService::~RemoteConfigService() {
  // A fetch still running is waited for: its thread reads only its own copies.
  for (auto& p : pending_)
    if (p.result.valid()) p.result.wait();
  for (auto& f : abandoned_)
    if (f.valid()) f.wait();
}

void RemoteConfigService::setDefaults(const std::map<std::string, int64_t>& defaults) {
  for (const auto& [k, v] : defaults) defaults_[k] = v;
}

void RemoteConfigService::fetch(std::function<void(bool)> done) {
  World& w = world();
  if (!w.device().internetReachable() || source_.empty()) {
    // Nothing to ask: the continuation still runs, on the next frame, as a failed fetch would.
    pending_.push_back({{}, std::move(done), w.time().unscaledTime});
    return;
  }
  if (source_.rfind("http://", 0) == 0 || source_.rfind("https://", 0) == 0) {
    w.log().warning("remote configuration over the network is not available in this build; "
                    "using the defaults");
    pending_.push_back({{}, std::move(done), w.time().unscaledTime});
    return;
  }
  const std::string path = source_;
  auto task = std::async(std::launch::async, [path]() -> std::optional<std::map<std::string, int64_t>> {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(s.str(), nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    std::map<std::string, int64_t> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      // Non-integers are skipped here and reported on the main loop.
      if (it.value().is_number_integer()) values[it.key()] = it.value().get<int64_t>();
      else values["\x01" + it.key()] = 0;
    }
    return values;
  });
  pending_.push_back({std::move(task), std::move(done), w.time().unscaledTime});
}

void RemoteConfigService::activate() { active_ = fetched_; }

int64_t RemoteConfigService::getLong(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return 0;
}

void RemoteConfigService::beginFrame() {
  if (pending_.empty()) return;
  World& w = world();
  std::vector<Pending> ready;
  for (auto it = pending_.begin(); it != pending_.end();) {
    const bool finished =
        !it->result.valid() ||
        it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    const bool timedOut = w.time().unscaledTime - it->startedAt > timeoutSeconds_;
    if (finished || timedOut) {
      ready.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : ready) {
    bool ok = false;
    if (p.result.valid() &&
        p.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      if (auto values = p.result.get()) {
        ok = true;
        fetched_.clear();
        for (const auto& [k, v] : *values) {
          if (!k.empty() && k[0] == '\x01') {
            w.log().info(fmt::format("remote value '{}' is not an integer; ignored", k.substr(1)));
            continue;
          }
          fetched_[k] = v;
        }
      } else {
        w.log().info(fmt::format("remote configuration '{}' could not be read", source_));
      }
    } else if (p.result.valid()) {
      w.log().info("remote configuration fetch timed out");
      // The late result is dropped; its thread is joined when the service goes.
      abandoned_.push_back(std::move(p.result));
    }
    if (p.done) p.done(ok);
  }
}

}  // namespace tv
