#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

// Longer runs than this (about 190 days at 60 frames a second) are refused, not clamped.
inline constexpr long kMaxFrames = 1'000'000'000;

// The command line of `tarvello`. Kept stable: scripts and bug reports rely on it.
struct Options {
  bool headless = false;
  std::string scene = "Title";
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string inputFile;
  std::string dumpFile;
  std::string dataDir;
  std::optional<std::string> language;  // "en" or "ja"; default: the system's
  std::string clock;                    // YYYY-MM-DDTHH:MM:SS
  std::optional<unsigned> seed;
  bool offline = false;
  std::string ads;  // house ads: fill, nofill, fail:N or slow (default: settings.json)
  bool bench = false;
  bool benchFinish = false;  // with --bench: wait for the GL before the swap, timed apart
  bool verbose = false;
  std::string screenshot;
  // Window size in pixels; headless runs lay the UI out for the same screen.
  int windowWidth = 1280;
  int windowHeight = 720;

  // tarvello prefs list | get KEY | set KEY VALUE
  std::string prefsCommand;
  std::vector<std::string> prefsArgs;
  bool prefsForce = false;  // set: store a key the game does not know

  // tarvello reminders
  bool remindersCommand = false;
};

// Parses argv. Returns the exit code to leave with when the program should stop
// (help printed: 0; a bad flag or value: 2 after one line on standard error).
std::optional<int> parseOptions(int argc, char** argv, Options& out);

// Reads WIDTHxHEIGHT ("2340x1080"); nullopt unless both are whole numbers in range.
std::optional<std::pair<int, int>> parseWindowSize(std::string_view text);

}  // namespace tv
