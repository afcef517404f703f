#include "app/Options.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include "platform/engine/Device.h"

namespace tv {

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
  CLI::App app{"Tarvello: a 3D skateboarding game", "tarvello"};
  app.add_flag("--headless", out.headless, "run without window, GL or audio device");
  app.add_option("--scene", out.scene, "start in this scene instead of Title");
  auto* frames = app.add_option("--frames", out.frames, "stop after N frames")
                     ->check(CLI::PositiveNumber);
  auto* seconds = app.add_option("--seconds", out.seconds, "stop after S seconds of game time")
                      ->check(CLI::PositiveNumber);
  frames->excludes(seconds);
  app.add_option("--input", out.inputFile, "JSON script of input events by frame");
  app.add_option("--dump", out.dumpFile, "write the end state as JSON to FILE");
  app.add_option("--data-dir", out.dataDir, "where saved progress lives");
  app.add_option("--lang", out.language, "device language")->check(CLI::IsMember({"en", "ja"}));
  app.add_option("--clock", out.clock, "local date and time at start, YYYY-MM-DDTHH:MM:SS")
      ->check([](const std::string& s) {
        return Device::parse(s) ? std::string() : "not a date and time YYYY-MM-DDTHH:MM:SS: " + s;
      });
  app.add_option("--seed", out.seed, "seed of the random source");
  app.add_flag("--offline", out.offline, "no internet reachability");
  app.add_flag("--bench", out.bench, "print the cost of each phase of the frame");
  app.add_flag("--verbose", out.verbose, "echo the debug log");
  app.add_option("--screenshot", out.screenshot, "write a PNG of the last frame (window mode)");

  auto* prefs = app.add_subcommand("prefs", "read or change saved progress");
  prefs->add_option("command", out.prefsCommand, "list, get KEY or set KEY VALUE")
      ->required()
      ->check(CLI::IsMember({"list", "get", "set"}));
  prefs->add_option("args", out.prefsArgs, "KEY [VALUE]");
  prefs->add_option("--data-dir", out.dataDir, "where saved progress lives");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "tarvello: %s\n", e.what());
    return 2;
  }
  if (!out.prefsCommand.empty()) {
    const size_t want = out.prefsCommand == "list" ? 0 : out.prefsCommand == "get" ? 1 : 2;
    if (out.prefsArgs.size() != want) {
      std::fprintf(stderr, "tarvello: prefs %s takes %zu argument%s\n", out.prefsCommand.c_str(),
                   want, want == 1 ? "" : "s");
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace tv
