/*
 * Decides from its text what a configuration source is and reads it on a detached thread. The
 * constructor sorts the text into nothing, a file, a web address or a refused address, and
 * startRead reads a file or web source into a RemoteRead shared with the caller. The reader works
 * on private data and takes the lock only to publish the result, so the caller can give up at its
 * own deadline while a read is still blocked.
 */
#include "platform/services/RemoteSource.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

#include <fmt/format.h>

namespace tv {

namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct CurlText {
  char* text = nullptr;
  ~CurlText() { curl_free(text); }
};

bool looksLikeAddress(const std::string& s) {
  const size_t colon = s.find("://");
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(s[0])))
    return false;
  return std::all_of(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

std::string part(CURLU* url, CURLUPart which) {
  CurlText t;
  if (curl_url_get(url, which, &t.text, 0) != CURLUE_OK || !t.text) return {};
  return t.text;
}

// Not thread-safe in every libcurl: done once, on the main loop, before any read starts.
void initCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void readFile(const std::string& path, size_t maxBytes, RemoteRead& out) {
  // A named pipe with no writer blocks here: the main loop gives up on it, not this thread.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.error = "cannot be opened";
    return;
  }
  // One byte beyond the limit tells a full file from one too large: with a limit of 65536, a read
  // of 65537 is refused and exactly 65536 is accepted.
  std::string data(maxBytes + 1, '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  const auto n = static_cast<size_t>(in.gcount());
  if (n > maxBytes) {
    out.error = fmt::format("is larger than {} KiB", maxBytes / 1024);
    return;
  }
  data.resize(n);
  out.document = std::move(data);
  out.ok = true;
}

struct Sink {
  std::string data;
  size_t maxBytes;
  bool tooLarge = false;
};

size_t collect(char* bytes, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->data.size() + n > sink->maxBytes) {
    // Returning 0 reaches readWeb as a general write error, so this flag keeps the true reason.
    sink->tooLarge = true;
    return 0;  // aborts the transfer
  }
  sink->data.append(bytes, n);
  return n;
}

int keepGoing(void* abandoned, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(abandoned)->load() ? 1 : 0;
}

void readWeb(const std::string& url, double timeoutSeconds, size_t maxBytes,
             std::atomic<bool>& abandoned, RemoteRead& out) {
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) {
    out.error = "the network library could not start";
    return;
  }
  CURL* c = easy.get();
  Sink sink{{}, maxBytes};
  // 5 seconds becomes 5000; the floor of 1 matters because libcurl takes a total time-out of 0 as
  // none at all.
  const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0));
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // The address was checked before the read: no redirect may lead anywhere else.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // signals would reach the game's threads
  curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1");
  // Stops a transfer whose size is announced up front; collect() covers the rest.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Tarvello");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // libcurl calls the progress function only with this off, and that call is how an abandoned
  // transfer gets stopped.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &keepGoing);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &abandoned);
  const CURLcode code = curl_easy_perform(c);
  if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    out.error = fmt::format("is larger than {} KiB", maxBytes / 1024);
    return;
  }
  if (code == CURLE_OPERATION_TIMEDOUT) {
    // Worded as the main loop's own time-out, which may come first or second.
    out.error = "timed out";
    return;
  }
  if (code != CURLE_OK) {
    // The library's fixed wording; its error buffer carries timings.
    out.error = fmt::format("failed: {}", curl_easy_strerror(code));
    return;
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // Redirects are not followed, so a 302 ends here as an error too.
  if (status != 200) {
    out.error = fmt::format("answered with status {}", status);
    return;
  }
  out.document = std::move(sink.data);
  out.ok = true;
}

}  // namespace

RemoteSource::RemoteSource(const std::string& text) : text_(text), name_(text) {
  if (text.empty()) return;
  if (!looksLikeAddress(text)) {
    kind_ = Kind::File;
    return;
  }
  // Refused until shown to be acceptable, so the early return below need not set it.
  kind_ = Kind::Refused;
  name_ = "an address";
  // The flag lets unknown schemes parse, so they are refused further down with their name and not
  // as invalid.
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url ||
      curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    refusal_ = "it is not a valid address";
    return;
  }
  const std::string scheme = part(url.get(), CURLUPART_SCHEME);
  const std::string host = part(url.get(), CURLUPART_HOST);
  const std::string port = part(url.get(), CURLUPART_PORT);
  // The name used in the log leaves out the query and any user name or password.
  name_ =
      scheme + "://" + host + (port.empty() ? "" : ":" + port) + part(url.get(), CURLUPART_PATH);
  if (scheme == "https" || (scheme == "http" && host == "127.0.0.1")) {
    kind_ = Kind::Web;
    text_ = part(url.get(), CURLUPART_URL);  // as the library understood it
    return;
  }
  refusal_ = "only https addresses are fetched";
}

// Meant for file and web sources only: whatever is not Web is opened as a file, and fetch()
// filters out the other kinds first.
std::shared_ptr<RemoteRead> RemoteSource::startRead(double timeoutSeconds, size_t maxBytes) const {
  auto read = std::make_shared<RemoteRead>();
  if (kind_ == Kind::Web) initCurl();
  // Captured by value, because the RemoteSource may be destroyed while the detached thread still
  // runs; in fetch() it is a local.
  auto body = [read, kind = kind_, text = text_, timeoutSeconds, maxBytes] {
    RemoteRead result;
    if (kind == Kind::Web)
      readWeb(text, timeoutSeconds, maxBytes, read->abandoned, result);
    else
      readFile(text, maxBytes, result);
    std::lock_guard<std::mutex> hold(read->lock);
    read->ok = result.ok;
    read->document = std::move(result.document);
    read->error = std::move(result.error);
    read->finished = true;
    read->ready.notify_all();
  };
  try {
    std::thread(std::move(body)).detach();
  } catch (const std::system_error&) {
    // No thread exists to share the object, so no lock is needed; the caller finds a finished,
    // failed read.
    read->error = "no thread could be started for it";
    read->finished = true;
  }
  return read;
}

}  // namespace tv
