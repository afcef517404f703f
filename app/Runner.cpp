#include "app/Runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/Dump.h"
#include "app/Options.h"
#include "app/Script.h"
#include "platform/engine/ContentDir.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/World.h"
#include "platform/input/GamepadInput.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AdSettings.h"
#include "platform/services/ReminderService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/store/DataDir.h"
#include "platform/store/SaveNotice.h"
#include "platform/store/Store.h"
#include "platform/ui/UiSystem.h"
#include "shell/DesktopSettings.h"

namespace tv {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kHeadlessFrame = 1.0 / 60.0;

std::string contentDir() {
  const char* env = std::getenv("TARVELLO_CONTENT_DIR");
  return env && *env ? std::string(env) : shippedContentDir();
}

Device::Language systemLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v)
      return std::string_view(v).rfind("ja", 0) == 0 ? Device::Language::Japanese
                                                     : Device::Language::English;
  }
  return Device::Language::English;
}

// The remote-switch source named in settings.json of the data folder, if any.
std::string remoteConfigSetting(const std::string& dataDir, Log& log) {
  const auto path = std::filesystem::path(dataDir) / "settings.json";
  std::ifstream in(path);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  // Read bounded like any outside document; an unreadable one is warned about below.
  const nlohmann::json doc = JsonText::parse(text.str()).doc;
  if (doc.is_object() && doc.contains("remoteConfig") && doc["remoteConfig"].is_string())
    return RemoteConfigService::resolveSource(doc["remoteConfig"].get<std::string>(), dataDir);
  if (doc.is_object() && doc.contains("remoteConfig"))
    log.warning(fmt::format("{}: \"remoteConfig\" is not a string; ignored", path.string()));
  if (doc.is_discarded() || !doc.is_object())
    log.warning(fmt::format("{} is not a JSON object; ignored", path.string()));
  return {};
}

int fail(const std::string& message) {
  // One line, whatever the names in it hold.
  std::fprintf(stderr, "tarvello: %s\n", Log::printable(message).c_str());
  return 2;
}

// Opened (and made, if it was not there) and closed again, so that a run never ends with
// nowhere to put its dump; a file made here is removed again.
std::string dumpTargetProblem(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "is a folder";
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  if (!existed) ::unlink(path.c_str());
  return {};
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i =
      std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

struct Bench {
  std::vector<FrameTimings> frames;
  std::vector<double> swaps;     // seconds in the window's swap, one a frame; empty headless
  std::vector<double> finishes;  // seconds waiting for the GL before the swap (--bench-finish)
  double startupSeconds = 0;
  double wallSeconds = 0;

  void print(const World& world) const {
    auto column = [&](auto pick) {
      std::vector<double> v;
      for (const auto& f : frames) v.push_back(pick(f) * 1000.0);
      return v;
    };
    std::vector<double> perStep;
    for (const auto& f : frames)
      if (f.fixedSteps > 0)
        perStep.push_back((f.fixedCallbacks + f.physics + f.contacts) * 1000.0 / f.fixedSteps);
    const double sim = world.time().time;
    std::printf(
        "bench: %zu frames, %lld fixed steps, %.2f s simulated in %.3f s wall "
        "(simulated/wall %.1f)\n",
        frames.size(), static_cast<long long>(world.time().fixedStepCount), sim, wallSeconds,
        wallSeconds > 0 ? sim / wallSeconds : 0.0);
    std::printf("bench: start-up to first frame %.1f ms\n", startupSeconds * 1000.0);
    std::printf("%-18s %12s %12s\n", "phase (ms/frame)", "median", "p99");
    auto row = [&](const char* name, std::vector<double> v) {
      std::printf("%-18s %12.4f %12.4f\n", name, percentile(v, 0.5), percentile(v, 0.99));
    };
    row("fixed callbacks", column([](const FrameTimings& f) { return f.fixedCallbacks; }));
    row("physics", column([](const FrameTimings& f) { return f.physics; }));
    row("contacts", column([](const FrameTimings& f) { return f.contacts; }));
    row("per-frame", column([](const FrameTimings& f) { return f.perFrame; }));
    row("render", column([](const FrameTimings& f) { return f.render; }));
    row("frame total", column([](const FrameTimings& f) { return f.total; }));
    if (!swaps.empty()) {
      // A software renderer does most of its drawing in the swap, so a windowed frame is
      // not whole without it.
      std::vector<double> finish, swap, whole;
      for (size_t i = 0; i < frames.size() && i < swaps.size(); ++i) {
        const double gl = i < finishes.size() ? finishes[i] : 0.0;
        finish.push_back(gl * 1000.0);
        swap.push_back(swaps[i] * 1000.0);
        whole.push_back((frames[i].total + gl + swaps[i]) * 1000.0);
      }
      // The driver's own drawing, no longer hidden in the swap.
      if (!finishes.empty()) row("GL finish", finish);
      row("swap", swap);
      row("whole frame", whole);
    }
    row("fixed step", perStep);
  }
};

}  // namespace

int runGame(const Options& o) {
  const auto startedAt = Clock::now();

  // Everything the player typed is checked before any saved key can be touched.
  Content probe(contentDir());
  if (!Content::validName(o.scene) || !probe.exists("scenes", o.scene))
    return fail("unknown scene '" + o.scene + "'");  // shown escaped
  try {
    probe.scene(o.scene);
  } catch (const ContentError& e) {
    return fail(e.what());
  }
  Script script;
  if (!o.inputFile.empty()) {
    try {
      script = Script::load(o.inputFile);
    } catch (const std::exception& e) {
      return fail(e.what());
    }
  }
  if (!o.screenshot.empty()) {
    if (o.headless) return fail("--screenshot needs a window and cannot be used with --headless");
    const auto parent = std::filesystem::path(o.screenshot).parent_path();
    std::error_code ec;
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
      return fail("screenshot folder '" + parent.string() + "' does not exist");
  }
  if (!o.dumpFile.empty()) {
    const auto parent = std::filesystem::path(o.dumpFile).parent_path();
    std::error_code ec;
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
      return fail("dump file folder '" + parent.string() + "' does not exist");
    if (const std::string why = dumpTargetProblem(o.dumpFile); !why.empty())
      return fail("cannot write the dump to " + o.dumpFile + ": " + why);
  }

  const std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  {
    std::error_code ec;
    if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec))
      return fail("data folder '" + dataDir + "' is not a folder");
  }
  Log openLog;
  std::unique_ptr<Store> store;
  try {
    store = Store::open((std::filesystem::path(dataDir) / kStoreFileName).string(), openLog);
  } catch (const StoreError& e) {
    return fail(e.what());
  }

  WorldOptions wo;
  wo.contentDir = contentDir();
  wo.headless = o.headless;
  wo.store = store.get();
  wo.seed =
      o.seed ? *o.seed
             : (o.headless
                    ? 1u
                    : static_cast<uint32_t>(Clock::now().time_since_epoch().count() & 0xffffffffu));
  World world(wo);
  // Store errors belong in the running world's log, and so in the dump. The store outlives
  // the world: it is given its first log back before the world goes.
  store->setLog(world.log());
  struct LogBack {
    Store& store;
    Log& log;
    ~LogBack() { store.setLog(log); }
  } logBack{*store, openLog};
  for (const auto& line : openLog.lines()) world.log().write(line.level, line.text);
  world.log().setEcho(o.verbose);
  world.device().setLanguage(
      o.language ? (*o.language == "ja" ? Device::Language::Japanese : Device::Language::English)
                 : systemLanguage());
  world.device().setInternetReachable(!o.offline);
  if (!o.clock.empty()) world.device().setClock(*Device::parse(o.clock));

  world.input().screenWidth = o.windowWidth;
  world.input().screenHeight = o.windowHeight;
  // The services every scene uses exist before the first scene wakes.
  world.system<InputSystem>();
  world.system<SaveNotice>();
  UiSystem& ui = world.system<UiSystem>();
  RemoteConfigService& remote = world.system<RemoteConfigService>();
  if (remote.source().empty()) remote.setSource(remoteConfigSetting(dataDir, world.log()));
  configureAds(world, loadAdSettings(dataDir, o.ads, world.log()));
  // Reminders that fell due while the game was closed show on the first frame.
  world.system<ReminderService>();

  std::unique_ptr<Window> window;
  std::unique_ptr<GamepadInput> gamepads;
  RenderSystem* renderer = nullptr;
  if (!o.headless) {
    try {
      window = std::make_unique<Window>("Tarvello", o.windowWidth, o.windowHeight);
      // Made before the scene loads so that its renderers join as they wake.
      renderer = &world.system<RenderSystem>();
      renderer->attachWindow(*window);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tarvello: %s (try --headless)\n", e.what());
      return 1;
    }
    gamepads = std::make_unique<GamepadInput>(world.input());
    gamepads->attach(*window);
  }
  // Frees the GL objects while the context lives, whichever way runGame returns.
  struct Detach {
    RenderSystem* r;
    UiSystem* u;
    ~Detach() {
      if (u) u->detachWindow();
      if (r) r->detachWindow();
    }
  } detach{renderer, window ? &ui : nullptr};

  DesktopSettings::read(*store).apply(world);
  try {
    world.loadSceneNow(o.scene);
  } catch (const ContentError& e) {
    return fail(e.what());
  }

  long maxFrames = -1;
  if (o.frames)
    maxFrames = *o.frames;
  else if (o.seconds)
    maxFrames = static_cast<long>(*o.seconds / kHeadlessFrame + 0.5);
  else if (o.headless)
    maxFrames = std::max(1L, script.lastFrame() + 1);

  PngImage shot;
  Bench bench;
  bench.startupSeconds = std::chrono::duration<double>(Clock::now() - startedAt).count();
  const auto loopStart = Clock::now();
  auto last = Clock::now();
  for (long f = 0; maxFrames < 0 || f < maxFrames; ++f) {
    bool finalFrame = false;
    if (window) {
      if (!window->pumpEvents(world.input())) break;
      DesktopSettings::rememberFullscreen(*store, window->fullscreen());
      const auto now = Clock::now();
      const double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      script.apply(f, world);
      // The world's render phase draws the scene, then the UI over it.
      world.frame(f == 0 ? kHeadlessFrame : dt);
      finalFrame = (maxFrames >= 0 && f + 1 >= maxFrames) ||
                   (o.seconds && world.time().unscaledTime >= *o.seconds);
      // The back buffer is undefined after the swap, so the picture is taken before it;
      // with no end in sight (the player closes the window) every frame is kept.
      if (!o.screenshot.empty() && (finalFrame || maxFrames < 0)) shot = renderer->readPixels();
      if (o.bench && o.benchFinish) {
        const auto finishStart = Clock::now();
        window->finish();
        bench.finishes.push_back(std::chrono::duration<double>(Clock::now() - finishStart).count());
      }
      const auto swapStart = Clock::now();
      window->swap();
      if (o.bench)
        bench.swaps.push_back(std::chrono::duration<double>(Clock::now() - swapStart).count());
      if (!finalFrame) {
        // vsync may be off (Xvfb, some drivers): hold the target frame rate ourselves.
        const int target = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        const auto due = now + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(1.0 / target));
        std::this_thread::sleep_until(due);
      }
    } else {
      script.apply(f, world);
      world.frame(kHeadlessFrame);
    }
    if (o.bench) bench.frames.push_back(world.lastTimings());
    if (finalFrame) break;
  }
  bench.wallSeconds = std::chrono::duration<double>(Clock::now() - loopStart).count();
  // The last write is checked: a run whose progress did not reach the disk does not end as
  // a success.
  const bool saved = store->flush();

  if (!o.screenshot.empty()) {
    try {
      if (shot.empty()) throw std::runtime_error("no frame was drawn");
      shot.save(o.screenshot);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tarvello: cannot write the screenshot to %s: %s\n",
                   o.screenshot.c_str(), e.what());
      return 1;
    }
  }

  if (!o.dumpFile.empty()) {
    std::ofstream out(o.dumpFile);
    nlohmann::json doc = makeDump(world);
    if (const auto* ads = world.findSystem<AdNetwork>()) doc["ads"] = ads->records();
    // Saved strings come from outside (prefs set, old saves): bad UTF-8 is replaced, not fatal.
    out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    if (!out) {
      std::fprintf(stderr, "tarvello: cannot write the dump to %s\n", o.dumpFile.c_str());
      return 1;
    }
  }
  if (o.bench) bench.print(world);
  if (!saved) {
    std::fprintf(stderr, "tarvello: progress could not be saved: %s\n",
                 Log::printable(store->problem()).c_str());
    return 1;
  }
  return 0;
}

}  // namespace tv
