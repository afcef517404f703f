/*
 * Parses the options, then runs prefs, reminders or the game; a code returned by parsing ends the
 * program first.
 */
#include "app/Options.h"
#include "app/PrefsCommand.h"
#include "app/RemindersCommand.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
  tv::Options options;
  if (auto code = tv::parseOptions(argc, argv, options)) return *code;
  if (!options.prefsCommand.empty()) return tv::runPrefs(options);
  if (options.remindersCommand) return tv::runReminders(options);
  return tv::runGame(options);
}
