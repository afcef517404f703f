#include "app/PrefsCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "app/Options.h"
#include "platform/engine/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/Store.h"

namespace tv {

namespace {

void print(const Store::Value& v) {
  if (const int* i = std::get_if<int>(&v)) std::printf("%d\n", *i);
  else std::printf("%s\n", std::get<std::string>(v).c_str());
}

}  // namespace

int runPrefs(const Options& options) {
  const std::string dir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  const std::string path = (std::filesystem::path(dir) / kStoreFileName).string();
  Log log;
  std::unique_ptr<Store> store;
  try {
    store = Store::open(path, log);
  } catch (const StoreError& e) {
    std::fprintf(stderr, "tarvello: %s\n", e.what());
    return 1;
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
      std::fprintf(stderr, "tarvello: no saved key '%s'\n", key.c_str());
      return 1;
    }
    for (const auto& e : store->entries())
      if (e.key == key) print(e.value);
    return 0;
  }
  // set: a value that reads fully as a 32-bit integer is stored as one, anything else as text.
  const std::string& value = options.prefsArgs[1];
  int number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec == std::errc() && end == value.data() + value.size()) store->setInt(key, number);
  else store->setString(key, value);
  store->flush();
  return 0;
}

}  // namespace tv
