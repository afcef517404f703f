/*
 * Runs the program through the shell with both output streams sent to files in a temporary
 * directory, then returns their text and the exit code.
 */
#include "tests/support/RunTarvello.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/TestWorld.h"

namespace tv::test {

std::string readFile(const std::string& path) {
  // A file that cannot be opened reads as empty text.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

RunResult runTarvello(const std::string& args, const std::string& contentDir) {
  TempDir tmp;
  const std::string out = tmp.path() + "/out", err = tmp.path() + "/err";
  std::string cmd;
  if (!contentDir.empty()) cmd += "TARVELLO_CONTENT_DIR='" + contentDir + "' ";
  cmd += std::string("'") + TV_TARVELLO_EXE + "' " + args + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(cmd.c_str());
  RunResult r;
  // A normal exit gives its own code, 0 to 255; any other ending gives -1.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = readFile(out);
  r.err = readFile(err);
  return r;
}

}  // namespace tv::test
