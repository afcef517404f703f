#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv::playtest {

using json = nlohmann::json;

// `want` appears in `got` in this order, other entries between allowed.
inline bool inOrder(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  size_t i = 0;
  for (const auto& g : got)
    if (i < want.size() && g == want[i]) ++i;
  return i == want.size();
}

struct Played {
  json dump;
  std::vector<std::pair<std::string, long>> loads;  // scene, frame

  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (const auto& [s, f] : loads) out.push_back(s);
    return out;
  }
  // "BGMManager#21 play" for every cue.
  std::vector<std::string> cues() const {
    std::vector<std::string> out;
    for (const auto& c : dump["sounds"])
      out.push_back(c["source"].get<std::string>() + " " + c["action"].get<std::string>());
    return out;
  }
  // Whether a looping source of the sound controller plays at the end, from its cues.
  bool playing(int source) const {
    const std::string name = "BGMManager#" + std::to_string(source);
    std::string state = "stopped";
    for (const auto& c : dump["sounds"]) {
      if (c["source"] != name) continue;
      const std::string a = c["action"];
      if (a == "play")
        state = "playing";
      else if (a == "stop")
        state = "stopped";
      else if (a == "pause" && state == "playing")
        state = "paused";
      else if (a == "resume" && state == "paused")
        state = "playing";
    }
    return state == "playing";
  }
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& e : dump["analytics"]) out.push_back(e["name"]);
    return out;
  }
  // The text of every Text on screen at the end, by object name (the last one wins).
  std::map<std::string, std::string> texts() const {
    std::map<std::string, std::string> out;
    for (const auto& o : dump["objects"])
      for (const auto& c : o["components"])
        if (o["activeInHierarchy"] == true && c["type"] == "Text")
          out[o["name"]] = c["fields"]["text"];
    return out;
  }
};

// The real program, headless, on `script` for `frames` frames, with saved keys set first
// ("Tuto 1"); each load of a scene is read back from the log.
inline Played play(const std::string& script, const std::string& flags,
                   const std::vector<std::string>& prefs = {"Tuto 1"}, int frames = 260) {
  test::TempDir dir;
  const std::string data = " --data-dir '" + dir.path() + "'";
  for (const std::string& p : prefs)
    EXPECT_EQ(test::runTarvello("prefs set " + p + data).exitCode, 0) << p;
  test::writeFile(dir.path() + "/script.json", script);
  const std::string dumpFile = dir.path() + "/dump.json";
  const auto r = test::runTarvello("--headless --frames " + std::to_string(frames) + " --input '" +
                                   dir.path() + "/script.json' --dump '" + dumpFile + "'" + data +
                                   " " + flags);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  Played run;
  run.dump = json::parse(test::readFile(dumpFile));
  for (const auto& l : run.dump["log"]) {
    const std::string t = l["text"];
    if (t.rfind("scene '", 0) == 0 && t.size() > 8 && t.substr(t.size() - 8) == "' loaded")
      run.loads.emplace_back(t.substr(7, t.size() - 15), l["frame"].get<long>());
  }
  return run;
}

}  // namespace tv::playtest
