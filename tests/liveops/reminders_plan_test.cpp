/*
 * Checks when reminders are planned, shown and cleared, and what survives a restart. A Session
 * pairs a world with the planner and a set clock; a focus change followed by a frame makes the
 * planner act, after which the tests read the service's lists or the log. Sessions built one after
 * another on the same folder stand for separate runs of the game, and the command-line program
 * lists the plan left there.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "liveops/LocalPushTest.h"
#include "platform/services/ReminderService.h"
#include "platform/store/Store.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// Late enough in March that the one-, two- and four-day reminders fall on 31 March, 1 April and 3
// April, across the month's end.
const LocalDateTime kMorning = *Device::parse("2026-03-30T09:15:00");

std::vector<std::string> dueTimes(const std::vector<Reminder>& list) {
  std::vector<std::string> out;
  for (const Reminder& r : list) out.push_back(r.fireAt);
  return out;
}

// Counts lines, not matches: a line holding the text twice adds one.
int logged(World& world, const std::string& part) {
  int n = 0;
  for (const auto& l : world.log().lines()) n += l.text.find(part) != std::string::npos;
  return n;
}

// A world with the game's kept reminder planner, its clock set, and its store in `dir`
// when given (so reminders outlive the world).
struct Session {
  std::unique_ptr<Store> store;
  std::unique_ptr<World> world;

  // Without a folder the options name no store. The clock is set before the planner is created, so
  // a saved plan is measured against the test's time and not the machine's.
  Session(const LocalDateTime& clock, const std::string& dir = "") {
    WorldOptions o;
    Log log;
    if (!dir.empty()) {
      store = Store::open(dir + "/progress.db", log);
      o.store = store.get();
    }
    world = std::make_unique<World>(o);
    world->device().setClock(clock);
    world->system<ReminderService>();  // as the game does before its first scene
    world->instantiate("LocalPush");
  }
  // The world was given a bare pointer to the store, so it has to go first.
  ~Session() {
    world.reset();
    store.reset();
  }
  // The frame after the change gives the planner its turn, so callers can check the result at
  // once.
  void focus(bool gained) {
    world->input().focusChanged(gained);
    world->frame(1.0 / 60.0);
  }
  ReminderService& reminders() { return world->system<ReminderService>(); }
};

// The loss at 09:15 plans three reminders and the return at 10:05 plans three again. Finding
// three, all at 10:05, shows that the second plan replaces the first and does not add to it.
TEST(Reminders, AShortBreakLeavesExactlyThreeTimedFromTheReturn) {
  Session s(kMorning);
  s.focus(false);
  EXPECT_EQ(s.reminders().scheduled().size(), 3u);
  s.world->device().setClock(*Device::parse("2026-03-30T10:05:00"));  // back within an hour
  s.focus(true);
  const auto list = s.reminders().scheduled();
  EXPECT_EQ(dueTimes(list), (std::vector<std::string>{"2026-03-31T10:05:00", "2026-04-01T10:05:00",
                                                      "2026-04-03T10:05:00"}))
      << "one, two and four days after the return, across a month's end";
  const char* texts[] = {"Fortune favors the bold.", "A picture is worth a thousand words.",
                         "Actions speak louder than words."};
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].title, "Let's Play Tarvello");
    EXPECT_EQ(list[i].text, texts[i]);
    EXPECT_EQ(list[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(list[i].channel, "channelId");
    EXPECT_EQ(list[i].smallIcon, "ic_stat_notify_small");
    EXPECT_EQ(list[i].largeIcon, "ic_stat_notify_large");
  }
  EXPECT_EQ(s.reminders().channels(),
            (std::vector<ReminderChannel>{
                {"channelId", "PushTest", "通知の説明", ReminderService::kImportanceHigh}}))
      << "registered on every change, kept once";
}

// Creating the planner and running frames is not enough: both the plan and the channel wait for a
// focus change.
TEST(Reminders, NothingIsPlannedWithoutAFocusChange) {
  Session s(kMorning);
  test::runFrames(*s.world, 10);
  EXPECT_TRUE(s.reminders().scheduled().empty());
  EXPECT_TRUE(s.reminders().channels().empty());
}

// The clock stands exactly on the first reminder's time, so an equal time counts as due. Three
// frames must log it once, leaving one displayed and two waiting. The return then plans a new
// three from 31 March, the first for 1 April.
TEST(Reminders, OneDueWhileTheGameRunsIsShownOnceAndClearedByTheNextChange) {
  Session s(kMorning);
  s.focus(false);
  s.world->device().setClock(*Device::parse("2026-03-31T09:15:00"));
  test::runFrames(*s.world, 3);
  EXPECT_EQ(logged(*s.world, "Fortune favors the bold."), 1);
  EXPECT_EQ(s.reminders().scheduled().size(), 2u);
  EXPECT_EQ(s.reminders().displayed().size(), 1u);
  s.focus(true);
  EXPECT_TRUE(s.reminders().displayed().empty());
  EXPECT_EQ(s.reminders().scheduled().size(), 3u);
  EXPECT_EQ(s.reminders().scheduled()[0].fireAt, "2026-04-01T09:15:00");
}

// The plan made on 30 March covers 31 March, 1 April and 3 April. A start at noon on 2 April finds
// two due and one waiting, and a start half an hour later finds nothing new.
TEST(Reminders, ThoseThatFellDueWhileClosedShowOnceAtTheNextStart) {
  test::TempDir dir;
  {
    Session s(kMorning, dir.path());
    s.focus(false);
  }
  {
    Session later(*Device::parse("2026-04-02T12:00:00"), dir.path());
    test::runFrames(*later.world, 5);
    EXPECT_EQ(logged(*later.world, "reminder due"), 2) << "the one- and two-day reminders";
    EXPECT_EQ(dueTimes(later.reminders().scheduled()),
              std::vector<std::string>{"2026-04-03T09:15:00"});
  }
  {
    Session again(*Device::parse("2026-04-02T12:30:00"), dir.path());
    test::runFrames(*again.world, 5);
    EXPECT_EQ(logged(*again.world, "reminder due"), 0) << "shown once, not at every start";
  }
  // The two already shown are gone from the saved plan as well, so the program lists just the
  // waiting one.
  const auto listed = test::runTarvello("reminders --data-dir '" + dir.path() + "'");
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out,
            "2026-04-03T09:15:00\tLet's Play Tarvello\tActions speak louder than words.\n");
}

// Reminders and progress are kept in separate files, so a damaged reminders file costs no
// progress. The session still plans its three, the foreign bytes stay as they were, and the
// listing fails with status 1 and names the file.
TEST(Reminders, AnUnusableRemindersFileIsLeftAloneAndProgressIsKept) {
  test::TempDir dir;
  const std::string file = dir.path() + "/reminders.db";
  test::writeFile(file, "not a database at all, but somebody's bytes");
  {
    Session s(kMorning, dir.path());
    s.world->store().setInt("Coin", 1200);
    s.focus(false);
    EXPECT_EQ(s.reminders().scheduled().size(), 3u) << "kept for the session";
    EXPECT_EQ(logged(*s.world, "reminders.db cannot be used"), 1);
  }
  EXPECT_EQ(test::readFile(file), "not a database at all, but somebody's bytes");
  Log log;
  EXPECT_EQ(Store::open(dir.path() + "/progress.db", log)->getInt("Coin"), 1200);
  const auto listed = test::runTarvello("reminders --data-dir '" + dir.path() + "'");
  EXPECT_EQ(listed.exitCode, 1);
  EXPECT_NE(listed.err.find("reminders.db"), std::string::npos) << listed.err;
}

// Both scripted changes fit in the six frames. From 23:30 on 31 December the plan runs over the
// year's end, to 1, 2 and 4 January.
TEST(Reminders, ScriptedFocusChangesPlanThemInAHeadlessRun) {
  test::TempDir dir;
  const std::string script = dir.path() + "/focus.json";
  test::writeFile(script, R"([{"frame": 2, "focus": false}, {"frame": 4, "focus": true}])");
  const auto run = test::runTarvello(
      "--headless --scene Title --clock 2026-12-31T23:30:00 --frames 6"
      " --input '" +
      script + "' --data-dir '" + dir.path() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto listed = test::runTarvello("reminders --data-dir '" + dir.path() + "'");
  EXPECT_EQ(listed.out,
            "2027-01-01T23:30:00\tLet's Play Tarvello\tFortune favors the bold.\n"
            "2027-01-02T23:30:00\tLet's Play Tarvello\tA picture is worth a thousand words.\n"
            "2027-01-04T23:30:00\tLet's Play Tarvello\tActions speak louder than words.\n");
  // A text where true or false belongs ends the run with status 2, unlike the 1 given for an
  // unusable reminders file.
  test::writeFile(dir.path() + "/bad.json", R"([{"frame": 1, "focus": "yes"}])");
  const auto refused = test::runTarvello("--headless --input '" + dir.path() + "/bad.json'");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("\"focus\" expects true"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace tv
