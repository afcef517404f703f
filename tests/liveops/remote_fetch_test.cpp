/*
 * Reads the remote configuration from real sources: a web server on a thread of the test, a TLS
 * server in a child process, and a named pipe that blocks. A Holder sets the source and adds the
 * component but runs no frame, so the tests control the timing. The first frame starts the fetch;
 * a headless world has its outcome on the second, while a windowed one carries on and takes it
 * when it comes. Holding back the server's reply is what makes that difference visible.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "liveops/RemoteConfig.h"
#include "platform/services/RemoteConfigService.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// A small web server of the test's own on 127.0.0.1: every request gets the same reply,
// held back until release() when asked to.
class LocalServer {
 public:
  // The port is left at 0, so the system picks a free one and getsockname() reads it back. The
  // socket listens before the constructor returns, so a client that connects before the thread's
  // first poll waits in the queue.
  LocalServer(int status, std::string body, bool hold = false)
      : status_(status), body_(std::move(body)), held_(hold) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    EXPECT_EQ(bind(listen_, reinterpret_cast<sockaddr*>(&a), n), 0);
    EXPECT_EQ(listen(listen_, 8), 0);
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    // Started in the body, when the members it uses are set up, including those declared after
    // thread_.
    thread_ = std::thread([this] { serve(); });
  }
  // The flag ends the loop and the wake-up frees a reply that is still held. The socket is closed
  // after the join, so the thread cannot poll a closed descriptor.
  ~LocalServer() {
    {
      std::lock_guard<std::mutex> l(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    close(listen_);
  }
  std::string url(const std::string& path = "/remote.json") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_; }
  void release() {
    {
      std::lock_guard<std::mutex> l(lock_);
      held_ = false;
    }
    wake_.notify_all();
  }

 private:
  void serve() {
    for (;;) {
      {
        std::lock_guard<std::mutex> l(lock_);
        if (stopping_) return;
      }
      // Waits at most 20 ms for a client, then looks at stopping_ again. A plain accept() would
      // block with no client and the join would not return.
      pollfd p{listen_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const int c = accept(listen_, nullptr, nullptr);
      if (c < 0) continue;
      std::string request;
      char buf[1024];
      // The request may arrive in pieces, and a blank line ends its header. The size limit stops a
      // client that does not send one.
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
        const ssize_t got = recv(c, buf, sizeof buf, 0);
        if (got <= 0) break;
        request.append(buf, static_cast<size_t>(got));
      }
      // Counted before the reply can be held, so a client that is still waiting is included.
      ++requests_;
      {
        std::unique_lock<std::mutex> l(lock_);
        // Stopping also ends the wait, so a test that does not call release() can still finish.
        wake_.wait(l, [this] { return !held_ || stopping_; });
      }
      const std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                " Reply\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" +
                                body_;
      // send() may take only part of the reply, so the loop goes on from where it stopped.
      // MSG_NOSIGNAL turns a client that has hung up into an error return; the signal would end
      // the test program.
      for (size_t sent = 0; sent < reply.size();) {
        const ssize_t n = send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(c);
    }
  }

  int status_;
  std::string body_;
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  // Raised on the server's thread and read on the test's without the lock.
  std::atomic<int> requests_{0};
  std::mutex lock_;
  std::condition_variable wake_;
  bool held_;
  bool stopping_ = false;
};

bool logged(World& world, const std::string& text) {
  for (const auto& l : world.log().lines())
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

struct Holder {
  World world;
  RemoteConfig* rc;
  // No frame runs here, so the test's first frame is frame 0, the one that starts the fetch. A
  // test may still change the service's settings before it.
  Holder(const std::string& source, bool headless = true, bool online = true)
      : world(options(headless)) {
    world.device().setInternetReachable(online);
    world.system<RemoteConfigService>().setSource(source);
    rc = &world.createObject("RemoteConfig").addComponent<RemoteConfig>();
  }
  static WorldOptions options(bool headless) {
    WorldOptions o;
    o.headless = headless;
    return o;
  }
};

struct FetchCase {
  // Becomes part of the test's name, so it holds letters only, without spaces.
  const char* name;
  int status;
  std::string body;
  int mission, spin;
  const char* line;  // a debug line the fetch leaves, or ""
};

class RemoteFetchTest : public ::testing::TestWithParam<FetchCase> {};

// The fetch starts at the holder's start (frame 0); its result is in on frame 1.
TEST_P(RemoteFetchTest, AValueKeepsItsDefaultUnlessTheDocumentAndTheValueAreGood) {
  const FetchCase& c = GetParam();
  LocalServer server(c.status, c.body);
  Holder h(server.url());
  test::runFrames(h.world, 2);
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(h.rc->MissionRemote, c.mission);
  EXPECT_EQ(h.rc->SpinRemote, c.spin);
  // No document in the table names Shooting, so its default must stand in each row.
  EXPECT_EQ(h.rc->ShootingRemote, 1);
  if (*c.line) {
    EXPECT_TRUE(logged(h.world, c.line)) << c.line;
  }
}

// A fault in the document drops all its values, a fault in a value only that one.
// 18446744073709551615 is too big for a signed 64-bit integer, yet the Spin of 2 beside it is
// taken. 1e400 is beyond a double and counts as a broken document, so its good Mission is lost
// too. The 70 * 1024 padding characters alone, 71680 bytes, pass the limit of 65536.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteFetchTest,
    ::testing::Values(
        FetchCase{"Good", 200, R"({"Mission": 2, "Spin": 2})", 2, 2, ""},
        FetchCase{"NotVariants", 200, R"({"Mission": 3, "Spin": 0})", 1, 1,
                  "'Mission' = 3 is not a variant"},
        FetchCase{"NotAnInteger", 200, R"({"Mission": "2", "Spin": 2.5})", 1, 1,
                  "'Spin' is not an integer"},
        FetchCase{"OutOfRange", 200, R"({"Mission": 18446744073709551615, "Spin": 2})", 1, 2,
                  "'Mission' is out of range"},
        FetchCase{"MalformedDocument", 200, "{\"Mission\": 2", 1, 1,
                  "is not valid JSON (line 1, column"},
        FetchCase{"NumberBeyondADouble", 200, R"({"Mission": 2, "Spin": 1e400})", 1, 1,
                  "is not valid JSON (line 1, column"},
        FetchCase{"NestedTooDeep", 200,
                  "{\"Mission\": 2, \"x\": " + std::string(500, '[') + std::string(500, ']') + "}",
                  1, 1, "nested more than"},
        FetchCase{"NotAnObject", 200, "[2]", 1, 1, "is not a JSON object"},
        FetchCase{"TooLarge", 200,
                  "{\"Mission\": 2, \"pad\": \"" + std::string(70 * 1024, 'x') + "\"}", 1, 1,
                  "is larger than 64 KiB"},
        FetchCase{"ServerError", 500, R"({"Mission": 2})", 1, 1, "answered with status 500"}),
    [](const auto& info) { return std::string(info.param.name); });

// Lets the system pick a port, notes its number and closes the socket without ever listening on
// it.
int closedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), n);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

TEST(RemoteFetchTest, RefusedOfflineOrUnreachableSourcesKeepTheDefaults) {
  // A live server with a good document: if a refused source were read after all, Mission would
  // turn to 2.
  LocalServer server(200, R"({"Mission": 2})");
  const std::string port = std::to_string(closedPort());
  const std::string up = server.url().substr(std::string("http://").size());  // 127.0.0.1:p/...
  struct Case {
    std::string source;
    bool online;
    const char* line;
  };
  const Case cases[] = {
      {"http://localhost:" + up.substr(up.find(':') + 1), true, "only https addresses"},
      {"http://127.0.0.1@localhost:" + up.substr(up.find(':') + 1), true, "only https"},
      {"ftp://" + up, true, "only https addresses"},
      {"file:///etc/hostname", true, "only https addresses"},
      {server.url(), false, "skipped: no network"},
      {"http://127.0.0.1:" + port + "/remote.json", true, "Couldn't connect"},
  };
  for (const Case& c : cases) {
    Holder h(c.source, true, c.online);
    test::runFrames(h.world, 2);
    EXPECT_EQ(h.rc->MissionRemote, 1) << c.source;
    EXPECT_TRUE(logged(h.world, c.line)) << c.source << ": " << c.line;
    for (const auto& l : h.world.log().lines())
      EXPECT_EQ(l.text.find('@'), std::string::npos) << "no credentials in the log: " << l.text;
  }
  EXPECT_EQ(server.requests(), 0) << "a refused or offline source is never asked";
}

// A real TLS server with a certificate no authority signed: the read must refuse it.
TEST(RemoteFetchTest, AnHttpsSourceWithAnUntrustedCertificateIsNotRead) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
  test::TempDir dir;
  const std::string d = "'" + dir.path() + "'";
  ASSERT_EQ(std::system(("cd " + d +
                         " && openssl req -x509 -newkey rsa:2048 -nodes -keyout k.pem -out c.pem "
                         "-days 1 -subj /CN=127.0.0.1 >/dev/null 2>&1")
                            .c_str()),
            0);
  test::writeFile(dir.path() + "/remote.json", R"({"Mission": 2})");
  const int port = closedPort();
  const pid_t server = fork();
  ASSERT_GE(server, 0);
  // The child leaves through _exit(), so it does not run the parent's clean-up, such as removing
  // the folder. It changes directory first because the key files, and the document served by -WWW,
  // are named relative to it.
  if (server == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(1);
    execlp("openssl", "openssl", "s_server", "-accept", std::to_string(port).c_str(), "-cert",
           "c.pem", "-key", "k.pem", "-WWW", "-quiet", static_cast<char*>(nullptr));
    _exit(1);
  }
  bool up = false;
  // The child needs a moment before it listens: 500 tries, 10 ms apart, allow about 5 seconds.
  // Each try takes a new socket, as one whose connect failed cannot be relied on for another.
  for (int i = 0; i < 500 && !up; ++i) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    up = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (up) {
    Holder h("https://127.0.0.1:" + std::to_string(port) + "/remote.json");
    test::runFrames(h.world, 2);
    EXPECT_EQ(h.rc->MissionRemote, 1);
    EXPECT_TRUE(logged(h.world, "certificate")) << "refused for its certificate";
  }
  // The child is stopped and collected before the assertion, which would leave the test at once
  // and let it run on.
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  ASSERT_TRUE(up) << "the TLS server did not start";
}

TEST(RemoteFetchTest, HeadlessTakesTheResultOnTheFrameAfterTheFetchHoweverSlowTheSource) {
  LocalServer server(200, R"({"Mission": 2})", /*hold=*/true);
  Holder h(server.url());
  test::runFrames(h.world, 1);
  EXPECT_EQ(h.rc->MissionRemote, 1);
  // The second frame blocks until the result is in, so the release has to come from another
  // thread. The 300 ms delay makes it likely that the frame is already waiting by then.
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.release();
  });
  test::runFrames(h.world, 1);
  late.join();
  EXPECT_EQ(h.rc->MissionRemote, 2);
}

TEST(RemoteFetchTest, AWindowedLoopNeverWaitsAndTakesTheResultWhenItComes) {
  LocalServer server(200, R"({"Mission": 2})", /*hold=*/true);
  Holder h(server.url(), /*headless=*/false);
  // The release comes later on this same thread, so a frame that waited for the reply would hold
  // up the test here.
  test::runFrames(h.world, 30);
  EXPECT_EQ(h.rc->MissionRemote, 1) << "the source has not answered yet";
  server.release();
  // The reply now needs real time to arrive; the limit of 5000 rounds keeps a lost one from
  // looping for good.
  for (int i = 0; i < 5000 && h.rc->MissionRemote == 1; ++i) {
    h.world.frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(h.rc->MissionRemote, 2);
}

// A named pipe nobody writes to blocks its reader for good.
TEST(RemoteFetchTest, ATimedOutReadIsAbandonedAndQuittingDoesNotWaitForIt) {
  test::TempDir dir;
  const std::string fifo = dir.path() + "/remote.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (bool headless : {true, false}) {
    {
      Holder h(fifo, headless);
      // Still in time, as the fetch begins with the first frame below.
      h.world.system<RemoteConfigService>().setTimeout(0.2);
      for (int i = 0; i < 5000 && !logged(h.world, "timed out"); ++i) {
        h.world.frame(1.0 / 60.0);
        // A headless frame does the waiting itself; windowed frames return at once and would use
        // up the 5000 rounds before 0.2 seconds had passed.
        if (!headless) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      EXPECT_TRUE(logged(h.world, "timed out"));
      EXPECT_EQ(h.rc->MissionRemote, 1);
      if (headless) {
        EXPECT_EQ(h.world.time().frameCount, 2) << "on the frame after the fetch";
      }
    }  // the world goes while its read is still blocked
    // Lets the abandoned reader go.
    const int w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    // A non-blocking open for writing fails when nobody has the pipe open for reading, so success
    // shows that the abandoned read was still there. Closing it again gives that reader its end of
    // file.
    EXPECT_GE(w, 0);
    if (w >= 0) close(w);
  }
}

// Only a relative name is joined to the data folder. An absolute path and a web address pass
// unchanged, and an empty setting stays empty and does not turn into the folder itself.
TEST(RemoteFetchTest, ARelativeSettingIsTakenFromTheDataFolder) {
  EXPECT_EQ(RemoteConfigService::resolveSource("remote.json", "/data"), "/data/remote.json");
  EXPECT_EQ(RemoteConfigService::resolveSource("/etc/r.json", "/data"), "/etc/r.json");
  EXPECT_EQ(RemoteConfigService::resolveSource("https://example.com/r", "/data"),
            "https://example.com/r");
  EXPECT_EQ(RemoteConfigService::resolveSource("", "/data"), "");
}

}  // namespace
}  // namespace tv
