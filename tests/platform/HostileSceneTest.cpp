// Damaged scene files: each is refused or loads what it can, with a log line
// naming the file, and the engine runs on. A refused file keeps the old scene.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneLoader.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// A damaged file and its expected outcome: `logged` is a piece of text the log must contain.
struct DamagedScene {
  const char* name;
  // A std::string and not a C string, because one entry begins with a zero byte, where a C string
  // would end.
  std::string text;
  const char* logged;
  bool refused;  // the old scene stays
};

// Builds correctly closed lists inside lists, "[[]]" for a depth of 2, so that only the depth can
// be the trouble. At 200000 levels, a parser that calls itself for each level without a limit
// could run out of stack.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The refused entries do not yield a JSON object at all. The others do, so the scene changes and
// just the faulty parts are reported. The binary text gives its length, 13, explicitly: three raw
// bytes and the ten characters after them.
const DamagedScene kDamaged[] = {
    {"Empty", "", "is not a JSON object", true},
    {"Binary", std::string("\x00\xff\xfe{\"objects\"", 13), "is not a JSON object", true},
    {"Truncated", R"({"objects": [{"name": "A", "children": [)", "is not a JSON object", true},
    {"ListAtTheTop", "[1, 2, 3]", "is not a JSON object", true},
    {"DeeplyNested", R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": )" + Nested(200000) + "}]}]}",
     "is not a JSON object", true},
    {"ObjectsNotAList", R"({"objects": 5})", "no \"objects\" list", false},
    {"NameNotText", R"({"objects": [{"name": 5, "children": [{"name": ["x"]}]}]})", "name: expected a text", false},
    {"PrefabOutsideTheFolder", R"({"objects": [{"name": "A", "prefab": "../../../etc/passwd"}]})",
     "prefab \"../../../etc/passwd\" not found", false},
    {"PrefabComponentTypeNotText", R"({"objects": [{"name": "A", "prefab": "Panel", "components": [{"type": 5}]}]})",
     "a component without a \"type\"", false},
    {"OverrideOfAMissingChild", R"({"objects": [{"name": "A", "prefab": "Panel", "override": {"No/Such": {"active": false}}}]})",
     "override of a missing child \"No/Such\"", false},
    {"WrongValueTypes",
     R"({"objects": [{"name": "A", "active": "yes", "position": "x", "rect": 3, "components": [{"type": "Text", "text": {"a": 1}, "enabled": 2}]}]})",
     "active: expected true or false", false},
    {"ComponentsNotAList", R"({"objects": [{"name": "A", "components": {"type": "Text"}, "children": "B"}]})",
     "components: expected a list", false},
};

// GoogleTest picks this up to show the parameter; otherwise it would print the struct's raw bytes.
void PrintTo(const DamagedScene& scene, std::ostream* out) { *out << scene.name; }

class HostileSceneTest : public TestEngine, public ::testing::WithParamInterface<DamagedScene> {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    // Created here and released in TearDown, after the engine, so the files last as long as
    // something may read them.
    content_.emplace("spinner-hostile-scene");
    Write("scenes.json", R"({"scenes": ["Good", "Bad"]})");
    Write("Good.json", R"({"objects": [{"name": "Keep"}]})");
    Write("prefabs/Panel.json", R"({"name": "Panel", "components": [{"type": "Text"}], "children": [{"name": "Label"}]})");
    SceneList::Reload();
  }
  void TearDown() override {
    TestEngine::TearDown();
    content_.reset();
  }
  void Write(const std::string& name, const std::string& text) { content_->Write(name, text); }
  std::optional<ContentFolder> content_;
};

TEST_P(HostileSceneTest, IsLoggedAndTheEngineRunsOn) {
  SceneManager::LoadScene("Good");
  Frames(1);
  Write("Bad.json", GetParam().text);
  // Drops what loading "Good" logged, so the checks below see lines from the damaged file's load
  // alone.
  Log::ClearCaptured();
  SceneManager::LoadScene("Bad");
  Frames(3);
  EXPECT_TRUE(Logged(GetParam().logged)) << Log::Captured();
  EXPECT_TRUE(Logged("Bad")) << "the line names the file";
  EXPECT_EQ(SceneManager::ActiveSceneName(), GetParam().refused ? "Good" : "Bad");
}

// The entry names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, HostileSceneTest, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
