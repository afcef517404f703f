#pragma once

#include <string>

namespace tv::test {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the real tarvello program with `args` (shell words), content from `contentDir`
// when given.
RunResult runTarvello(const std::string& args, const std::string& contentDir = "");

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

}  // namespace tv::test
