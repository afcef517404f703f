/*
 * Keeps the consent answers, puts up the dialog that asks for them and opens privacy links. The
 * storage is created on first use and serves both reading and writing answers. showDialog holds a
 * handle to the one open dialog, which reports back through a callback that clears the handle,
 * while its answers and link presses arrive through setAnswer and openLink.
 */
#include "platform/services/ConsentService.h"

#include <SDL.h>

#include <filesystem>

#include "platform/engine/ContentError.h"
#include "platform/engine/World.h"
#include "platform/services/ConsentDialog.h"
#include "platform/services/ConsentStorage.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Store.h"

namespace tv {

namespace fs = std::filesystem;

ConsentService::ConsentService(World& world) : EngineSystem(world) {}

ConsentService::~ConsentService() = default;

ConsentStorage& ConsentService::storage() {
  if (!storage_) {
    const std::string& progress = world().store().path();
    const bool inMemory = progress.empty() || progress == ":memory:";
    // The answers sit beside the progress database: "saves/progress.db" gives "saves/consent.db".
    // With progress in memory there is no folder to use, so the path stays empty.
    const std::string path =
        inMemory ? std::string() : (fs::path(progress).parent_path() / kFileName).string();
    storage_ = std::make_unique<ConsentStorage>(path, world().log());
  }
  return *storage_;
}

ConsentAnswer ConsentService::answer(std::string_view section) {
  const auto a = storage().answer(section);
  if (!a) return ConsentAnswer::Unanswered;
  return *a ? ConsentAnswer::Yes : ConsentAnswer::No;
}

void ConsentService::setAnswer(std::string_view section, bool yes) {
  storage().setAnswer(section, yes);
  world().log().info(fmt::format("consent: \"{}\" answered {}", section, yes ? "yes" : "no"));
}

// On each early return `closed` is dropped without being called, so a caller must not count on it
// to continue.
void ConsentService::showDialog(const ConsentForm& form, std::function<void()> closed) {
  World& w = world();
  if (dialog_) {
    w.log().info("consent: a dialog is already open; the second one is not shown");
    return;
  }
  GameObject* root = nullptr;
  try {
    root = &w.instantiate("ConsentDialog");
  } catch (const ContentError& e) {
    w.log().error(fmt::format("consent: {}; no dialog", e.what()));
    return;
  }
  auto* dialog = root->getComponent<ConsentDialog>();
  if (!dialog) {
    w.log().error("consent: template ConsentDialog has no ConsentDialog component; no dialog");
    w.destroy(*root);
    return;
  }
  // The question stays on screen whatever the scene underneath does.
  w.dontDestroyOnLoad(*root);
  dialog_ = root;
  dialog->setUp(*this, form, [this, closed = std::move(closed)] {
    // Cleared before the caller's callback, so that callback can open another dialog straight
    // away.
    dialog_.reset();
    if (closed) closed();
  });
}

void ConsentService::openLink(const std::string& url) {
  World& w = world();
  if (url.rfind("https://", 0) == 0) {
    w.system<UrlOpener>().open(url);
    return;
  }
  // Otherwise only a page shipped with the game, resolving inside the content folder.
  constexpr std::string_view kFile = "file://";
  bool shipped = false;
  if (url.rfind(kFile, 0) == 0) {
    std::error_code ec;
    // Both paths are resolved before comparing, so ".." steps and symbolic links cannot disguise
    // where the page lies. With the root /game/content, /game/content/ads/p.html becomes
    // ads/p.html and passes, while /game/p.html becomes ../p.html and is refused.
    const fs::path page = fs::weakly_canonical(fs::path(url.substr(kFile.size())), ec);
    const fs::path root = fs::weakly_canonical(fs::path(w.content().root()), ec);
    const auto rel = page.lexically_relative(root);
    shipped = !ec && !rel.empty() && *rel.begin() != ".." && fs::is_regular_file(page, ec);
  }
  if (!shipped) {
    w.log().info(
        fmt::format("consent: not opening '{}': neither https nor a page of the game", url));
    return;
  }
  if (w.headless()) {
    w.log().info(fmt::format("consent: privacy page {} (headless: not opened)", url));
    return;
  }
  // SDL returns 0 on success; a failure is only logged and the caller is not told.
  if (SDL_OpenURL(url.c_str()) != 0)
    w.log().info(fmt::format("consent: could not open {}: {}", url, SDL_GetError()));
}

}  // namespace tv
