#include "app/RemindersCommand.h"

#include <cstdio>
#include <filesystem>

#include "app/Options.h"
#include "platform/engine/Log.h"
#include "platform/services/ReminderStore.h"
#include "platform/store/DataDir.h"

namespace tv {

int runReminders(const Options& options) {
  const std::string dir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
  const auto path = std::filesystem::path(dir) / ReminderStore::kFileName;
  std::error_code ec;
  // Listing must not leave a new file behind in a folder the game never used.
  if (!std::filesystem::exists(path, ec)) return 0;
  Log log;
  ReminderStore store(path.string(), log);
  for (const auto& line : log.lines()) std::fprintf(stderr, "tarvello: %s\n", line.text.c_str());
  if (!store.persistent()) return 1;
  // One line each, soonest first: due time, title, text.
  for (const Reminder& r : store.scheduled())
    std::printf("%s\t%s\t%s\n", r.fireAt.c_str(), r.title.c_str(), r.text.c_str());
  return 0;
}

}  // namespace tv
