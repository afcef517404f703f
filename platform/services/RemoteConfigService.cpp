/*
 * Brings integer settings from a remote document into use in stages: fetch starts a read on
 * another thread, beginFrame collects it, take parses it into fetched_, and activate copies that
 * to active_, where getLong looks first. The reading thread touches none of these maps; it shares
 * only the RemoteRead, whose result is guarded by its lock. A continuation gets true only when a
 * document was taken.
 */
#include "platform/services/RemoteConfigService.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonText.h"
#include "platform/engine/World.h"
#include "platform/services/RemoteSource.h"

namespace tv {

RemoteConfigService::RemoteConfigService(World& world) : EngineSystem(world) {
  if (const char* env = std::getenv(kSourceVariable)) source_ = env;
}

RemoteConfigService::~RemoteConfigService() {
  // The reading thread holds its own share of the RemoteRead, so it can still see the flag after
  // this service is gone.
  for (auto& p : pending_)
    if (p.read) p.read->abandoned = true;
}

std::string RemoteConfigService::resolveSource(const std::string& setting,
                                               const std::string& dataDir) {
  if (setting.empty() || RemoteSource(setting).kind() != RemoteSource::Kind::File) return setting;
  // With the data folder 'data', 'remote.json' becomes 'data/remote.json'.
  const std::filesystem::path path(setting);
  return path.is_absolute() ? setting : (std::filesystem::path(dataDir) / path).string();
}

void RemoteConfigService::setDefaults(const std::map<std::string, int64_t>& defaults) {
  for (const auto& [k, v] : defaults) defaults_[k] = v;
}

void RemoteConfigService::fetch(std::function<void(bool)> done) {
  World& w = world();
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::max(0.0, timeoutSeconds_)));
  const RemoteSource source(source_);
  std::shared_ptr<RemoteRead> read;
  if (source.kind() == RemoteSource::Kind::Refused) {
    w.log().info(fmt::format("remote configuration from {} refused: {}; using the defaults",
                             source.name(), source.refusal()));
  } else if (source.kind() != RemoteSource::Kind::None) {
    if (w.device().internetReachable())
      read = source.startRead(timeoutSeconds_, kMaxDocumentBytes);
    else
      w.log().info("remote configuration skipped: no network");
  }
  // With nothing to ask the continuation still runs, on the next frame, as a failed fetch's.
  pending_.push_back({std::move(read), std::move(done), deadline});
}

void RemoteConfigService::activate() {
  // Copied whole, not merged: a key absent from the last document drops out, and getLong falls
  // back to its default.
  active_ = fetched_;
}

int64_t RemoteConfigService::getLong(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return 0;
}

void RemoteConfigService::beginFrame() {
  if (pending_.empty()) return;
  // Continuations may fetch again; those wait for a later frame.
  std::vector<Pending> due;
  due.swap(pending_);
  const bool wait = world().headless();
  for (auto& p : due) {
    bool finished = !p.read;
    if (p.read) {
      // The wait gives up the lock while it sleeps, and its predicate covers a read that finished
      // before the wait began. The lock ends with this block because finish() locks the same mutex
      // again.
      std::unique_lock<std::mutex> hold(p.read->lock);
      if (wait) p.read->ready.wait_until(hold, p.deadline, [&] { return p.read->finished; });
      finished = p.read->finished || Clock::now() >= p.deadline;
    }
    if (finished)
      finish(p);
    else
      pending_.push_back(std::move(p));
  }
}

void RemoteConfigService::finish(Pending& p) {
  Log& log = world().log();
  const std::string name = RemoteSource(source_).name();
  bool ok = false;
  if (p.read) {
    std::unique_lock<std::mutex> hold(p.read->lock);
    // Looked at again under the lock: a read that finishes just after the deadline check still
    // counts.
    if (!p.read->finished) {
      // The thread may still be blocked; it ends on its own and frees what it holds.
      p.read->abandoned = true;
      log.info(fmt::format("remote configuration from {} timed out; using the defaults", name));
    } else if (!p.read->ok) {
      log.info(fmt::format("remote configuration from {} {}; using the defaults", name,
                           p.read->error.empty() ? "could not be read" : p.read->error));
    } else {
      const std::string document = std::move(p.read->document);
      hold.unlock();
      const std::string problem = take(document);
      ok = problem.empty();
      if (!ok)
        log.info(fmt::format("remote configuration from {} {}; using the defaults", name, problem));
    }
  }
  // The lock above is gone by now, as it must be before the object holding the mutex may be
  // destroyed.
  p.read.reset();
  if (p.done) p.done(ok);
}

std::string RemoteConfigService::take(const std::string& document) {
  const JsonText::Result read = JsonText::parse(document, /*allowComments=*/false);
  if (!read.ok()) return "is not valid JSON (" + read.error + ")";
  const nlohmann::json& doc = read.doc;
  if (!doc.is_object()) return "is not a JSON object";
  Log& log = world().log();
  // Cleared only once the document is known to be an object, so a broken one leaves the earlier
  // fetched values in place.
  fetched_.clear();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    // Too big means an unsigned number above the int64 limit, such as 9223372036854775808, or a
    // float of at least 9.2e18 in size. Other floats, 2.5 and also 2.0, fall to the last branch. A
    // bad entry is skipped without failing the document.
    const bool tooBig =
        (v.is_number_unsigned() &&
         v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) ||
        (v.is_number_float() && std::abs(v.get<double>()) >= 9.2e18);
    if (tooBig) {
      log.info(fmt::format("remote value '{}' is out of range; ignored", it.key()));
    } else if (v.is_number_integer()) {
      fetched_[it.key()] = v.get<int64_t>();
    } else {
      log.info(fmt::format("remote value '{}' is not an integer; ignored", it.key()));
    }
  }
  return {};
}

}  // namespace tv
