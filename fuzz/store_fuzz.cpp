// The store's open-and-recover path on whatever bytes sit in progress.db: it either opens
// (moving a damaged file aside and keeping what it can) or refuses with a StoreError.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/store/Store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = tv::fuzz::scratch() / "store";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  tv::fuzz::write(dir / "progress.db", data, size);
  tv::Log log;
  try {
    auto store = tv::Store::open((dir / "progress.db").string(), log);
    for (const auto& e : store->entries()) store->has(e.key);
    store->setInt("Coin", store->getInt("Coin") + 1);
    store->logEvent("Fuzz", 1, "Fuzz");
    store->flush();
    store->allEvents();
  } catch (const tv::StoreError&) {
  }
  return 0;
}
