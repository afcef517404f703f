/*
 * Checks the triangles that Image::shape makes for filled and rounded rectangles by measuring them
 * instead of comparing vertices: the total area tells how much shows, and point tests tell which
 * part. The way a shape is cut into triangles can therefore change without breaking these tests.
 * One further test goes through a spawned Image to check how its fill amount is clamped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tv {
namespace {

// Adds half the absolute cross product of two edges per triangle, so winding does not matter, but
// overlapping triangles count twice. (0,0), (200,0), (200,100) gives 200 * 100 / 2 = 10000.
float area(const std::vector<Vec2>& tris) {
  float a = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
    a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

struct FillCase {
  FillMethod method;
  int origin;
  float amount;
  float covered;  // fraction of the rectangle
  Vec2 inside;    // a point that shows
  Vec2 outside;   // a point that does not (or the same as inside when all shows)
};

// A point is outside a triangle when it lies to the left of one edge and to the right of another,
// which holds for either winding. A zero counts as neither side, so points on an edge are covered.
bool covers(const std::vector<Vec2>& tris, Vec2 p) {
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    auto side = [](Vec2 a, Vec2 b, Vec2 q) {
      return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    const float d1 = side(tris[i], tris[i + 1], p), d2 = side(tris[i + 1], tris[i + 2], p),
                d3 = side(tris[i + 2], tris[i], p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

// A 200 x 100 rectangle from (0, 0), y up.
TEST_P(ImageFillTest, FillShowsItsFractionFromItsOrigin) {
  const FillCase c = GetParam();
  std::vector<Vec2> tris;
  Image::shape({{0, 0}, {200, 100}}, c.method, c.origin, true, c.amount, 0, tris);
  EXPECT_NEAR(area(tris), c.covered * 200 * 100, 1.0f);
  // A fill of nothing has no inside point and a full one no outside point; those rows leave the
  // point empty and its check is skipped.
  if (c.covered > 0) {
    EXPECT_TRUE(covers(tris, c.inside));
  }
  if (c.covered < 1) {
    EXPECT_FALSE(covers(tris, c.outside));
  }
}

// The points sit one unit either side of the fill's edge: 0.3 of 200 ends at x = 60 from the left,
// or at 140 from the right with origin 1. Amounts of 1.6 and -0.5 act as 1 and 0, and None ignores
// the amount.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(FillCase{FillMethod::None, 0, 0.2f, 1, {199, 99}, {}},
                      FillCase{FillMethod::Horizontal, 0, 0.3f, 0.3f, {59, 50}, {61, 50}},
                      FillCase{FillMethod::Horizontal, 1, 0.3f, 0.3f, {141, 50}, {139, 50}},
                      FillCase{FillMethod::Vertical, 0, 0.75f, 0.75f, {100, 74}, {100, 76}},
                      FillCase{FillMethod::Vertical, 1, 0.75f, 0.75f, {100, 26}, {100, 24}},
                      FillCase{FillMethod::Horizontal, 0, 1.6f, 1, {199, 50}, {}},
                      FillCase{FillMethod::Horizontal, 0, -0.5f, 0, {}, {1, 50}},
                      // Radial from the top, clockwise: a quarter is the top-right quadrant.
                      FillCase{FillMethod::Radial360, 2, 0.25f, 0.25f, {150, 75}, {50, 75}},
                      FillCase{FillMethod::Radial360, 2, 0.5f, 0.5f, {150, 25}, {50, 25}},
                      FillCase{FillMethod::Radial360, 0, 0.75f, 0.75f, {50, 75}, {150, 25}},
                      FillCase{FillMethod::Radial360, 1, 1.0f, 1, {1, 1}, {}}));

TEST(ImageTest, FillAmountClampsSoADrainedBarRefillsFromEmpty) {
  World world(uitest::options());
  GameObject& o = world.spawn(
      {{"name", "Bar"},
       {"components", {{{"type", "Image"}, {"fillMethod", "Horizontal"}, {"fillAmount", 3}}}}});
  auto* bar = o.getComponent<Image>();
  EXPECT_EQ(bar->fillAmount(), 1) << "a content value out of range is clamped too";
  bar->setFillAmount(bar->fillAmount() - 1.5f);
  EXPECT_EQ(bar->fillAmount(), 0);
  // The stored value is the clamped 0, not 1 - 1.5 = -0.5, so adding 0.25 shows at once.
  bar->setFillAmount(bar->fillAmount() + 0.25f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
}

TEST(ImageTest, RoundedCornersCutTheCornersAndAFillClipsTheRoundedShape) {
  std::vector<Vec2> tris;
  Image::shape({{0, 0}, {200, 100}}, FillMethod::None, 0, true, 1, 20, tris);
  // Each corner square of 20 x 20 keeps a quarter disc and loses 400 * (1 - pi/4), about 86, so
  // the four lose about 343. The tolerance below leaves room for arcs made of straight pieces.
  const float cut = 4 * 20 * 20 * (1 - std::numbers::pi_v<float> / 4);
  EXPECT_NEAR(area(tris), 200 * 100 - cut, 20.0f);
  // (1, 1) is about 26.9 from the corner's arc centre at (20, 20), beyond the radius of 20.
  EXPECT_FALSE(covers(tris, {1, 1}));
  tris.clear();
  Image::shape({{0, 0}, {200, 100}}, FillMethod::Horizontal, 0, true, 0.5f, 20, tris);
  // The left half holds two of the four cut corners, so it is exactly half of the rounded area,
  // about 9828.
  EXPECT_NEAR(area(tris), (200 * 100 - cut) / 2, 20.0f);
}

}  // namespace
}  // namespace tv
