#pragma once

namespace tv {

struct Options;

// Runs the game, in a window or headless, and returns the process exit code.
int runGame(const Options& options);

}  // namespace tv
