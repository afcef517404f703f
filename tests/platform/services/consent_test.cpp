/*
 * Checks how a player's consent answers are asked for, stored and read back. ConsentStorage is
 * tested on its own file, ConsentService on a World with a progress store, and the dialog through
 * simulated clicks, keys and pad buttons. An answer has three states, yes, no and not yet given,
 * and the tests keep the last one apart from no. The dialog tests step frames after each input,
 * then compare the stored answer with the toggle's position, and also check which links may be
 * opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/services/ConsentDialog.h"
#include "platform/services/ConsentService.h"
#include "platform/services/ConsentStorage.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// The form the dialog tests share: one section, stored under the key Ads, whose toggle starts on,
// and one https privacy link.
ConsentForm adsForm() {
  ConsentForm form;
  form.sections.push_back({"Ads", "Ads Personalization", "More relevant ads.", true});
  form.privacyPolicyLinks.push_back("https://privacy.invalid/policy");
  return form;
}

TEST(ConsentStorageTest, AnswersSurviveARestartAndABrokenFileCostsNothing) {
  test::TempDir dir;
  const std::string path = dir.path() + "/consent.db";
  Log log;
  {
    // The block closes this storage before the next one opens the same file, which stands in for a
    // restart.
    ConsentStorage storage(path, log);
    EXPECT_TRUE(storage.persistent());
    EXPECT_FALSE(storage.answer("Ads"));
    storage.setAnswer("Ads", false);
    // A second answer for the same key replaces the first, so true is expected after reopening.
    storage.setAnswer("Ads", true);
    storage.setAnswer("Other", false);
  }
  {
    ConsentStorage storage(path, log);
    EXPECT_EQ(storage.answer("Ads"), true);
    // The answer is an optional, so this fails both for a lost answer and for a wrong one: an
    // empty optional is not equal to false.
    EXPECT_EQ(storage.answer("Other"), false);
  }
  // The same log is used below, so it has to be empty here for the later check to prove that the
  // broken file was reported.
  EXPECT_TRUE(log.lines().empty());

  const std::string junk = "this is not a database, and it must stay as it is";
  test::writeFile(path, junk);
  ConsentStorage broken(path, log);
  EXPECT_FALSE(broken.persistent());
  EXPECT_FALSE(broken.answer("Ads")) << "unanswered, so requests go out as before any answer";
  // With no usable file the answer is kept in memory only, and the file's bytes must not change.
  broken.setAnswer("Ads", false);
  EXPECT_EQ(broken.answer("Ads"), false) << "the answer still holds for the run";
  EXPECT_FALSE(log.lines().empty());
  EXPECT_EQ(test::readFile(path), junk);
}

TEST(ConsentServiceTest, AnswerLivesBesideTheSavedProgress) {
  test::TempDir dir;
  Log log;
  auto store = Store::open(dir.path() + "/progress.db", log);
  {
    WorldOptions o;
    o.store = store.get();
    World world(o);
    // The answer has to reach the store, because this World is gone at the end of the block and
    // the next one shares nothing with it but the store.
    world.system<ConsentService>().setAnswer("Ads", false);
  }
  WorldOptions o;
  o.store = store.get();
  World world(o);
  EXPECT_EQ(world.system<ConsentService>().answer("Ads"), ConsentAnswer::No);
  // A key that was never asked about must not read as a refusal.
  EXPECT_EQ(world.system<ConsentService>().answer("Else"), ConsentAnswer::Unanswered);
  store.reset();
  auto reopened = Store::open(dir.path() + "/progress.db", log);
  EXPECT_EQ(reopened->path(), dir.path() + "/progress.db") << "the progress file is still ours";
}

// The dialog by pointer, keys and gamepad: what the player does, and the answer stored.
TEST(ConsentDialogTest, EveryInputClosesWithTheTogglesPosition) {
  // One player action. The cases set a single field in each step, and the null ones are skipped.
  struct Step {
    const char* click = nullptr;  // a UI object
    const char* key = nullptr;
    const char* pad = nullptr;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    ConsentAnswer expect;
  };
  // The toggle starts on, so an odd number of presses gives No and an even number gives Yes.
  // Closing by button, Escape or B stores the position as it stands; none of them counts as a
  // refusal.
  const std::vector<Case> cases = {
      {"closed untouched: the toggle starts on", {{.click = "ConsentClose"}}, ConsentAnswer::Yes},
      {"toggled off, then closed",
       {{.click = "ConsentToggle"}, {.click = "ConsentClose"}},
       ConsentAnswer::No},
      {"toggled twice",
       {{.click = "ConsentToggle"}, {.click = "ConsentToggle"}, {.click = "ConsentClose"}},
       ConsentAnswer::Yes},
      {"Escape closes as it is", {{.key = "Escape"}}, ConsentAnswer::Yes},
      {"the pad's B closes as it is",
       {{.click = "ConsentToggle"}, {.pad = "B"}},
       ConsentAnswer::No},
      {"keys through the UI's focus: Enter presses the toggle, Escape closes",
       {{.key = "Enter"}, {.key = "Escape"}},
       ConsentAnswer::No},
  };
  for (const Case& c : cases) {
    World world;
    world.system<UiSystem>();
    ConsentService& consent = world.system<ConsentService>();
    // A count and not a flag, so that a callback run twice for one closing is caught.
    int closed = 0;
    consent.showDialog(adsForm(), [&] { ++closed; });
    test::runFrames(world, 1);
    ASSERT_TRUE(consent.dialogOpen()) << c.what;
    for (const Step& s : c.steps) {
      if (s.click) {
        EXPECT_TRUE(world.uiScript("click", s.click)) << c.what << ": " << s.click;
      }
      if (s.key) world.input().keyDown(s.key);
      if (s.pad) world.input().buttonsHeld.insert(s.pad);
      // The input is held for one frame and released for the next, so each step is a single press
      // and a following step starts with nothing held.
      test::runFrames(world, 1);
      if (s.key) world.input().keyUp(s.key);
      if (s.pad) world.input().buttonsHeld.erase(s.pad);
      test::runFrames(world, 1);
    }
    EXPECT_EQ(closed, 1) << c.what;
    EXPECT_FALSE(consent.dialogOpen()) << c.what;
    EXPECT_EQ(world.find("ConsentDialog(Clone)"), nullptr) << c.what;
    EXPECT_EQ(consent.answer("Ads"), c.expect) << c.what;
  }
}

TEST(ConsentDialogTest, ShowsTheSectionAndOpensOnlyPrivacyPages) {
  World world;
  world.system<UiSystem>();
  ConsentService& consent = world.system<ConsentService>();
  consent.showDialog(adsForm(), {});
  test::runFrames(world, 1);
  EXPECT_EQ(world.find("ConsentTitle")->getComponent<Text>()->text, "Ads Personalization");
  EXPECT_TRUE(world.uiScript("click", "PrivacyLink"));
  test::runFrames(world, 1);
  EXPECT_EQ(world.system<UrlOpener>().opened(),
            std::vector<std::string>{"https://privacy.invalid/policy"});

  // Judges a link by the first line that openLink logs. Each call has to log something, since at()
  // throws when no line was added.
  auto opened = [&](const std::string& url) {
    const size_t before = world.log().lines().size();
    consent.openLink(url);
    const std::string& line = world.log().lines().at(before).text;
    return line.find("not opening") == std::string::npos &&
           line.find("only https") == std::string::npos;
  };
  const std::string root = world.content().root();
  EXPECT_TRUE(opened("file://" + root + "/ads/privacy.html")) << "the page shipped with the game";
  // Refused in turn: plain http, a file outside the content folder, a path that climbs out of it
  // with "..", a file that does not exist, and a scheme that is neither https nor file.
  for (const std::string& url :
       {std::string("http://privacy.invalid/"), std::string("file:///etc/passwd"),
        "file://" + root + "/../CMakeLists.txt", "file://" + root + "/ads/missing.html",
        std::string("javascript:x")})
    EXPECT_FALSE(opened(url)) << url;
  // Still only the link clicked above: neither the shipped page nor the refused links added an
  // entry.
  EXPECT_EQ(world.system<UrlOpener>().opened().size(), 1u);
}

}  // namespace
}  // namespace tv
