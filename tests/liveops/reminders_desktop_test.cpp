/*
 * Sends real notifications over D-Bus to a fake notification service and reads back what arrived.
 * The suite starts one private bus and one service; each Notify or CloseNotification adds a line
 * to a file, and a test looks only at lines added since its own set-up. The tests set the world's
 * clock by hand, so days can pass between two frames. Where the desktop tools are missing, the
 * tests are skipped.
 */
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/services/ReminderService.h"
#include "platform/store/Store.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// A stand-in for the desktop's notification service on a private session bus: it answers
// Notify and CloseNotification and writes each call to a file.
const char* kFakeService = R"PY(
import sys
from gi.repository import Gio, GLib
XML = """<node><interface name="org.freedesktop.Notifications">
<method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/>
<arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
<arg type="as" direction="in"/><arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
<arg type="u" direction="out"/></method>
<method name="CloseNotification"><arg type="u" direction="in"/></method>
<method name="GetCapabilities"><arg type="as" direction="out"/></method>
<method name="GetServerInformation"><arg type="s" direction="out"/><arg type="s" direction="out"/>
<arg type="s" direction="out"/><arg type="s" direction="out"/></method>
<signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
</interface></node>"""
out = open(sys.argv[1], "a", buffering=1)
count = [0]
def call(conn, sender, path, iface, method, params, inv):
    if method == "Notify":
        count[0] += 1
        a = params.unpack()
        out.write("notify %d %s|%s\n" % (count[0], a[3], a[4]))
        inv.return_value(GLib.Variant("(u)", (count[0],)))
    elif method == "CloseNotification":
        out.write("close %d\n" % params.unpack()[0])
        inv.return_value(None)
    elif method == "GetCapabilities":
        inv.return_value(GLib.Variant("(as)", (["body"],)))
    else:
        inv.return_value(GLib.Variant("(ssss)", ("fake", "tarvello", "1", "1.2")))
node = Gio.DBusNodeInfo.new_for_xml(XML)
def on_bus(conn, name):
    conn.register_object("/org/freedesktop/Notifications", node.interfaces[0], call, None, None)
Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.Notifications", 0, on_bus,
                 lambda c, n: out.write("ready\n"), None)
GLib.timeout_add_seconds(60, lambda: sys.exit(0))
GLib.MainLoop().run()
)PY";

// A private session bus with the fake service on it, taken down with the test.
class FakeDesktop {
 public:
  // A step that fails simply returns. The ids still at 0 then tell the destructor what there is to
  // stop, and with no service to write "ready" the suite's set-up check fails.
  explicit FakeDesktop(const std::string& dir) : log_(dir + "/calls.txt") {
    test::writeFile(dir + "/service.py", kFakeService);
    // Both print options write to descriptor 1, the pipe: the address on the first line, the
    // process id on the second. With --fork the started process ends once the daemon runs, so
    // pclose() returns while the bus lives on.
    FILE* bus =
        popen("dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1", "r");
    if (!bus) return;
    char line[512] = {};
    if (std::fgets(line, sizeof line, bus)) address_ = std::string(line);
    if (std::fgets(line, sizeof line, bus)) busPid_ = std::atoi(line);
    pclose(bus);
    while (!address_.empty() && (address_.back() == '\n')) address_.pop_back();
    if (address_.empty() || busPid_ <= 0) return;
    // Must come before the service starts, as the service inherits it. This process's own
    // notifications find the private bus by it too.
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    // system() reports only the shell's status, so the shell leaves the id of its background job
    // ($!) in a file.
    const std::string start = "/usr/bin/python3 '" + dir + "/service.py' '" + log_ +
                              "' >/dev/null 2>&1 & echo $! >'" + dir + "/service.pid'";
    if (std::system(start.c_str()) != 0) return;
    servicePid_ = std::atoi(test::readFile(dir + "/service.pid").c_str());
    // The service writes "ready" once it owns the bus name. 100 waits of 50 ms give it about 5
    // seconds.
    for (int i = 0; i < 100 && calls().find("ready") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~FakeDesktop() {
    // An id of 0 must not reach kill(), where it stands for the caller's whole process group.
    if (servicePid_ > 0) kill(servicePid_, SIGTERM);
    if (busPid_ > 0) kill(busPid_, SIGTERM);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  bool ready() const { return calls().find("ready") != std::string::npos; }
  std::string calls() const { return test::readFile(log_); }

 private:
  std::string log_;
  std::string address_;
  int busPid_ = 0;
  int servicePid_ = 0;
};

// Asks the same /usr/bin/python3 that will run the service for gi; another python on the path
// would prove nothing.
bool haveDesktopTools() {
  return std::system("command -v dbus-daemon >/dev/null 2>&1") == 0 &&
         std::system("/usr/bin/python3 -c 'import gi' >/dev/null 2>&1") == 0;
}

// libnotify keeps its first bus for the life of the process, so the suite shares one.
class RemindersDesktop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!haveDesktopTools()) return;
    dir_ = std::make_unique<test::TempDir>();
    desktop_ = std::make_unique<FakeDesktop>(dir_->path());
  }
  static void TearDownTestSuite() {
    // The service and its files live in the folder, so the desktop goes first.
    desktop_.reset();
    dir_.reset();
  }
  void SetUp() override {
    if (!desktop_) GTEST_SKIP() << "needs dbus-daemon and python3-gi";
    ASSERT_TRUE(desktop_->ready()) << desktop_->calls();
    // The file grows through the whole suite. Its length now marks where this test's own lines
    // begin.
    seen_ = desktop_->calls().size();
  }
  // The calls made since this test began.
  std::string calls() const { return desktop_->calls().substr(seen_); }
  static WorldOptions windowed(Store* store = nullptr) {
    WorldOptions o;
    o.headless = false;  // only windowed runs use the desktop's notifications
    o.store = store;
    return o;
  }

  static std::unique_ptr<test::TempDir> dir_;
  static std::unique_ptr<FakeDesktop> desktop_;
  size_t seen_ = 0;
};

std::unique_ptr<test::TempDir> RemindersDesktop::dir_;
std::unique_ptr<FakeDesktop> RemindersDesktop::desktop_;

// Losing the focus at 08:00:00 plans the first reminder for one day later. The clock then jumps
// five seconds past that time, and a single frame has to show it.
TEST_F(RemindersDesktop, ADueReminderReachesTheDesktopAndTheNextFocusChangeTakesItDown) {
  World world(windowed());
  world.device().setClock(*Device::parse("2026-05-01T08:00:00"));
  world.system<ReminderService>();
  world.instantiate("LocalPush");
  world.input().focusChanged(false);
  world.frame(1.0 / 60.0);
  world.device().setClock(*Device::parse("2026-05-02T08:00:05"));
  world.frame(1.0 / 60.0);
  // The service writes a running number before the title. Starting the match at the space after it
  // keeps the test free of how many came before.
  EXPECT_NE(calls().find(" Let's Play Tarvello|Fortune favors the bold.\n"), std::string::npos)
      << calls();
  EXPECT_EQ(calls().find("close"), std::string::npos);
  world.input().focusChanged(true);
  world.frame(1.0 / 60.0);
  EXPECT_NE(calls().find("close "), std::string::npos) << calls();
}

// The second start, on 3 May at 09:00, is past the one-day and two-day reminders (2 and 3 May,
// 08:00) but not the four-day one, so two must appear. The focus then changes twice, and neither
// change may close them.
TEST_F(RemindersDesktop, OnesMissedWhileClosedStayUpThroughTheFocusChangeOfTheStart) {
  test::TempDir saves;
  Log log;
  auto store = Store::open(saves.path() + "/progress.db", log);
  {
    // This world ends before the next is built, so the plan has to come back from what was saved,
    // as after a real restart.
    World before(windowed(store.get()));
    before.device().setClock(*Device::parse("2026-05-01T08:00:00"));
    before.system<ReminderService>();
    before.instantiate("LocalPush");
    before.input().focusChanged(false);
    before.frame(1.0 / 60.0);
  }
  World after(windowed(store.get()));
  after.device().setClock(*Device::parse("2026-05-03T09:00:00"));
  after.system<ReminderService>();
  after.instantiate("LocalPush");
  after.input().focusChanged(true);  // the window opens with the focus
  after.frame(1.0 / 60.0);
  after.input().focusChanged(false);
  after.frame(1.0 / 60.0);
  EXPECT_NE(calls().find(" Let's Play Tarvello|Fortune favors the bold.\n"), std::string::npos)
      << calls();
  EXPECT_NE(calls().find(" Let's Play Tarvello|A picture is worth a thousand words.\n"),
            std::string::npos)
      << calls();
  EXPECT_EQ(calls().find("close"), std::string::npos) << calls();
}

}  // namespace
}  // namespace tv
