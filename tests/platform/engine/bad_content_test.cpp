/*
 * Feeds scenes and templates that cannot be read to the loader and checks that each failure is a
 * ContentError naming the right file. BrokenContent writes them to a temporary folder, and the
 * table from badContent supplies the text and the words expected in the message. Every case is
 * loaded directly, where the error must reach the caller, and then from a running scene, where it
 * must only be logged. A last test runs the whole program on a broken scene.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/ContentError.h"
#include "tests/support/RunTarvello.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A content folder with a good "Title" and one broken scene (plus its template).
class BrokenContent {
 public:
  // An empty `templ` writes no template file, for the cases where the scene itself is at fault.
  BrokenContent(const std::string& scene, const std::string& templ) {
    std::filesystem::create_directories(dir_.path() + "/scenes");
    std::filesystem::create_directories(dir_.path() + "/templates");
    test::writeFile(dir_.path() + "/scenes/Title.json", R"({"objects": [{"name": "Keep"}]})");
    test::writeFile(dir_.path() + "/scenes/Broken.json", scene);
    if (!templ.empty()) test::writeFile(dir_.path() + "/templates/Piece.json", templ);
  }
  WorldOptions options() const {
    WorldOptions o;
    o.contentDir = dir_.path();
    return o;
  }

 private:
  test::TempDir dir_;
};

struct BadContent {
  const char* what;
  std::string scene;
  std::string templ;
  const char* file;  // the file the error must name
  const char* says;
};

// The two number cases fail at different stages. 1e400 does not fit a double, so parsing stops and
// the message gives line and column; 1e300 parses but exceeds a float, so the message gives the
// path of the field instead.
const std::vector<BadContent>& badContent() {
  static const std::vector<BadContent> cases = {
      {"a number beyond a double", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "",
       "Broken.json", "line 1, column"},
      {"a number beyond a float", R"({"objects": [{"name": "A", "position": [0, 1e300, 0]}]})", "",
       "Broken.json", "/objects/0/position/1"},
      {"an integer beyond 64 bits",
       R"({"objects": [{"name": "A", "layer": 18446744073709551615}]})", "", "Broken.json",
       "fits in 32 bits"},
      {"a template with a number beyond a double", R"({"objects": [{"template": "Piece"}]})",
       R"({"name": "P", "scale": [1, 1, -1e999]})", "Piece.json", "line 1, column"},
      {"children nested 50000 deep",
       R"({"objects": [)" + repeat(R"({"children": [)", 50000) + repeat("]}", 50000) + "]}", "",
       "Broken.json", "nested more than"},
      {"a settings array 300000 deep",
       R"({"settings": {"x": )" + repeat("[", 300000) + repeat("]", 300000) + "}}", "",
       "Broken.json", "nested more than"},
  };
  return cases;
}

TEST(BadContentTest, EveryReadingErrorIsAContentErrorAndTheGameStaysInItsScene) {
  for (const BadContent& c : badContent()) {
    SCOPED_TRACE(c.what);
    BrokenContent content(c.scene, c.templ);
    {
      World world(content.options());
      try {
        world.loadSceneNow("Broken");
        ADD_FAILURE() << "loading should fail";
      } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      }
    }
    // Mid-game: Title asks for the broken scene; the player stays in Title.
    World world(content.options());
    world.loadSceneNow("Title");
    // Only asks for the change; the load happens while the frames run, and an exception escaping
    // from them would fail the test.
    world.loadScene("Broken");
    test::runFrames(world, 2);
    EXPECT_EQ(world.sceneName(), "Title");
    // The name alone could survive a half-finished switch, so an object of the old scene must
    // still be there too.
    EXPECT_NE(world.find("Keep"), nullptr);
    bool logged = false;
    for (const auto& l : world.log().lines())
      logged |= l.level == Log::Level::Error && l.text.find(c.file) != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

TEST(BadContentTest, AtStartABrokenSceneExitsTwoWithOneLine) {
  BrokenContent content(R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "");
  test::TempDir data;
  const auto r =
      test::runTarvello("--headless --frames 2 --scene Broken --data-dir '" + data.path() + "'",
                        content.options().contentDir);
  EXPECT_EQ(r.exitCode, 2) << r.err;
  // Exactly one line break means a single message, with no trace or repeated error around it.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("Broken.json"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tv
