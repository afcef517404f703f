// Every rider of the garage rides ten seconds of stick on park 1 without leaving it, falling
// through it or coming apart.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/store/Store.h"
#include "skater/GarageManager.h"

namespace tv {
namespace {

TEST(GarageRidersTest, EveryRiderRidesTenSecondsOfStickOnThePark) {
  World world;
  for (int slot = 1; slot <= 6; ++slot)
    world.store().setInt("TrickSet" + std::to_string(slot), slot);
  world.loadSceneNow("Garage");
  world.frame(1.0 / 60.0);
  GameObject* canvas = world.find("GarageCanvas");
  ASSERT_NE(canvas, nullptr);
  auto& garage = *canvas->getComponent<GarageManager>();
  ASSERT_EQ(garage.riders.size(), 14u);
  ASSERT_EQ(garage.lines.size(), garage.riders.size());
  for (size_t r = 0; r < garage.riders.size(); ++r) {
    garage.Choose(static_cast<int>(r));
    const std::string& name = garage.riders[r];
    ASSERT_NE(garage.current.get(), nullptr) << name;
    const bool onStick = name == "FreePlayerMega" || name == "FreePlayerMoto";
    ASSERT_NE(garage.trickStick.get(), nullptr);
    EXPECT_EQ(garage.trickStick.get()->activeSelf(), onStick) << name << ": the trick stick";
    float lowest = 1e9f;
    const int returns = garage.returns;
    for (int f = 0; f < 600; ++f) {
      // Five one-second pushes round a square, each held still, with a second's coast
      // after each.
      const Vec2 square[] = {{0, 0.9f}, {0.9f, 0}, {0, -0.9f}, {-0.9f, 0}, {0, 0.9f}};
      world.input().sticks["move"] = f % 120 < 60 ? square[f / 120] : Vec2(0);
      // The trick stick flicked up mid-push, and the jump button pressed, each second.
      world.input().sticks["trick"] = f % 60 >= 30 && f % 60 < 45 ? Vec2(0, 1) : Vec2(0);
      if (f % 60 == 30) world.input().keyDown("Space");
      if (f % 60 == 45) world.input().keyUp("Space");
      world.frame(1.0 / 60.0);
      GameObject* rider = garage.current.get();
      ASSERT_NE(rider, nullptr) << name << " vanished at frame " << f;
      const Vec3 p = rider->transform().position();
      ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) << name << " " << f;
      lowest = std::min(lowest, p.y);
      ASSERT_LT(std::abs(p.x) + std::abs(p.z), 400.0f) << name << " left the park at " << f;
    }
    // Only the mover that sees no walls may ride off the edge, and the garage brings it back.
    if (name == "GarageControllSkate") continue;
    EXPECT_GT(lowest, -2.0f) << name << " fell through the park";
    EXPECT_EQ(garage.returns, returns) << name;
  }
  world.input().sticks["move"] = Vec2(0);
  world.input().sticks["trick"] = Vec2(0);
  garage.Choose(-1);
  EXPECT_EQ(garage.chosen, 13) << "the list wraps round";
}

}  // namespace
}  // namespace tv
