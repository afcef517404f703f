/*
 * Runs the shipped content in a real World and checks what comes out of it. Each scene and
 * template found on disk must run without logged errors; the rider templates must hold the models,
 * joints and wheels that the tests look up; and the Skater and Board animator controllers must
 * change state as flags are set. The tests build a World, step it with test::runFrames and only
 * then read the result, since a flag or pose shows its effect after a frame. Times are counted at
 * 60 frames a second. The animator tests share kTricks, which ties each isTrick number to its
 * state name.
 */
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "skater/ControllLast.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// One test parameter: kind is the directory the file lies in, which later decides how it is
// loaded, and name is the file name without its extension.
struct Doc {
  std::string kind, name;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Doc's own namespace;
// without it a failing parameter prints as raw bytes.
void PrintTo(const Doc& d, std::ostream* os) {
  *os << d.kind << "/" << d.name;
}

// Every scene and template the game ships, found on disk so that a new one is tested too.
std::vector<Doc> shippedDocs() {
  std::vector<Doc> out;
  for (const char* kind : {"scenes", "templates"}) {
    const fs::path dir = fs::path(TV_CONTENT_DIR) / kind;
    // directory_iterator throws on a missing directory, which here would happen while the tests
    // are being registered, so a kind without a directory adds no cases instead.
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".json") out.push_back({kind, e.path().stem().string()});
  }
  // Directory order is unspecified; sorting keeps the order of the cases the same from machine to
  // machine.
  std::sort(out.begin(), out.end(),
            [](const Doc& a, const Doc& b) { return a.kind + a.name < b.kind + b.name; });
  return out;
}

// Returns the texts and not a count, so that comparing with an empty list prints the very messages
// that broke a test. Lines of other levels are ignored.
std::vector<std::string> errorLines(World& w) {
  std::vector<std::string> out;
  for (const auto& l : w.log().lines())
    if (l.level == Log::Level::Error) out.push_back(l.text);
  return out;
}

class ShippedContentTest : public testing::TestWithParam<Doc> {};

TEST_P(ShippedContentTest, LoadsAndRunsTwoSecondsWithoutErrors) {
  const Doc& doc = GetParam();
  World w;
  if (doc.kind == "scenes")
    w.loadSceneNow(doc.name);
  else
    w.instantiate(doc.name);
  test::runFrames(w, 120);
  EXPECT_EQ(errorLines(w), std::vector<std::string>{});
}

// The suffix must be unique and made of letters, digits and underscores, so a content file with a
// dash or space in its name breaks the registration. The kind in front keeps a scene and a
// template of the same name apart: scenes/Home.json would give scenes_Home.
INSTANTIATE_TEST_SUITE_P(Content, ShippedContentTest, testing::ValuesIn(shippedDocs()),
                         [](const testing::TestParamInfo<Doc>& i) {
                           return i.param.kind + "_" + i.param.name;
                         });

// Indexed by isTrick - 1, so the order matters: isTrick 1 is Olie, 2 is KickFlip and 8 is
// SuperDude. Both animator tests rely on it.
const std::vector<std::string> kTricks = {"Olie",   "KickFlip",    "NoseGrab",  "PopShove",
                                          "Stiffy", "ForwardFlip", "MelonGrab", "SuperDude"};

// Collects root and its descendants that carry the tag, using a stack instead of recursion. The
// last child pushed is visited first, so the result is not in sibling order and callers must not
// depend on it.
std::vector<GameObject*> tagged(GameObject& root, const std::string& tag) {
  std::vector<GameObject*> out;
  std::vector<GameObject*> todo{&root};
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    if (o->compareTag(tag)) out.push_back(o);
    for (GameObject* c : o->transform().children()) todo.push_back(c);
  }
  return out;
}

TEST(RiderTemplateTest, EveryRiderCarriesFifteenJointedSkatersAndItsWheels) {
  World w;
  for (const char* name : {"FreePlayer", "FreePlayerS", "FreePlayerCC"}) {
    SCOPED_TRACE(name);
    GameObject& rider = w.instantiate(name);
    EXPECT_EQ(rider.name(), std::string(name) + "(Clone)");
    EXPECT_EQ(rider.tag(), "Player");
    for (int n = 1; n <= 15; ++n) {
      SCOPED_TRACE(n);
      GameObject* model = rider.transform().find("ShortPants" + std::to_string(n));
      ASSERT_NE(model, nullptr);
      ASSERT_NE(model->getComponent<Animator>(), nullptr);
      EXPECT_EQ(model->getComponent<Animator>()->controller, "Skater");
      EXPECT_TRUE(model->transform().find("Hips/Spine/Chest/Neck/Head/face"));
      const auto rag = tagged(*model, "rag");
      ASSERT_GE(rag.size(), 10u);
      int roots = 0;
      for (GameObject* bone : rag) {
        SCOPED_TRACE(bone->name());
        auto* body = bone->getComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(bone->getComponent<CapsuleCollider>());
        auto* joint = bone->getComponent<CharacterJoint>();
        if (!joint) {
          ++roots;  // the hips: jointed to nothing, the rest hang from them
          continue;
        }
        GameObject* to = joint->connectedBody.get();
        ASSERT_NE(to, nullptr);
        EXPECT_TRUE(to->compareTag("rag"));
        // Together with the single unjointed root counted below, this makes the joints follow the
        // skeleton upwards: no bone hangs from a sibling or from one of its own children.
        EXPECT_TRUE(bone->transform().isChildOf(*to)) << "jointed to a bone above it";
      }
      EXPECT_EQ(roots, 1);
    }
    // The controller shows and hides the wheels by these names and poses each axle's first
    // child as the wheel it turns.
    auto* c = rider.getComponent<ControllLast>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->axleInfos.size(), 2u);
    std::vector<std::string> wheels;
    for (const AxleInfo& a : c->axleInfos)
      for (WheelCollider* wc : {a.leftWheel.get(), a.rightWheel.get()}) {
        ASSERT_NE(wc, nullptr);
        wheels.push_back(wc->transform().child(0)->name());
      }
    // Which axle comes first is not part of the check, so the names are sorted to compare with a
    // fixed list.
    std::sort(wheels.begin(), wheels.end());
    EXPECT_EQ(wheels, (std::vector<std::string>{"BL", "BR", "FL", "FR"}));
    w.destroy(rider);
    test::runFrames(w, 1);
  }
}

TEST(RiderTemplateTest, ReleasedRagdollFallsLooseButStaysJointed) {
  World w;
  // The box is 1 thick and centred at y = -0.5, so its top lies at y = 0, just under the rider
  // placed at 0.1.
  w.spawn({{"name", "Floor"},
           {"position", {0, -0.5, 0}},
           {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}}});
  GameObject& rider = w.instantiate("FreePlayer", Vec3(0, 0.1, 0), math::identity());
  // Half a second to settle, so that the joints and head height are measured on a standing rider.
  test::runFrames(w, 30);
  auto* c = rider.getComponent<ControllLast>();
  GameObject* model = c->Character.get();
  ASSERT_NE(model, nullptr);
  struct Link {
    GameObject *bone, *to;
    Vec3 anchor;  // the bone's joint in its parent bone's frame
  };
  // The hips have no joint and so give no link. Each anchor is stored in the parent bone's frame,
  // so it moves and turns with that bone during the fall and only a real separation changes it.
  std::vector<Link> links;
  for (GameObject* bone : tagged(*model, "rag"))
    if (auto* j = bone->getComponent<CharacterJoint>())
      links.push_back({bone, j->connectedBody.get(),
                       j->connectedBody.get()->transform().inverseTransformPoint(
                           bone->transform().position())});
  GameObject* head = model->transform().find("Hips/Spine/Chest/Neck/Head");
  const float headBefore = head->transform().position().y;

  // As a fall does: the bones let go and the animator stops posing them.
  c->SetKinematic(false, true);
  c->animCon->setEnabled(false);
  test::runFrames(w, 120);
  EXPECT_LT(head->transform().position().y, headBefore - 0.5f) << "the skater crumples";
  for (const Link& l : links) {
    const Vec3 now = l.to->transform().inverseTransformPoint(l.bone->transform().position());
    // A bone may swing freely about its joint, but its origin may end no more than 0.06 from where
    // it sat in the parent's frame.
    EXPECT_LT(glm::length(now - l.anchor), 0.06f) << l.bone->name() << " tore off";
  }
}

// The grabs put a hand on the deck: the poses are solved for the engine's own axes and
// rotation order, so this is where a wrong convention in the generator would show.
TEST(RiderTemplateTest, GrabsPutAHandOnTheBoard) {
  struct Grab {
    std::string trick;
    float at;  // normalised time within the hold of the grab
    std::vector<std::string> hands;
  };
  const std::vector<Grab> grabs = {{"NoseGrab", 0.55f, {"Left"}},
                                   {"MelonGrab", 0.55f, {"Left"}},
                                   {"SuperDude", 0.5f, {"Left", "Right"}}};
  for (const Grab& g : grabs) {
    SCOPED_TRACE(g.trick);
    World w;  // no ground: the rider falls, so nothing lands it out of the trick
    GameObject& rider = w.instantiate("FreePlayer", Vec3(0, 50, 0), math::identity());
    test::runFrames(w, 2);
    Animator* a = rider.getComponent<ControllLast>()->animCon.get();
    ASSERT_NE(a, nullptr);
    a->Play(g.trick, 0, g.at);
    // Speed 0 freezes the pose at g.at; otherwise the frames run next would carry the animation
    // past the moment being measured.
    a->SetSpeed(0);
    test::runFrames(w, 2);
    ASSERT_EQ(a->currentStateName(), g.trick);
    const Transform& deck = rider.transform().find("BoardModel/Deck")->transform();
    for (const std::string& side : g.hands) {
      const GameObject* hand = a->gameObject().transform().find(
          "Hips/Spine/Chest/" + side + "Arm/" + side + "ForeArm/" + side + "Hand");
      ASSERT_NE(hand, nullptr);
      // The middle of the palm, in the deck's frame.
      const Vec3 palm =
          deck.inverseTransformPoint(hand->transform().transformPoint(Vec3(0, -0.045f, 0)));
      // The four bounds form a box round the deck in its own frame, so the rider's fall and tilt
      // do not matter. A palm at (0.1, 0.02, 0.3) passes, while one at y = 0.15 hovers too high.
      EXPECT_LT(std::abs(palm.x), 0.16f) << side;
      EXPECT_LT(std::abs(palm.z), 0.5f) << side;
      EXPECT_GT(palm.y, -0.04f) << side << " hand through the deck";
      EXPECT_LT(palm.y, 0.12f) << side << " hand above the deck";
    }
  }
}

// A bare object with only the Skater animator and no rider controller, so the tests set the flags
// themselves and nothing else changes them. SetUp runs one frame to let the animator enter its
// first state. skater and a point into w and are valid only as long as it lives.
class SkaterAnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    skater = &w.spawn(
        {{"name", "Skater"}, {"components", {{{"type", "Animator"}, {"controller", "Skater"}}}}});
    a = skater->getComponent<Animator>();
    test::runFrames(w, 1);
  }
  // Seconds of frames.
  void run(float seconds) { test::runFrames(w, static_cast<int>(seconds * 60 + 0.5f)); }
  World w;
  GameObject* skater = nullptr;
  Animator* a = nullptr;
};

// State and clip names differ in places (the Push state plays pushxx), so both are checked there.
// Each flag is cleared in the same step that raises the next, so the states are also tested
// without a return to riding between them.
TEST_F(SkaterAnimatorTest, RidesPushesAndRollsByTheControllersFlags) {
  EXPECT_EQ(a->currentStateName(), "skateboardingx");
  a->SetBool("isPush", true);
  run(0.1f);
  EXPECT_EQ(a->currentStateName(), "Push");
  EXPECT_EQ(a->currentClipName(), "pushxx");
  a->SetBool("isPush", false);
  a->SetBool("isRight", true);
  run(0.5f);
  EXPECT_EQ(a->currentClipName(), "flip_trickX");
  a->SetBool("isRight", false);
  a->SetBool("isGrind", true);
  run(0.5f);
  EXPECT_EQ(a->currentClipName(), "grindX");
  a->SetBool("isGrind", false);
  run(0.5f);
  EXPECT_EQ(a->currentClipName(), "skateboardingx");
}

// The base fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TrickAnimatorTest : public SkaterAnimatorTest, public testing::WithParamInterface<int> {};

// Each trick from the charge: a clean one floats on and lands back to riding; one that
// touches down halfway bails.
TEST_P(TrickAnimatorTest, SpringsFromTheChargeAndLandsOrBails) {
  const int n = GetParam();
  const std::string& trick = kTricks[n - 1];
  a->SetBool("isOlie", true);
  run(0.2f);
  ASSERT_EQ(a->currentClipName(), "Charge");
  a->SetBool("isOlie", false);
  a->SetInteger("isTrick", n);
  // Exactly one frame: 1/60 * 60 + 0.5 is 1.5, cut to 1. The trick number is a pulse, and the
  // state has to leave the charge within that frame.
  run(1 / 60.0f);
  a->SetInteger("isTrick", 0);
  ASSERT_EQ(a->currentClipName(), trick);
  const float length = a->currentStateLength();
  EXPECT_GE(length, 0.6f);
  EXPECT_LE(length, 0.9f);
  // Still rising from the ground: the landing flags of the take-off do not bail it.
  a->SetBool("isLand", true);
  a->SetBool("isFall", true);
  run(0.1f);
  EXPECT_EQ(a->currentClipName(), trick);
  // isFall stays set on purpose: without isLand it must not bail a trick in the air. With 0.1 s
  // already played, another full length surely passes the trick's end.
  a->SetBool("isLand", false);
  run(length);
  EXPECT_EQ(a->currentStateName(), "Air") << "a finished trick floats until touch-down";
  // Cleared before isLand is raised, because the two together mean a bail, as the second half
  // shows.
  a->SetBool("isFall", false);
  a->SetBool("isLand", true);
  run(0.2f);
  EXPECT_EQ(a->currentClipName(), "skateboardingx");

  // The same trick landed halfway through.
  a->SetBool("isLand", false);
  a->SetBool("isOlie", true);
  run(0.2f);
  a->SetBool("isOlie", false);
  a->SetInteger("isTrick", n);
  run(1 / 60.0f);
  a->SetInteger("isTrick", 0);
  // Far enough in that the take-off grace tested above is over: a trick of 0.6 s is touched down
  // after about 0.3 s.
  run(length * 0.5f);
  a->SetBool("isFall", true);
  a->SetBool("isLand", true);
  run(0.1f);
  EXPECT_EQ(a->currentClipName(), "Fall");
  a->SetBool("isFall", false);
  // isLand is still set here, so clearing isFall alone has to bring the skater back to riding.
  run(1.0f);
  EXPECT_EQ(a->currentClipName(), "skateboardingx");
}

// Range leaves out its end, so this gives 1 to 8, one for each entry of kTricks.
INSTANTIATE_TEST_SUITE_P(Tricks, TrickAnimatorTest, testing::Range(1, 9),
                         [](const testing::TestParamInfo<int>& i) { return kTricks[i.param - 1]; });

TEST(BoardAnimatorTest, FlipsAndSpinsTheDeckOnlyForItsTricks) {
  World w;
  GameObject& board = w.spawn({{"name", "Board"},
                               {"components", {{{"type", "Animator"}, {"controller", "Board"}}}},
                               {"children", {{{"name", "BoardModel"}}}}});
  auto* a = board.getComponent<Animator>();
  const Transform& deck = board.transform().find("BoardModel")->transform();
  test::runFrames(w, 1);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(kTricks[n - 1]);
    a->SetInteger("isTrick", n);
    test::runFrames(w, 18);  // 0.3 s: halfway through a turn of the deck
    const bool turns = n == 2 || n == 4 || n == 6;
    EXPECT_EQ(a->currentStateName(), turns ? kTricks[n - 1] : "Still");
    // Two axes are summed because one can miss a turn: a spin about up leaves up where it was, and
    // a roll about forward leaves forward. A half spin about up gives 0 + 180, well over 60.
    const float turned = math::angle(deck.localRotation() * kUp, kUp) +
                         math::angle(deck.localRotation() * kForward, kForward);
    if (turns)
      EXPECT_GT(turned, 60.0f);
    else
      EXPECT_LT(turned, 1.0f);
    a->SetInteger("isTrick", 0);
    // With the 18 frames above this is 0.5 s from the start of the trick, by which time the deck
    // must be Still again, as the next number starts from there.
    test::runFrames(w, 12);
    EXPECT_EQ(a->currentStateName(), "Still");
  }
}

}  // namespace
}  // namespace tv
