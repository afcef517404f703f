#pragma once

// The scene we compare against other engines with, built the same way on each: 300 lit
// meshes of five kinds scattered over a square, fog, a camera circling the middle, and a
// HUD of 40 translucent panels and 20 score labels, at 1280 x 720.

#include <cmath>
#include <random>
#include <string>

#include <fmt/format.h>

#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

namespace tv::bench {

inline constexpr int kMatchedWidth = 1280, kMatchedHeight = 720;
inline constexpr int kMatchedMeshes = 300, kMatchedPanels = 40, kMatchedLabels = 20;

inline WorldOptions matchedOptions() {
  WorldOptions o;
  o.contentDir = std::string(TV_TEST_DIR) + "/bench/fixtures/content";
  o.headless = false;
  return o;
}

// Unit-sized pieces, as the other engines' built-in primitives are; the prism is a ramp.
inline const char* matchedShape(int i) {
  static const char* shapes[] = {
      R"({"shape": "box", "size": [1, 1, 1]})",
      R"({"shape": "cylinder", "radius": 0.5, "height": 2})",
      R"({"shape": "capsule", "radius": 0.5, "height": 2})",
      R"({"shape": "sphere", "radius": 0.5})",
      R"({"shape": "ramp", "size": [1, 1, 1]})",
  };
  return shapes[i % 5];
}

// Loads the fixture scene (background, ambient and fog) and adds everything else.
inline void buildMatchedScene(World& world) {
  world.loadSceneNow("Matched");
  world.spawn(json::parse(R"({"name": "Main Camera", "tag": "MainCamera",
      "position": [0, 6, 30], "components": [{"type": "Camera"}]})"));
  world.spawn(json::parse(R"({"name": "Sun", "rotation": [-50, 30, 0],
      "components": [{"type": "Light"}]})"));
  std::mt19937 random(3);
  std::uniform_real_distribution<float> unit(0, 1), side(-80, 80), height(0, 4), size(0.5f, 4);
  for (int i = 0; i < kMatchedMeshes; ++i) {
    const float r = unit(random), g = unit(random), b = unit(random);
    const float x = side(random), y = height(random), z = side(random), s = size(random);
    world.spawn(json::parse(fmt::format(
        R"({{"name": "Mesh{}", "position": [{}, {}, {}], "scale": [{}, {}, {}],
             "components": [{{"type": "MeshRenderer", "mesh": {},
                              "material": {{"color": [{}, {}, {}]}}}}]}})",
        i, x, y, z, s, s, s, matchedShape(i), r, g, b)));
  }
  // The HUD in window pixels from the top left, as the other engines place it.
  json kids = json::array();
  auto topLeft = [](float x, float y, float w, float h) {
    return json{{"type", "RectTransform"}, {"anchorMin", {0, 1}},         {"anchorMax", {0, 1}},
                {"pivot", {0, 1}},         {"anchoredPosition", {x, -y}}, {"sizeDelta", {w, h}}};
  };
  for (int i = 0; i < kMatchedPanels; ++i)
    kids.push_back({{"name", fmt::format("Panel{}", i)},
                    {"components",
                     {topLeft(120.0f * (i % 10) + 20, 60.0f * (i / 10) + 500, 100, 40),
                      {{"type", "Image"}, {"color", {0.2, 0.2, 0.2, 0.5}}}}}});
  for (int i = 0; i < kMatchedLabels; ++i)
    kids.push_back({{"name", fmt::format("Label{}", i)},
                    {"components",
                     {topLeft(250.0f * (i % 5) + 20, 30.0f * (i / 5) + 20, 240, 30),
                      {{"type", "Text"},
                       {"text", fmt::format("SCORE: {}", 137 * i)},
                       {"fontSize", 20},
                       {"color", {1, 1, 1, 1}}}}}});
  world.spawn({{"name", "Hud"},
               {"components",
                {{{"type", "Canvas"}, {"referenceResolution", {kMatchedWidth, kMatchedHeight}}}}},
               {"children", kids}});
}

// Frame f's camera: on a circle of radius 30, 6 up, looking at the origin.
inline void placeMatchedCamera(World& world, long frame) {
  GameObject* camera = world.find("Main Camera");
  const float a = 0.01f * static_cast<float>(frame);
  camera->transform().setPosition({30 * std::sin(a), 6, 30 * std::cos(a)});
  camera->transform().lookAt(Vec3(0));
}

// A window of the scene's size with the scene built in it; the world goes before the
// window, while the GL context still exists.
struct MatchedStage {
  Window window{"matched scene", kMatchedWidth, kMatchedHeight};
  World world{matchedOptions()};
  RenderSystem& render = world.system<RenderSystem>();

  MatchedStage() {
    window.setVsync(false);
    world.input().screenWidth = kMatchedWidth;
    world.input().screenHeight = kMatchedHeight;
    render.attachWindow(window);
    world.system<UiSystem>();
    buildMatchedScene(world);
  }
};

}  // namespace tv::bench
