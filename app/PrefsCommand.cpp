/*
 * Carries out one prefs command on the store file in the chosen data folder. For set, the text is
 * first turned into a typed value, then the store is opened, changed and flushed. The exit code is
 * 0 when done, 1 for an absent key or a failed save, and 2 for a refused value or a store that
 * does not open.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/Options.h"
#include "app/PrefsKeys.h"
#include "platform/engine/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/Store.h"

namespace tv {

namespace {

void print(const Store::Value& v) {
  if (const int* i = std::get_if<int>(&v))
    std::printf("%d\n", *i);
  else
    std::printf("%s\n", std::get<std::string>(v).c_str());
}

}  // namespace

int runPrefs(const Options& options) {
  const std::string dir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  const std::string path = (std::filesystem::path(dir) / kStoreFileName).string();
  // Returns the exit code so that a caller can print and leave in one statement.
  auto refuse = [](const std::string& line) {
    std::fprintf(stderr, "tarvello: %s\n", Log::printable(line).c_str());
    return 2;
  };

  // A value is checked against its key's kind before the store is even opened.
  Store::Value value;
  if (options.prefsCommand == "set") {
    const std::string& key = options.prefsArgs[0];
    const std::string& text = options.prefsArgs[1];
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // True only if the whole text is a number that fits an int: "12a" and "3000000000" are not.
    const bool isInt = ec == std::errc() && end == text.data() + text.size();
    const std::optional<PrefKind> kind = prefKind(key);
    if (!kind && !options.prefsForce)
      return refuse("'" + key + "' is not a saved key of the game (--force stores it anyway)");
    // An absent kind equals neither kind, so a forced unknown key passes this test.
    if (kind == PrefKind::Integer && !isInt)
      return refuse("'" + key + "' holds a whole number from -2147483648 to 2147483647, not '" +
                    text + "'");
    // A known key decides the type, and an unknown one takes it from the text. Forced, "5" is
    // stored as a number and "5a" as text, while a string key keeps "5" as text.
    if (kind == PrefKind::String || (!kind && !isInt))
      value = text;
    else
      value = number;
  }

  Log log;
  std::unique_ptr<Store> store;
  try {
    store = Store::open(path, log);
  } catch (const StoreError& e) {
    return refuse(e.what());
  }
  if (options.prefsCommand == "list") {
    for (const auto& e : store->entries()) {
      std::printf("%s=", e.key.c_str());
      print(e.value);
    }
    return 0;
  }
  const std::string& key = options.prefsArgs[0];
  if (options.prefsCommand == "get") {
    if (!store->has(key)) {
      std::fprintf(stderr, "tarvello: no saved key '%s'\n", Log::printable(key).c_str());
      return 1;
    }
    // The entries carry each value with its type, so print can handle numbers and text alike.
    for (const auto& e : store->entries())
      if (e.key == key) print(e.value);
    return 0;
  }
  // list and get have returned by now, so value was filled by the set branch above.
  if (const int* i = std::get_if<int>(&value))
    store->setInt(key, *i);
  else
    store->setString(key, std::get<std::string>(value));
  // Only a write that reached the disk is a success.
  if (!store->flush()) {
    std::fprintf(stderr, "tarvello: %s was not saved: %s\n", Log::printable(key).c_str(),
                 Log::printable(store->problem()).c_str());
    return 1;
  }
  return 0;
}

}  // namespace tv
