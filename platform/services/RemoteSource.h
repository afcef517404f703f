#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace tv {

// One read of a remote document, shared by the main loop and the thread that reads it.
// Whoever lets go last frees it, so an abandoned read may finish after its service is gone.
struct RemoteRead {
  std::mutex lock;
  std::condition_variable ready;
  bool finished = false;
  bool ok = false;
  std::string document;
  std::string error;  // fixed wording only: the dump of a headless run must repeat
  // Set by the main loop when it stops waiting: a network read then gives up early.
  std::atomic<bool> abandoned{false};
};

// Where remote switches come from: an https address (or plain http on 127.0.0.1, which only
// a test's own server answers), a file, or nothing. Any other address is refused.
class RemoteSource {
 public:
  enum class Kind { None, File, Web, Refused };

  explicit RemoteSource(const std::string& text);

  Kind kind() const { return kind_; }
  // Why a refused source is not read.
  const std::string& refusal() const { return refusal_; }
  // The source as the log may show it: no user, password, query or fragment.
  const std::string& name() const { return name_; }

  // Reads at most `maxBytes` on a thread of its own; more than that fails the read.
  std::shared_ptr<RemoteRead> startRead(double timeoutSeconds, size_t maxBytes) const;

 private:
  Kind kind_ = Kind::None;
  std::string text_;
  std::string name_;
  std::string refusal_;
};

}  // namespace tv
