#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tv {
namespace {

constexpr int kWidth = 320, kHeight = 240;

// A rectangle in window pixels (top-left origin) as a rect transform on a scale-1 canvas.
json box(int x0, int y0, int x1, int y1) {
  return uitest::rect({0, 0}, {(x0 + x1) * 0.5, kHeight - (y0 + y1) * 0.5}, {x1 - x0, y1 - y0});
}

json image(const std::string& name, json rect, json color) {
  return {{"name", name}, {"components", {rect, {{"type", "Image"}, {"color", color}}}}};
}

struct Count {
  int white = 0, red = 0, tintedWhite = 0;
};

// The real window loop's drawing: the scene, then the UI over it, read back before the swap.
class UiDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open a window on";
    window = std::make_unique<Window>("ui draw test", kWidth, kHeight);
    window->setVsync(false);
  }
  std::unique_ptr<Window> window;
};

// Plain-colour shapes and text drawn in turn: each shape covers what came before it, a
// see-through one lets it show, and the text stays text.
TEST_F(UiDrawTest, ShapesAndTextKeepTheirOrderAndTheirBlending) {
  WorldOptions o = uitest::options();
  o.headless = false;
  World world(o);
  world.input().screenWidth = kWidth;
  world.input().screenHeight = kHeight;
  auto& render = world.system<RenderSystem>();
  render.attachWindow(*window);
  world.spawn({{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}, {"referenceResolution", {kWidth, kHeight}}}}},
               {"children",
                {image("Red", uitest::stretched(), {1, 0, 0, 1}),
                 {{"name", "Label"},
                  {"components",
                   {box(40, 80, 300, 160),
                    {{"type", "Text"},
                     {"text", "HHHHHHHHHHHH"},
                     {"fontSize", 40},
                     {"color", {1, 1, 1, 1}}}}}},
                 image("Green", box(220, 60, 300, 180), {0, 1, 0, 1}),
                 image("Blue", box(0, 0, 100, kHeight), {0, 0, 1, 0.5})}}});
  world.frame(1.0 / 60.0);
  const PngImage img = render.readPixels();
  window->swap();
  ASSERT_EQ(img.width(), kWidth);

  auto rgb = [&](int x, int y) {
    const uint8_t* p = img.pixel(x, y);
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(rgb(150, 20), (std::array<int, 3>{255, 0, 0}));
  const auto half = rgb(10, 20);
  EXPECT_NEAR(half[0], 128, 2);
  EXPECT_EQ(half[1], 0);
  EXPECT_NEAR(half[2], 128, 2);

  // The green box came after the text, so none of the text shows through it.
  int notGreen = 0;
  for (int y = 62; y < 178; ++y)
    for (int x = 222; x < 298; ++x) notGreen += rgb(x, y) != std::array<int, 3>{0, 255, 0};
  EXPECT_EQ(notGreen, 0);

  Count c;
  for (int y = 80; y < 160; ++y)
    for (int x = 40; x < 220; ++x) {
      const auto p = rgb(x, y);
      if (x >= 100) {
        c.white += p[0] > 200 && p[1] > 200 && p[2] > 200;
        c.red += p == std::array<int, 3>{255, 0, 0};
      } else {
        // White text under the half-clear blue that came after it.
        c.tintedWhite += std::abs(p[0] - 128) <= 3 && std::abs(p[1] - 128) <= 3 && p[2] > 250;
      }
    }
  EXPECT_GT(c.white, 100) << "the text shows over the red";
  EXPECT_GT(c.red, 1000) << "between the letters the red shows: the text is not a solid box";
  EXPECT_GT(c.tintedWhite, 20) << "the blue is blended over the text";
}

}  // namespace
}  // namespace tv
