// Scenes built from plans made once per run: the same objects, settings,
// order and error lines as a build from the freshly read file, on every load;
// a file rewritten since is read again; failures and asynchronous progress
// come in the same frames as before.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <unistd.h>

#include "platform/core/BuildPlan.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/ScenePlanCache.h"
#include "platform/core/SettingCodec.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Shows every kind of setting it was given.
class PlanProbe : public Component {
  SPINNER_COMPONENT(PlanProbe)
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  Vec3 offset;
  Color tint;
  ObjectRef target;
  std::vector<int> list;
  // The text is matched letter for letter against kSceneDump, so a change of format or order here
  // must be made there too. Of the tint only red and alpha are shown: "#ff000080" gives
  // 1,0.501961, since 0x80 is 128 of 255. An unset target shows as "-".
  std::string Show() const {
    std::ostringstream s;
    s << "count=" << count << " speed=" << speed << " label=" << label << " offset=" << offset.x << ","
      << offset.y << "," << offset.z << " tint=" << tint.r << "," << tint.a
      << " target=" << (target ? target->Path() : "-") << " list=";
    for (int i : list) s << i << ";";
    return s.str();
  }
};
SPINNER_REGISTER_COMPONENT(PlanProbe)
void PlanProbe::Reflect(TypeBuilder<PlanProbe>& t) {
  // These names are the keys that the scene and prefab texts below use, and the ones expected in
  // the error lines.
  t.Setting("count", &PlanProbe::count)
      .Setting("speed", &PlanProbe::speed)
      .Setting("label", &PlanProbe::label)
      .Setting("offset", &PlanProbe::offset)
      .Setting("tint", &PlanProbe::tint)
      .Setting("target", &PlanProbe::target)
      .Setting("list", &PlanProbe::list);
}

// One line per object, depth-first in child order: what a build decides.
void DumpObject(const GameObject& o, int depth, std::ostringstream& out) {
  const Transform& t = o.transform;
  out << std::string(depth * 2, ' ') << o.name << " on=" << o.activeSelf() << " at=" << t.localPosition.x << ","
      << t.localPosition.y << " rot=" << t.localEulerAngles.z << " scale=" << t.localScale.x;
  // Left out for objects without a rect, so its absence is compared too. Anchor [0, 1] with size
  // [10, 20] shows as rect=1,10,20.
  if (o.rect) out << " rect=" << o.rect->anchorMin.y << "," << o.rect->sizeDelta.x << "," << o.rect->sizeDelta.y;
  for (auto& c : o.components()) {
    out << " [" << c->Type().name << (c->enabled() ? "" : " off");
    // Components of other types show their type name and whether they are off, but no values.
    if (auto* probe = dynamic_cast<PlanProbe*>(c.get())) out << " " << probe->Show();
    out << "]";
  }
  out << "\n";
  for (auto& child : o.children()) DumpObject(*child, depth + 1, out);
}

// Walks the roots in scene order, so two scenes give the same text only if their objects also come
// in the same order.
std::string Dump(const Scene& scene) {
  std::ostringstream out;
  for (auto& root : scene.roots) DumpObject(*root, 0, out);
  return out.str();
}

// The search resumes one character after each match, so overlapping matches count as well.
int CountOf(const std::string& text, const std::string& fragment) {
  int n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

// A plan in words, settings and error lines included.
void DescribePlan(const ObjectPlan& p, std::ostringstream& out) {
  // An active flag the plan doesn't hold is written as -1, which keeps "not given" apart from a
  // given 0 or 1.
  out << p.name << "|" << p.nameError << "|" << p.transform.localPosition.x << "," << p.transform.localPosition.y
      << "," << p.transform.localEulerAngles.z << "," << p.transform.localScale.x << "|" << p.rect.has_value() << "|"
      << (p.active ? int(*p.active) : -1);
  for (auto& e : p.errors) out << "!" << e;
  for (auto& c : p.components) {
    // A component whose type is missing is described by its error instead, and so is a step
    // without a setting. Two plans that fail differently therefore don't compare equal.
    out << "{" << (c.type ? c.type->name : c.error);
    for (auto& s : c.steps) out << ";" << (s.setting ? s.setting->name + "=" + s.value.dump() : s.error) << s.enabled;
    out << "}";
  }
  // The brackets mark where a list of children begins and ends, so the same names nested
  // differently give different texts.
  out << "(";
  for (auto& child : p.children) DescribePlan(child, out);
  out << ")";
}

// Puts the status and each root's expansion errors ahead of the object trees, so plans that differ
// only in how a prefab expanded still differ in the text.
std::string DescribePlan(const ScenePlan& plan) {
  std::ostringstream out;
  out << int(plan.status) << plan.hasObjectList;
  for (auto& root : plan.roots) {
    for (auto& e : root.expansionErrors) out << "!" << e;
    DescribePlan(root.object, out);
  }
  return out.str();
}

// The root's label is left alone by BoxA in kScene, while its count and the lid's speed are
// replaced there. That shows whether an instance is merged with its prefab setting by setting.
const char* kBoxPrefab = R"({"name": "Box", "components": [{"type": "PlanProbe", "count": 1, "label": "box"}],
  "children": [{"name": "Lid", "components": [{"type": "PlanProbe", "speed": 2}]}]})";

// Each root tries one thing. First targets an object that comes later in the file, so references
// have to work forwards as well as back. Second is inactive and has a child that is active itself.
// BoxA changes its prefab's count from 1 to 7 and the lid's speed from 2 to 5, keeps the label
// "box" and adds a child. Faulty and its children mix bad values with sound ones: a bad value
// leaves the default in place and the rest is still built. The missing prefab still leaves an
// object, under the default name.
const char* kScene = R"({"objects": [
  {"name": "First", "position": [1, 2], "rotation": 30, "scale": 2, "rect": {"anchor": [0, 1], "size": [10, 20]},
   "components": [{"type": "PlanProbe", "target": "Second/Inner", "list": [1, 2, 3], "tint": "#ff000080",
                   "offset": [4, 5, 6], "enabled": false}]},
  {"name": "Second", "active": false, "children": [
    {"name": "Inner", "components": [{"type": "PlanProbe", "target": "First", "label": "in"}]}]},
  {"prefab": "Box", "name": "BoxA", "override": {"Lid": {"components": [{"type": "PlanProbe", "speed": 5}]}},
   "components": [{"type": "PlanProbe", "count": 7}], "children": [{"name": "Extra"}]},
  {"name": "Faulty", "position": "x", "components": [{"type": "Nope"}, {"type": "PlanProbe", "bogus": 1, "count": "many"}],
   "children": [{"name": "Sound", "components": [{"type": "PlanProbe"}]},
                {"name": "Bent", "scale": "x", "components": [{"type": "Nope"}]}, {"name": 5}]},
  {"prefab": "Missing"}]})";

// What kScene builds.
const char* kSceneDump =
    "First on=1 at=1,2 rot=30 scale=2 rect=1,10,20 [PlanProbe off count=0 speed=0 label= offset=4,5,6 tint=1,0.501961 "
    "target=Second/Inner list=1;2;3;]\n"
    "Second on=0 at=0,0 rot=0 scale=1\n"
    "  Inner on=1 at=0,0 rot=0 scale=1 [PlanProbe count=0 speed=0 label=in offset=0,0,0 tint=1,1 target=First list=]\n"
    "BoxA on=1 at=0,0 rot=0 scale=1 [PlanProbe count=7 speed=0 label=box offset=0,0,0 tint=1,1 target=- list=]\n"
    "  Lid on=1 at=0,0 rot=0 scale=1 [PlanProbe count=0 speed=5 label= offset=0,0,0 tint=1,1 target=- list=]\n"
    "  Extra on=1 at=0,0 rot=0 scale=1\n"
    "Faulty on=1 at=0,0 rot=0 scale=1 [PlanProbe count=0 speed=0 label= offset=0,0,0 tint=1,1 target=- list=]\n"
    "  Sound on=1 at=0,0 rot=0 scale=1 [PlanProbe count=0 speed=0 label= offset=0,0,0 tint=1,1 target=- list=]\n"
    "  Bent on=1 at=0,0 rot=0 scale=1\n"
    "  GameObject on=1 at=0,0 rot=0 scale=1\n"
    "GameObject on=1 at=0,0 rot=0 scale=1\n";

// The error lines kScene's build logs, in their order: each names the object
// it is about (a child's bad name, its parent), never a sibling built before.
const char* kSceneErrors =
    "[error] A.json: Faulty: position: expected a list of 2 to 3 numbers\n"
    "[error] A.json: Faulty: unknown component type \"Nope\"\n"
    "[error] A.json: Faulty: PlanProbe: unknown setting \"bogus\"\n"
    "[error] A.json: Faulty: PlanProbe.count: expected a whole number\n"
    "[error] A.json: Faulty/Bent: scale: expected a list of 2 to 3 numbers\n"
    "[error] A.json: Faulty/Bent: unknown component type \"Nope\"\n"
    "[error] A.json: Faulty: name: expected a text\n"
    "[error] A.json: (scene): prefab \"Missing\" not found\n";

// The error lines logged, without the time that leads each.
std::string ErrorLines() {
  // Each kept line is cut just after the space before "[error]", which drops the time in front, so
  // the results of different loads can be compared as text.
  std::istringstream in(Log::Captured());
  std::string line, out;
  while (std::getline(in, line))
    if (auto at = line.find(" [error] "); at != std::string::npos) out += line.substr(at + 1) + "\n";
  return out;
}

// Gives each test its own content folder with three scenes and one prefab, which the test may
// rewrite or remove.
class ScenePlanTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    content_.emplace("spinner-plans");
    Write("scenes.json", R"({"scenes": ["A", "B", "Other"]})");
    Write("prefabs/Box.json", kBoxPrefab);
    Write("A.json", kScene);
    Write("B.json", R"({"objects": [{"name": "InB"}]})");
    Write("Other.json", R"({"objects": [{"name": "InOther"}]})");
    // Comes after the files are written, since the list of scenes has to be read from the new
    // scenes.json.
    SceneList::Reload();
  }
  void TearDown() override {
    TestEngine::TearDown();
    // The folder is let go only after the engine's own teardown, so it is still there while the
    // engine shuts down.
    content_.reset();
  }
  void Write(const std::string& file, const std::string& text) { content_->Write(file, text); }
  fs::path Path(const std::string& file) { return content_->Path(file); }
  void Load(const std::string& name) {
    // The load takes effect in the next frame, hence the one frame run before the name is checked.
    SceneManager::LoadScene(name);
    Frames(1);
    // A failed assertion here returns from this helper only; the test that called it goes on.
    ASSERT_EQ(SceneManager::ActiveSceneName(), name);
  }
  // Optional so that the folder's life is set by SetUp and TearDown, not by the fixture's
  // constructor and destructor.
  std::optional<ContentFolder> content_;
};

TEST_F(ScenePlanTest, EveryLoadFromThePlanBuildsWhatTheFreshFileBuildsWithTheSameErrorLines) {
  SceneManager::PrepareAll();  // made on threads side by side, as at start
  // Slots 0 and 1 hold the two loads through the scene manager, slot 2 the direct build from the
  // parsed file.
  std::string dumps[3];
  std::string errors[3];
  for (int load = 0; load < 2; ++load) {
    // Leaves A between the rounds, so that each round really loads it. The log is cleared only
    // afterwards, which keeps lines from loading B out of the comparison.
    Load("B");
    Log::ClearCaptured();
    Load("A");
    dumps[load] = Dump(*engine().ActiveScene());
    errors[load] = ErrorLines();
  }
  // The file read and built now, without the plan kept for the run.
  Log::ClearCaptured();
  std::ifstream in(Path("A.json"));
  Scene& fresh = *engine().CreateEmptyScene("Fresh");
  // The last argument is the name that leads the error lines, so it has to be "A.json" for them to
  // match those of the loads.
  SceneLoader::Build(fresh, nlohmann::json::parse(in), "A.json");
  dumps[2] = Dump(fresh);
  errors[2] = ErrorLines();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Each result is held against the fixed text, not against the others, so a mistake that all
    // three share is found as well.
    EXPECT_EQ(dumps[i], kSceneDump);
    EXPECT_EQ(errors[i], kSceneErrors);
  }
}

TEST_F(ScenePlanTest, PlansMadeOnThreadsMatchPlansMadeOnTheSpotForTheGameScenes) {
  Paths::SetContentDir("");  // the game's own scenes and prefabs
  SceneList::Reload();
  std::vector<std::string> paths;
  for (auto& name : SceneList::Names()) paths.push_back(Paths::ScenesDir() + "/" + name + ".json");
  // With an empty list the loop below would check nothing and the test would pass.
  ASSERT_GE(paths.size(), 3u);
  ScenePlanCache::PrepareNow(paths, Paths::ScenesDir());
  for (auto& path : paths) {
    SCOPED_TRACE(path);
    auto kept = ScenePlanCache::Scene(path, Paths::ScenesDir());
    ScenePlan fresh = BuildPlan::SceneFile(path, Paths::ScenesDir());
    EXPECT_EQ(kept->status, ScenePlan::Status::Ready);
    EXPECT_FALSE(kept->roots.empty());
    // Compares the plans as text, so values, errors and nesting count, and a difference can be
    // read in the failure message.
    EXPECT_EQ(DescribePlan(*kept), DescribePlan(fresh));
    EXPECT_EQ(kept.get(), ScenePlanCache::Scene(path, Paths::ScenesDir()).get()) << "made once per run";
  }
}

TEST_F(ScenePlanTest, AFileRewrittenBetweenLoadsIsReadAgain) {
  struct Case {
    const char* name;
    const char* file;
    const char* text;
    const char* expected;
  } cases[] = {
      {"scene file grows", "B.json", R"({"objects": [{"name": "Rewritten"}]})", "Rewritten"},
      {"prefab file changes", "prefabs/Box.json", R"({"name": "Box", "children": [{"name": "Lid2"}]})", "Lid2"},
      // Same size, only the modification time tells it apart.
      {"scene file keeps its size", "B.json", R"({"objects": [{"name": "InC"}]})", "InC"},
  };
  // The starting point for the times given below; it runs on through all the cases and both files.
  auto stamp = fs::last_write_time(Path("B.json"));
  // Files written within one tick of the clock, told apart by their times.
  auto writeAt = [&](const std::string& file, const std::string& text) {
    Write(file, text);
    // Sets the time by hand, one second later at each write. In the first case B.json gets +1, the
    // prefab +2 and the rewritten B.json +3, so no file gets the same time twice.
    fs::last_write_time(Path(file), stamp += std::chrono::seconds(1));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts both files back first, as the case before left one of them rewritten. B uses the Box
    // prefab, so a change to the prefab file shows in this scene too.
    writeAt("B.json", R"({"objects": [{"name": "InB"}, {"prefab": "Box"}]})");
    writeAt("prefabs/Box.json", kBoxPrefab);
    Load("B");
    const std::string before = Dump(*engine().ActiveScene());
    // The expected name must be absent before the rewrite, or finding it afterwards would prove
    // nothing.
    ASSERT_EQ(before.find(c.expected), std::string::npos);
    writeAt(c.file, c.text);
    // Leaves B, so that the next line loads it anew after the rewrite.
    Load("Other");
    Load("B");
    const std::string after = Dump(*engine().ActiveScene());
    EXPECT_NE(after.find(c.expected), std::string::npos) << before << "--\n" << after;
  }
}

// A missing file fails an asynchronous load in its first frame, a file that can't be used in its
// second. In both cases the scene that was active stays.
TEST_F(ScenePlanTest, BadFilesFailInTheirFrameWithTheirLineAtEveryLoad) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* line;
    int failingFrame;  // of an asynchronous load
  } cases[] = {
      {"missing", nullptr, "cannot be read", 1},
      {"not JSON", R"({"objects": [ {"name": )", "is not a JSON object", 2},
      {"a list", "[1, 2]", "is not a JSON object", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removed even when a new text follows, so the case without a text really finds no file.
    fs::remove(Path("Other.json"));
    if (c.text) Write("Other.json", c.text);
    Load("B");
    Log::ClearCaptured();
    // Loads twice to see that the failure is reported again, not only the first time.
    for (int load = 0; load < 2; ++load) {
      SceneManager::LoadScene("Other");
      Frames(1);
      EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    }
    // Two lines for two loads; counted before the asynchronous load starts, so that one can't add
    // to the number.
    EXPECT_EQ(CountOf(Log::Captured(), "Scene 'Other' couldn't be loaded: " + Path("Other.json").string() + " " + c.line), 2)
        << Log::Captured();
    auto load = SceneManager::LoadSceneAsync("Other");
    ASSERT_TRUE(load);
    // Runs the frames before the failing one: none when failingFrame is 1, one when it is 2.
    for (int frame = 1; frame < c.failingFrame; ++frame) {
      Frames(1);
      EXPECT_FALSE(load->failed()) << "frame " << frame;
    }
    Frames(1);
    EXPECT_TRUE(load->failed());
    // A failed load never counts as done, so code that waits for isDone alone would wait for ever
    // here.
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
  }
}

TEST_F(ScenePlanTest, AsynchronousLoadAdvancesOneStageAFrameAndWaitsForPermission) {
  // Both rounds expect the same progress in the same frames, so having the plan ready must not
  // make the load arrive sooner.
  for (bool planned : {false, true}) {
    SCOPED_TRACE(planned ? "plan made earlier" : "plan made on the worker");
    SceneList::Reload();  // forgets every plan
    if (planned) SceneManager::PrepareAll();
    Load("B");
    auto load = SceneManager::LoadSceneAsync("A");
    ASSERT_TRUE(load);
    // Set before the first frame runs, so the load can't activate the scene on its own.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress(), 0);
    // Three frames bring the load to 0.9; the two after it show that it stays there, with B still
    // active, until activation is allowed.
    for (float expected : {0.3f, 0.6f, 0.9f, 0.9f, 0.9f}) {
      Frames(1);
      EXPECT_FLOAT_EQ(load->progress(), expected);
      EXPECT_FALSE(load->isDone());
      EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    }
    // Permission alone changes nothing yet: the switch to A comes in the next frame, and with it
    // the step from 0.9 to 1.
    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_EQ(Dump(*engine().ActiveScene()), kSceneDump);
  }
}

TEST_F(ScenePlanTest, PrefabsMadeAtRunTimeAreBuiltAfreshFromTheirKeptPlan) {
  Load("B");
  // A plain pointer into scene B, usable to the end of the test because no other scene is loaded
  // after it.
  GameObject* holder = engine().FindByPath("InB");
  for (int i = 0; i < 2; ++i) SceneLoader::InstantiatePrefab("Box", holder);
  SceneLoader::InstantiatePrefab("Missing", holder);
  // Two boxes and the object that stands in for the missing prefab, which is added to the holder
  // despite the error.
  ASSERT_EQ(holder->childCount(), 3u);
  auto* first = holder->GetChild(0)->Find("Lid")->GetComponent<PlanProbe>();
  auto* second = holder->GetChild(1)->Find("Lid")->GetComponent<PlanProbe>();
  ASSERT_TRUE(first && second);
  // The two boxes come from one plan but must not share components; the second still has the
  // prefab's own values, speed 2 and label "box".
  EXPECT_NE(first, second);
  EXPECT_EQ(second->speed, 2);
  EXPECT_EQ(holder->GetChild(1)->GetComponent<PlanProbe>()->label, "box");
  EXPECT_TRUE(Logged("[error] prefab Missing: (scene): prefab \"Missing\" not found"));
  Write("prefabs/Box.json", R"({"name": "Box", "children": [{"name": "NewLid"}]})");
  // Moves the file's time a second on, so the change is noticed even if both writes fell within
  // one tick of the clock.
  fs::last_write_time(Path("prefabs/Box.json"), fs::last_write_time(Path("prefabs/Box.json")) + std::chrono::seconds(1));
  EXPECT_NE(SceneLoader::InstantiatePrefab("Box", holder)->Find("NewLid"), nullptr);
}

}  // namespace
