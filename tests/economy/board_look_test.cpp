// The board bought and chosen in the edit scene is the board the park rider stands on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/BoardController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Store.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

Color deckColour(World& w, const std::string& part) {
  GameObject* g = w.find(part);
  EXPECT_NE(g, nullptr) << part;
  return g ? g->getComponent<MeshRenderer>()->material.color : Color{};
}

TEST(BoardLookTest, TheParkRiderWearsTheBoardBoughtInTheEditScene) {
  World world;
  world.store().setInt("Coin", 1000);
  world.loadSceneNow("Edit");
  test::runFrames(world, 2);
  const std::vector<Material> boards =
      world.find("BoardController")->getComponent<BoardController>()->Boards;
  ASSERT_GE(boards.size(), 3u);
  ASSERT_NE(boards[2].color, boards[0].color);
  for (const char* button : {"BoardButton", "BoardButton3", "BGetButton"}) {
    ASSERT_TRUE(world.uiScript("click", button)) << button;
    test::runFrames(world, 20);
  }
  ASSERT_EQ(world.store().getInt("Board"), 3);
  EXPECT_EQ(world.store().getInt("Coin"), 0);

  world.loadSceneNow("FreePlayOpenTest");
  test::runFrames(world, 5);
  // Deck, nose and tail take the board; the grip tape keeps its own colour.
  for (const char* part : {"Deck", "Nose", "Tail"})
    EXPECT_EQ(deckColour(world, std::string("FreePlayer(Clone)/BoardModel/") + part),
              boards[2].color)
        << part;
  EXPECT_NE(deckColour(world, "FreePlayer(Clone)/BoardModel/GripTape"), boards[2].color);

  // Never having chosen a board keeps the model's own deck.
  World fresh;
  fresh.loadSceneNow("FreePlayOpenTest");
  test::runFrames(fresh, 5);
  EXPECT_EQ(deckColour(fresh, "FreePlayer(Clone)/BoardModel/Deck"), boards[0].color);
}

}  // namespace
}  // namespace tv
