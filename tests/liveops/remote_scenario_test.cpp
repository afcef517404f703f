/*
 * Runs the built executable headless in a child process and checks how the `remoteConfig` setting
 * reaches the RemoteConfig component's switches, or leaves them at 1 when the source is unusable.
 * A GameRun puts the settings, and optionally remote.json, into its own temp folder; go() then
 * launches the program there and parses the JSON dump it writes. remote() and logged() read that
 * dump, which stays null unless the program exited with 0, so a test has to call go() and assert
 * exitCode first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using json = nlohmann::json;

// The real program on the title scene for `frames`, with `settings` in its data folder.
struct GameRun {
  test::TempDir dir;
  json dump;
  int exitCode = -1;

  explicit GameRun(const std::string& settings, const std::string& remoteFile = "") {
    test::writeFile(dir.path() + "/settings.json", settings);
    if (!remoteFile.empty()) test::writeFile(dir.path() + "/remote.json", remoteFile);
  }
  void go(int frames) {
    // A game that never quits fails here instead of holding the whole suite.
    const std::string cmd = "timeout 120 '" + std::string(TV_TARVELLO_EXE) +
                            "' --headless --scene Title --frames " + std::to_string(frames) +
                            " --data-dir '" + dir.path() + "' --dump '" + dir.path() +
                            "/dump.json' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, so the exit code has to be decoded from it; a shell that
    // did not exit normally is reported as -1.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exitCode == 0) dump = json::parse(test::readFile(dir.path() + "/dump.json"));
  }
  // Returns null json when the dump has no such component; indexing that gives null, which fails a
  // comparison with a number instead of throwing.
  json remote() const {
    for (const auto& o : dump["objects"])
      if (o["path"] == "RemoteConfig")
        for (const auto& c : o["components"])
          if (c["type"] == "RemoteConfig") return c["fields"];
    return {};
  }
  bool logged(const std::string& text, const std::string& level = "") const {
    for (const auto& l : dump["log"])
      if (l["text"].get<std::string>().find(text) != std::string::npos &&
          (level.empty() || l["level"] == level))
        return true;
    return false;
  }
};

TEST(RemoteScenarioTest, AFileInTheDataFolderGivesTheSameSwitchesAtTheSameFrameInEveryRun) {
  for (int run = 0; run < 4; ++run) {
    for (int frames : {1, 2}) {
      GameRun r(R"({"remoteConfig": "remote.json"})", R"({"Mission": 2, "Rate": 2})");
      r.go(frames);
      ASSERT_EQ(r.exitCode, 0);
      const int want = frames == 1 ? 1 : 2;  // fetched on frame 0, taken on frame 1
      EXPECT_EQ(r.remote()["MissionRemote"], want) << "run " << run << ", " << frames << " frames";
      EXPECT_EQ(r.remote()["RateRemote"], want);
      // The remote file has no "Spin" entry, so this switch stays at 1 even after the other two
      // have become 2.
      EXPECT_EQ(r.remote()["SpinRemote"], 1);
    }
  }
}

TEST(RemoteScenarioTest, ANonStringSettingIsWarnedAbout) {
  GameRun r(R"({"remoteConfig": 5})");
  r.go(2);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.logged("\"remoteConfig\" is not a string", "warning"));
  EXPECT_EQ(r.remote()["MissionRemote"], 1);
}

TEST(RemoteScenarioTest, ASourceThatNeverAnswersTimesOutAndTheGameStillQuits) {
  GameRun r(R"({"remoteConfig": "remote.fifo"})");
  // An ordinary blocking open of a FIFO for reading waits until a writer appears, and none does
  // here. It must exist before go() starts the program.
  ASSERT_EQ(mkfifo((r.dir.path() + "/remote.fifo").c_str(), 0600), 0);
  r.go(3);
  ASSERT_EQ(r.exitCode, 0) << "124: still running when the guard stopped it";
  EXPECT_TRUE(r.logged("timed out"));
  EXPECT_EQ(r.remote()["MissionRemote"], 1);
}

}  // namespace
}  // namespace tv
