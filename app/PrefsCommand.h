#pragma once

namespace tv {

struct Options;

// `tarvello prefs list | get KEY | set KEY VALUE`: saved progress for players and support.
int runPrefs(const Options& options);

}  // namespace tv
