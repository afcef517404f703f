#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/shell/PlayKit.h"

namespace tv {
namespace {

using playtest::play;
using playtest::Played;

int logged(const Played& run, const std::string& part) {
  int n = 0;
  for (const auto& l : run.dump["log"])
    n += l["text"].get<std::string>().find(part) != std::string::npos;
  return n;
}

// The home rating prompt in the real program: a "yes" logs its answer and, a frame later,
// the review flow opens the store listing, which a headless run only records.
TEST(ReviewHomeScenario, AYesRunsTheReviewFlowOnceAndANoOnlyCloses) {
  const std::string route = R"([
    {"frame": 10, "click": "StartButton"},
    {"frame": 40, "click": "RateButton"},
    {"frame": 60, "click": "ReviewYes"},
    {"frame": 80, "click": "RateButton"},
    {"frame": 100, "click": "ReviewNo"}
  ])";
  const Played run = play(route, "", {"Tuto 1", "Syokai 1"}, 130);
  EXPECT_THAT(run.events(), ::testing::IsSupersetOf({"Like", "NotLike"}));
  EXPECT_EQ(logged(run, "open url https://www.tarvello.example/store/tarvello (headless"), 1);
  EXPECT_EQ(logged(run, "review: flow requested"), 1);
  for (const auto& o : run.dump["objects"]) {
    if (o["name"] == "ReviewPanel") {
      EXPECT_EQ(o["activeInHierarchy"], false);
    }
  }

  const Played offline = play(route, "--offline", {"Tuto 1", "Syokai 1"}, 130);
  EXPECT_EQ(logged(offline, "review: flow requested, answer 1"), 1);
  EXPECT_EQ(logged(offline, "open url"), 0) << "a failed request ends the flow";
  EXPECT_THAT(offline.events(), ::testing::IsSupersetOf({"Like", "NotLike"}));
}

}  // namespace
}  // namespace tv
