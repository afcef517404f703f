#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace tv {

// Remote switches: defaults, a fetch off the main loop, activation and integer reads.
// The fetched document is JSON ({"Mission": 2, ...}) from a source named in the settings:
// a file path, or nothing (the defaults hold). Continuations run on the main loop.
class RemoteConfigService : public EngineSystem {
 public:
  static constexpr int kOrder = 20;
  // Where the source is named: this environment variable, else "remoteConfig" in
  // settings.json of the data folder.
  static constexpr const char* kSourceVariable = "TARVELLO_REMOTE_CONFIG";

  explicit RemoteConfigService(World& world);
  ~RemoteConfigService() override;

  void setSource(std::string source) { source_ = std::move(source); }
  const std::string& source() const { return source_; }
  void setTimeout(double seconds) { timeoutSeconds_ = seconds; }

  void setDefaults(const std::map<std::string, int64_t>& defaults);
  // Always asks the source afresh. `done` runs on the main loop when the fetch ends,
  // whether it worked or not.
  void fetch(std::function<void(bool ok)> done);
  // Makes the last fetched values the active ones.
  void activate();
  // The active value, else the default, else 0.
  int64_t getLong(const std::string& key) const;

  void beginFrame() override;

 private:
  struct Pending {
    std::future<std::optional<std::map<std::string, int64_t>>> result;
    std::function<void(bool)> done;
    double startedAt;
  };
  std::string source_;
  double timeoutSeconds_ = 5;
  std::map<std::string, int64_t> defaults_;
  std::map<std::string, int64_t> fetched_;
  std::map<std::string, int64_t> active_;
  std::vector<Pending> pending_;
  std::vector<std::future<std::optional<std::map<std::string, int64_t>>>> abandoned_;
};

}  // namespace tv
