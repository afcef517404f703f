/*
 * Describes the command line to CLI11, which writes the parsed values straight into the caller's
 * Options. Validators judge single values while parsing, and a refusal surfaces as a ParseError.
 * What depends on several values, such as the argument count of prefs, is checked after the parse.
 * An empty result from parseOptions tells the caller to go on.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <tuple>

#include <CLI/CLI.hpp>

#include "app/Version.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/services/AdSettings.h"

namespace tv {

namespace {

// Counts are read whole and in range: a wrapped or silently clamped count runs for ever.
CLI::Validator wholeNumber(long long low, long long high) {
  return CLI::Validator(
      [low, high](std::string& s) -> std::string {
        long long v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars stops at the first character it cannot use, so end must be the end of the
        // text: "10x" is refused, and so are an empty text, " 10" and "+10". A number too large
        // for long long sets ec.
        if (ec != std::errc() || end != s.data() + s.size() || v < low || v > high)
          return fmt::format("expected a whole number from {} to {}, not '{}'", low, high, s);
        // An empty message is how a CLI11 validator accepts a value.
        return {};
      },
      "INT");
}

CLI::Validator secondsOfPlay() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        // A billion frames at 60 a second, about 16,666,667 seconds.
        constexpr double kMax = static_cast<double>(kMaxFrames) / 60.0;
        double v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The range is written as a negated test so that "nan", which from_chars accepts, fails it
        // too: every comparison with NaN is false.
        if (ec != std::errc() || end != s.data() + s.size() || !(v > 0 && v <= kMax))
          return fmt::format("expected a number of seconds above 0 and up to {:.0f}, not '{}'",
                             kMax, s);
        return {};
      },
      "SECONDS");
}

CLI::Validator notEmpty() {
  // The text options start out empty, so an empty value could not be told from an option left out.
  // An empty --data-dir, for instance, would silently mean the default folder.
  return CLI::Validator(
      [](std::string& s) -> std::string { return s.empty() ? "expected a value, not ''" : ""; },
      "TEXT");
}

}  // namespace

std::optional<std::pair<int, int>> parseWindowSize(std::string_view text) {
  // Small enough that every panel still fits, large enough for any screen.
  constexpr int kMinSide = 160, kMaxSide = 8192;
  // Splits at the first x. In "1024x768x2" the second part is "768x2", which is not a whole
  // number, so the text is refused.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto side = [](std::string_view part) -> std::optional<int> {
    int v = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // Both sides have to be digits to the end and within the limits: "2340x1080" gives the pair
    // 2340 and 1080, while "100x768" fails on its width.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || v < kMinSide ||
        v > kMaxSide)
      return std::nullopt;
    return v;
  };
  const auto w = side(text.substr(0, x)), h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
  CLI::App app{"Tarvello: a 3D skateboarding game", "tarvello"};
  app.add_flag("--headless", out.headless, "run without window, GL or audio device");
  app.add_option("--scene", out.scene, "start in this scene instead of Title");
  auto* frames = app.add_option("--frames", out.frames, "stop after N frames")
                     ->check(wholeNumber(1, kMaxFrames));
  auto* seconds = app.add_option("--seconds", out.seconds, "stop after S seconds of game time")
                      ->check(secondsOfPlay());
  // Only one of the two ways to end a run may be given; both together are a parse error.
  frames->excludes(seconds);
  app.add_option("--input", out.inputFile, "JSON script of input events by frame")
      ->check(notEmpty());
  app.add_option("--dump", out.dumpFile, "write the end state as JSON to FILE")->check(notEmpty());
  app.add_option("--data-dir", out.dataDir, "where saved progress lives")->check(notEmpty());
  app.add_option("--lang", out.language, "device language")->check(CLI::IsMember({"en", "ja"}));
  app.add_option("--clock", out.clock, "local date and time at start, YYYY-MM-DDTHH:MM:SS")
      ->check([](const std::string& s) {
        return Device::parse(s) ? std::string() : "not a date and time YYYY-MM-DDTHH:MM:SS: " + s;
      });
  app.add_option("--seed", out.seed, "seed of the random source")
      ->check(wholeNumber(0, UINT32_MAX));
  app.add_flag("--offline", out.offline, "no internet reachability");
  // The mode is tried on a temporary AdSettings just to get its error text; no text means the mode
  // is accepted.
  app.add_option("--ads", out.ads, "house ads: fill, nofill, fail:N or slow")
      ->check([](const std::string& s) { return AdSettings().setMode(s).value_or(""); });
  app.add_flag("--bench", out.bench, "print the cost of each phase of the frame");
  app.add_flag("--bench-finish", out.benchFinish,
               "--bench, and in a window wait for the GL to finish before the swap, so that "
               "its drawing is counted as a phase of its own");
  app.add_flag("--verbose", out.verbose, "echo the debug log");
  app.add_option("--screenshot", out.screenshot, "write a PNG of the last frame (window mode)")
      ->check(notEmpty());
  // CLI11 keeps a reference to this string, so it must live until the parse is done.
  std::string windowSize;
  app.add_option("--window", windowSize, "window size in pixels, e.g. 2340x1080 or 1024x768")
      ->type_name("WIDTHxHEIGHT")
      ->check(CLI::Validator(
          [](std::string& s) -> std::string {
            return parseWindowSize(s)
                       ? ""
                       : "expected WIDTHxHEIGHT, each from 160 to 8192, not '" + s + "'";
          },
          ""));
  // A plain flag looked at after the parse, so a bad option on the same line still ends with code
  // 2.
  bool version = false;
  app.add_flag("--version", version, "print the version and stop");

  auto* prefs = app.add_subcommand("prefs", "read or change saved progress");
  prefs->add_option("command", out.prefsCommand, "list, get KEY or set KEY VALUE")
      ->required()
      ->check(CLI::IsMember({"list", "get", "set"}));
  // How many arguments are right depends on the command, so the count is checked after the parse.
  prefs->add_option("args", out.prefsArgs, "KEY [VALUE]");
  prefs->add_flag("--force", out.prefsForce, "set: store a key the game does not know");
  // Writes the same field as the main option, so the folder can be named before or after the
  // subcommand.
  prefs->add_option("--data-dir", out.dataDir, "where saved progress lives")->check(notEmpty());

  auto* reminders = app.add_subcommand("reminders", "list the scheduled return reminders");
  reminders->add_option("--data-dir", out.dataDir, "where saved progress lives")->check(notEmpty());

  app.footer(
      "Subcommands in full:\n"
      "  tarvello prefs list | get KEY | set [--force] KEY VALUE [--data-dir DIR]\n"
      "  tarvello reminders [--data-dir DIR]\n"
      "TARVELLO_CONTENT_DIR names another content folder than the installed one.");
  // CallForHelp is itself a kind of ParseError, so it has to be caught first; otherwise asking for
  // help would end as an error with code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    // A value typed with a newline or terminal escapes is shown, not obeyed.
    std::fprintf(stderr, "tarvello: %s\n", Log::printable(e.what()).c_str());
    return 2;
  }
  if (version) {
    std::printf("%s\n", versionLine().c_str());
    return 0;
  }
  // The finish variant implies the plain one, so later code can test bench alone.
  out.bench = out.bench || out.benchFinish;
  // Without --window the string is empty and does not parse, which leaves the default 1280 by 720
  // in place.
  if (auto size = parseWindowSize(windowSize)) std::tie(out.windowWidth, out.windowHeight) = *size;
  out.remindersCommand = reminders->parsed();
  if (!out.prefsCommand.empty()) {
    // runPrefs indexes its arguments without looking at their number and relies on this check.
    // "prefs get" without a key has 0 where 1 is wanted and stops here.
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
