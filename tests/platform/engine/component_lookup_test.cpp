#include <gtest/gtest.h>

#include "platform/engine/Registry.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

// A side base that is not a component, as PointerHandler is for the UI's controls.
class LookupTappable {
 public:
  virtual ~LookupTappable() = default;
  int taps = 0;
};

class LookupShape : public Component {};
class LookupRound : public LookupShape {};
class LookupButton : public LookupShape, public LookupTappable {};
class LookupPlain : public Component {};
TV_COMPONENT(LookupShape) {}
TV_COMPONENT(LookupRound) {}
TV_COMPONENT(LookupButton) {}
TV_COMPONENT(LookupPlain) {}

// Look-ups by class are remembered per pair of classes: the answer for one class must
// never leak to another that shares a base, and asking twice must give the same object
// as asking once (a side base sits at another address than the component).
TEST(ComponentLookupTest, EachClassGetsItsOwnAnswerAndSideBasesTheirOwnAddress) {
  World world(test::fixtureOptions());
  GameObject& a = world.createObject("A");
  LookupPlain& plain = a.addComponent<LookupPlain>();
  LookupRound& round = a.addComponent<LookupRound>();
  GameObject& b = world.createObject("B");
  LookupButton& button = b.addComponent<LookupButton>();

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first ask" : "remembered");
    EXPECT_EQ(a.getComponent<LookupShape>(), static_cast<LookupShape*>(&round));
    EXPECT_EQ(a.getComponent<LookupRound>(), &round);
    EXPECT_EQ(a.getComponent<LookupPlain>(), &plain);
    EXPECT_EQ(a.getComponent<LookupButton>(), nullptr);
    EXPECT_EQ(a.getComponent<LookupTappable>(), nullptr);
    EXPECT_EQ(a.getComponent<Component>(), static_cast<Component*>(&plain));
    EXPECT_EQ(b.getComponent<LookupShape>(), static_cast<LookupShape*>(&button));
    EXPECT_EQ(b.getComponent<LookupRound>(), nullptr);
    EXPECT_EQ(b.getComponent<LookupTappable>(), static_cast<LookupTappable*>(&button));
    EXPECT_EQ(a.getComponents<LookupShape>().size(), 1u);
    EXPECT_EQ(a.getComponents<Component>().size(), 2u);
  }
}

}  // namespace
}  // namespace tv
