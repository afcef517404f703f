#pragma once

namespace tv {

struct Options;

// `tarvello reminders`: the scheduled return reminders, for players and support.
int runReminders(const Options& options);

}  // namespace tv
