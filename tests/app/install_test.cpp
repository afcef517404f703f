/*
 * Installs the build into a temporary prefix with CMake and checks that the installed program runs
 * from its own content and that its desktop files are in place. The install happens once for the
 * suite, and its tests share that prefix, so a test that alters it has to put it back. The
 * remaining tests need no install: they check the version and help output and the window size
 * option, through the parser directly and through whole headless runs.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::runTarvello;

// The build folder that made the tested binary: the one holding its CMakeCache.txt.
fs::path buildDir() {
  // Climbs one folder at a time from the binary and stops at the root, which is its own parent. A
  // binary in /b/app is looked for in /b/app, then /b, then /.
  for (fs::path p = fs::path(TV_TARVELLO_EXE).parent_path(); !p.empty() && p != p.parent_path();
       p = p.parent_path())
    if (fs::exists(p / "CMakeCache.txt")) return p;
  return {};
}

int shell(const std::string& cmd) {
  const int status = std::system(cmd.c_str());
  // -1 when the command did not exit normally, which keeps it apart from every real exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool haveTool(const std::string& name) {
  // command -v is built into the shell and exits with 0 only if the name can be run.
  return shell("command -v " + name + " >/dev/null 2>&1") == 0;
}

// One install into a fresh prefix per suite: it copies the whole content folder.
class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Held by a static pointer because the suite hooks are static, while a new fixture object is
    // made for each test.
    tmp_ = new test::TempDir;
    // The space makes the install and the program's search for its content cope with paths that
    // need quoting.
    prefix_ = tmp_->path() + "/prefix with space";
    const fs::path build = buildDir();
    ASSERT_FALSE(build.empty()) << "no build folder above " << TV_TARVELLO_EXE;
    ASSERT_EQ(shell("cmake --install '" + build.string() + "' --prefix '" + prefix_ + "' >'" +
                    tmp_->path() + "/install.log' 2>&1"),
              0)
        << test::readFile(tmp_->path() + "/install.log");
  }
  static void TearDownTestSuite() {
    delete tmp_;
    tmp_ = nullptr;
  }

  // Runs the installed binary with no content folder named in the environment.
  static test::RunResult runInstalled(const std::string& args) {
    const std::string out = tmp_->path() + "/out", err = tmp_->path() + "/err";
    test::RunResult r;
    // env -u removes a variable the developer's shell may have set; with it, the program could be
    // reading content from outside the prefix.
    r.exitCode = shell("env -u TARVELLO_CONTENT_DIR '" + prefix_ + "/bin/tarvello' " + args +
                       " >'" + out + "' 2>'" + err + "'");
    r.out = test::readFile(out);
    r.err = test::readFile(err);
    return r;
  }

  // Shared by the suite's tests, and valid only between SetUpTestSuite and TearDownTestSuite.
  static inline test::TempDir* tmp_ = nullptr;
  static inline std::string prefix_;
};

TEST_F(InstallTest, InstalledBinaryRunsTitleFromItsOwnContent) {
  const std::string content = prefix_ + "/share/tarvello/content";
  ASSERT_TRUE(fs::exists(content + "/scenes/Title.json"));
  const std::string dump = tmp_->path() + "/dump.json", data = tmp_->path() + "/data";
  // No --scene is given, so Title is also the scene the program must start in by default.
  const auto r =
      runInstalled("--headless --frames 30 --data-dir '" + data + "' --dump '" + dump + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(test::readFile(dump))["scene"], "Title");

  // Without the installed scene it fails, so it did not fall back on the source tree.
  fs::rename(content + "/scenes/Home.json", content + "/scenes/Home.json.away");
  const auto missing = runInstalled("--headless --scene Home --frames 2 --data-dir '" + data + "'");
  // Put back before the checks, so the shared prefix is whole again whatever they find.
  fs::rename(content + "/scenes/Home.json.away", content + "/scenes/Home.json");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.err.find("Home"), std::string::npos) << missing.err;
}

TEST_F(InstallTest, DesktopFilesAreInstalledAndValid) {
  const std::string share = prefix_ + "/share";
  const std::string desktop = share + "/applications/tarvello.desktop";
  ASSERT_TRUE(fs::exists(desktop));
  for (const char* icon : {"scalable/apps/tarvello.svg", "64x64/apps/tarvello.png",
                           "128x128/apps/tarvello.png", "256x256/apps/tarvello.png"})
    EXPECT_TRUE(fs::exists(share + "/icons/hicolor/" + icon)) << icon;
  fs::path metainfo;
  // Takes whatever file is there without fixing its name; with several, the last one listed would
  // be validated, in no set order.
  for (const auto& e : fs::directory_iterator(share + "/metainfo")) metainfo = e.path();
  ASSERT_FALSE(metainfo.empty());
  for (const char* shot : {"title.png", "free-play.png"})
    EXPECT_TRUE(fs::exists(share + "/tarvello/screenshots/" + shot)) << shot;

  // Comes after the file checks, so those count even on machines without the validators.
  if (!haveTool("desktop-file-validate") || !haveTool("appstreamcli"))
    GTEST_SKIP() << "desktop-file-utils or appstream not installed";
  EXPECT_EQ(shell("desktop-file-validate '" + desktop + "'"), 0);
  // --no-net keeps the result from depending on a network connection.
  EXPECT_EQ(shell("appstreamcli validate --no-net '" + metainfo.string() + "' >/dev/null"), 0)
      << "run appstreamcli validate on " << metainfo;
}

TEST(VersionTest, PrintsOneVersionLine) {
  const auto r = runTarvello("--version");
  EXPECT_EQ(r.exitCode, 0);
  // regex_match must cover the whole output, so a second line fails. Both "tarvello 1.2.3" and
  // "tarvello 1.2.3 (git 0a1b2c-dirty)" pass, each with its newline.
  EXPECT_TRUE(std::regex_match(
      r.out, std::regex(R"(tarvello \d+\.\d+\.\d+( \(git [0-9a-f]+(-dirty)?\))?\n)")))
      << r.out;
  EXPECT_EQ(r.err, "");
}

TEST(HelpTest, ListsEverySubcommandAndTheWindowOption) {
  const auto r = runTarvello("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* word : {"prefs", "reminders", "--window", "--version", "get KEY"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST(WindowSizeTest, ReadsWidthByHeight) {
  struct Case {
    const char* text;
    int width, height;  // 0: refused
  };
  // The rows pin two limits from both sides: width 160 passes and 159 does not, height 8192 passes
  // and 8193 does not. The leading space and the trailing x3 catch a lenient number parser.
  for (const Case& c :
       {Case{"2340x1080", 2340, 1080}, Case{"1024x768", 1024, 768}, Case{"160x8192", 160, 8192},
        Case{"159x720", 0, 0}, Case{"1280x8193", 0, 0}, Case{"1280", 0, 0}, Case{"x720", 0, 0},
        Case{"1280x", 0, 0}, Case{"1280X720", 0, 0}, Case{"-1280x720", 0, 0},
        Case{"1280x720x3", 0, 0}, Case{" 1280x720", 0, 0}, Case{"99999999999x720", 0, 0}}) {
    const auto got = parseWindowSize(c.text);
    if (c.width == 0) {
      EXPECT_FALSE(got) << c.text;
    } else {
      // Fatal, because the next line dereferences the result.
      ASSERT_TRUE(got) << c.text;
      EXPECT_EQ(*got, std::pair(c.width, c.height)) << c.text;
    }
  }
}

TEST(WindowSizeTest, BadValueIsRefusedWithExitTwo) {
  // The last value reaches the program as an empty argument once the shell has removed the quotes.
  for (const char* bad : {"wide", "1280x", "0x0", "''"}) {
    const auto r = runTarvello(std::string("--headless --frames 1 --window ") + bad);
    EXPECT_EQ(r.exitCode, 2) << bad;
    EXPECT_NE(r.err.find("--window"), std::string::npos) << r.err;
  }
}

// The headless UI lays out for the asked screen: the start button sits where a
// 2340x1080 screen puts it, and is missed there on the default 1280x720 screen.
TEST(WindowSizeTest, HeadlessUiUsesTheAskedScreen) {
  test::TempDir tmp;
  const std::string script = tmp.path() + "/tap.json", dump = tmp.path() + "/dump.json";
  // 1170 is the middle of a 2340-wide screen. On the 1280x720 screen y = 822 lies below the bottom
  // edge, so the same tap can hit nothing.
  test::writeFile(script, R"([{"frame": 60, "pointerDown": [1170, 822]},
                               {"frame": 62, "pointerUp": [1170, 822]}])");
  for (const auto& [flags, scene] : {std::pair{"--window 2340x1080", "Home"}, {"", "Title"}}) {
    // Each run has its own data folder, so progress from the first cannot change where the second
    // ends.
    const std::string data = tmp.path() + "/data" + scene;
    // Past the first launch, so no consent dialog covers the title.
    ASSERT_EQ(runTarvello("prefs set Syokai 1 --data-dir '" + data + "'").exitCode, 0);
    // 200 frames leave 138 after the release at frame 62 for the change of scene to finish before
    // the dump.
    const auto r = runTarvello(std::string("--headless ") + flags + " --frames 200 --input '" +
                               script + "' --data-dir '" + data + "' --dump '" + dump + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(test::readFile(dump))["scene"], scene) << flags;
  }
}

}  // namespace
}  // namespace tv
