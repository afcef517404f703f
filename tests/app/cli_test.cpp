#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

using test::runTarvello;

std::string cliContent() { return std::string(TV_TEST_DIR) + "/app/fixtures/content"; }

struct BadArgs {
  const char* args;
  const char* mentions;
};

class BadCommandLineTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(BadCommandLineTest, OneLineOnStderrExitTwoAndNoSavedKeyTouched) {
  test::TempDir data;
  test::writeFile(data.path() + "/bad.json", R"([{"frame": 1, "invoke": "NoSuchClass.Run"}])");
  test::writeFile(data.path() + "/notjson.json", "[{");
  std::string args = GetParam().args;
  for (size_t at; (at = args.find("$D")) != std::string::npos;) args.replace(at, 2, data.path());
  const auto r = runTarvello("--headless --frames 3 --data-dir '" + data.path() + "' " + args,
                             cliContent());
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(data.path() + "/progress.db"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLineTest,
    ::testing::Values(BadArgs{"--scene Nowhere", "Nowhere"},
                      BadArgs{"--scene ../../etc/passwd", "unknown scene"},
                      BadArgs{"--scene BadSyntax", "BadSyntax.json"},
                      BadArgs{"--lang fr", "--lang"},
                      BadArgs{"--clock 2024-13-01T00:00:00", "--clock"},
                      BadArgs{"--frames -4", "--frames"},
                      BadArgs{"--seconds 2", "excludes"},
                      BadArgs{"--no-such-flag", "no-such-flag"},
                      BadArgs{"--input $D/missing.json", "missing.json"},
                      BadArgs{"--input $D/notjson.json", "not valid JSON"},
                      BadArgs{"--input $D/bad.json", "NoSuchClass"},
                      BadArgs{"--seed banana", "--seed"}));

TEST(CommandLineTest, HeadlessRunWritesDumpAndPrefsCommandReadsTheStore) {
  test::TempDir data;
  const std::string dump = data.path() + "/dump.json";
  auto r = runTarvello("--headless --scene Park --frames 60 --seed 7 --data-dir '" + data.path() +
                           "' --dump '" + dump + "'",
                       cliContent());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto d = nlohmann::json::parse(test::readFile(dump));
  EXPECT_EQ(d["scene"], "Park");
  EXPECT_EQ(d["frames"], 60);
  EXPECT_EQ(d["fixedSteps"], 50);
  bool sawWheel = false;
  for (const auto& o : d["objects"]) {
    if (o["path"] == "Player1/Deck/Wheel") {
      sawWheel = true;
      EXPECT_EQ(o["position"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
      EXPECT_EQ(o["tag"], "wheel");
    }
    if (o["path"] == "BGMManager") {
      EXPECT_EQ(o["keepAlive"], true);
      EXPECT_EQ(o["components"][0]["type"], "DontDest");
    }
  }
  EXPECT_TRUE(sawWheel);

  const std::string dir = " --data-dir '" + data.path() + "'";
  EXPECT_EQ(runTarvello("prefs set Coin 250" + dir).exitCode, 0);
  EXPECT_EQ(runTarvello("prefs set Daily 2024/3/7" + dir).exitCode, 0);
  EXPECT_EQ(runTarvello("prefs get Coin" + dir).out, "250\n");
  EXPECT_EQ(runTarvello("prefs get Daily" + dir).out, "2024/3/7\n");
  EXPECT_EQ(runTarvello("prefs list" + dir).out, "Coin=250\nDaily=2024/3/7\n");
  EXPECT_EQ(runTarvello("prefs get Missing" + dir).exitCode, 1);
  EXPECT_EQ(runTarvello("prefs get" + dir).exitCode, 2);
}

}  // namespace
}  // namespace tv
