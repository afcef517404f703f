#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"

namespace tv {

struct RemoteRead;

// Remote switches: defaults, a fetch off the main loop, activation and integer reads.
// The fetched document is JSON ({"Mission": 2, ...}) from a source named in the settings:
// an https address, a file path, or nothing (the defaults hold). Continuations run on the
// main loop. A headless run takes the result on the frame after the fetch (waiting for it,
// up to the time-out), so every run sees the same values at the same frame; a windowed run
// never waits and takes the result on the first frame it is there.
class RemoteConfigService : public EngineSystem {
 public:
  static constexpr int kOrder = 20;
  // Where the source is named: this environment variable, else "remoteConfig" in
  // settings.json of the data folder.
  static constexpr const char* kSourceVariable = "TARVELLO_REMOTE_CONFIG";
  static constexpr size_t kMaxDocumentBytes = 64 * 1024;

  explicit RemoteConfigService(World& world);
  // Never waits: a read still running is abandoned and ends on its own.
  ~RemoteConfigService() override;

  // A path from the settings file: relative paths are taken from the data folder.
  static std::string resolveSource(const std::string& setting, const std::string& dataDir);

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
  using Clock = std::chrono::steady_clock;
  struct Pending {
    std::shared_ptr<RemoteRead> read;  // null: nothing was asked, the fetch fails
    std::function<void(bool)> done;
    Clock::time_point deadline;
  };
  void finish(Pending& p);
  // Empty when the document was taken, else what is wrong with it.
  std::string take(const std::string& document);

  std::string source_;
  double timeoutSeconds_ = 5;
  std::map<std::string, int64_t> defaults_;
  std::map<std::string, int64_t> fetched_;
  std::map<std::string, int64_t> active_;
  std::vector<Pending> pending_;
};

}  // namespace tv
