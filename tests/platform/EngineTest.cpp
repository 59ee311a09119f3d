// The engine's promises the game's components rely on: the order of life
// moments, time scale, lifetime-safe handles, scheduled calls, scene loads
// and scene file errors.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingCodec.h"
#include "platform/core/Time.h"
#include "tests/support/TestEngine.h"

namespace {

// One list for all recorders, in the order things happened. It outlives a test, so the fixture
// clears it in SetUp.
std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

// Writes its life moments to the shared list as "tag:moment", so tests can compare order across
// objects. Updates, ticks and calls are counted per instance instead, since there the number
// matters and not the order.
class Recorder : public Component {
  SPINNER_COMPONENT(Recorder)
 public:
  std::string tag = "r";
  int ticks = 0;
  int calls = 0;
  void Awake() override { Events().push_back(tag + ":awake"); }
  void OnEnable() override { Events().push_back(tag + ":enable"); }
  void Start() override { Events().push_back(tag + ":start"); }
  void Update() override { ++updates; }
  void OnDisable() override { Events().push_back(tag + ":disable"); }
  void OnDestroy() override { Events().push_back(tag + ":destroy"); }
  void Called() { ++calls; }
  // Has no end of its own: it runs until the engine stops it, adding one tick for each 0.1 s of
  // game time waited.
  Routine Tick() {
    for (;;) {
      co_await WaitForSeconds{0.1f};
      ++ticks;
    }
  }
  int updates = 0;
};

SPINNER_REGISTER_COMPONENT(Recorder)
void Recorder::Reflect(TypeBuilder<Recorder>& t) {
  // These texts are how the rest of the tests reach the members: "tag" in scene files, "Called" in
  // bindings and Invoke, "Tick" in StartCoroutine. Renaming one here means changing them there
  // too.
  t.Setting("tag", &Recorder::tag).Op("Called", &Recorder::Called).Routine("Tick", &Recorder::Tick);
}

// A scene folder of its own per test, so scene files are real files.
class EngineTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    Events().clear();
    // Process id and test name together keep test runs going on at the same time out of each
    // other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("spinner-engine-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "scenes");
    Paths::SetContentDir(dir_.string());
  }
  // The engine goes down while its content folder still exists; the files are removed last.
  void TearDown() override {
    TestEngine::TearDown();
    Paths::SetContentDir("");
    std::filesystem::remove_all(dir_);
  }
  void WriteScene(const std::string& name, const std::string& json) {
    std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
  }
  // Reloads the list after writing it, so the names are known before a test asks for a scene.
  // Scene files need no such step and may be written afterwards.
  void WriteList(const std::string& json) {
    std::ofstream(dir_ / "scenes" / "scenes.json") << json;
    SceneList::Reload();
  }
  std::filesystem::path dir_;
};

// Position of the event's first occurrence, or -1 if it has not happened.
int IndexOf(const std::string& event) {
  auto it = std::find(Events().begin(), Events().end(), event);
  return it == Events().end() ? -1 : static_cast<int>(it - Events().begin());
}

TEST_F(EngineTest, EveryComponentOfASceneIsCreatedBeforeAnyStarts) {
  WriteList(R"({"scenes": ["A"]})");
  WriteScene("A", R"({"objects": [
    {"name": "One", "components": [{"type": "Recorder", "tag": "one"}]},
    {"name": "Two", "components": [{"type": "Recorder", "tag": "two"}]},
    {"name": "Off", "active": false, "components": [{"type": "Recorder", "tag": "off"}]}]})");
  SceneManager::LoadScene("A");
  Frames(2);
  EXPECT_LT(IndexOf("two:awake"), IndexOf("one:start"));
  EXPECT_LT(IndexOf("one:enable"), IndexOf("one:start"));
  // A switched-off object's component is created when it is first switched on.
  EXPECT_EQ(IndexOf("off:awake"), -1);
  engine().FindByPath("Off")->SetActive(true);
  Frames(1);
  // Presence is checked first, because a missing event gives -1 and would pass the order check
  // below by itself.
  EXPECT_GE(IndexOf("off:awake"), 0);
  EXPECT_LT(IndexOf("off:awake"), IndexOf("off:start"));
}

// The first scene is loaded before the first frame, so that frame shows it;
// later loads still happen at the end of the frame that asked for them.
TEST_F(EngineTest, TheFirstSceneRunsInTheFirstFrameAndLaterLoadsAtAFramesEnd) {
  WriteList(R"({"scenes": ["A", "B"]})");
  WriteScene("A", R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "tag": "a"}]}]})");
  WriteScene("B", R"({"objects": [{"name": "Y", "components": [{"type": "Recorder", "tag": "b"}]}]})");
  SceneManager::LoadScene("A");
  Frames(1);
  auto* first = engine().FindObjectOfType<Recorder>();
  ASSERT_NE(first, nullptr);
  EXPECT_GE(IndexOf("a:start"), 0);
  // Exactly one update after one frame: the scene was there before the frame began, and the frame
  // ran once.
  EXPECT_EQ(first->updates, 1);
  SceneManager::LoadScene("B");
  Frames(1);
  auto* second = engine().FindObjectOfType<Recorder>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->tag, "b");
  EXPECT_EQ(IndexOf("b:start"), -1) << "loaded at the frame's end, started in the next";
  EXPECT_EQ(second->updates, 0);
}

TEST_F(EngineTest, SwitchingOffStopsRoutinesAndSwitchingOnEnablesAgain) {
  GameObject& o = MakeObject("O");
  auto* r = o.AddComponent<Recorder>();
  Frames(1);
  r->StartCoroutine("Tick");
  // Waits of 0.1 s end at about 0.1, 0.2 and 0.3 s, so 0.35 s gives three ticks and stops well
  // away from the fourth.
  RunFor(0.35f);
  EXPECT_EQ(r->ticks, 3);
  o.SetActive(false);
  RunFor(0.5f);
  EXPECT_EQ(r->ticks, 3);
  o.SetActive(true);
  RunFor(0.5f);
  EXPECT_EQ(r->ticks, 3) << "a stopped routine does not come back by itself";
  // One enable from adding the component and one from switching the object back on; the single
  // disable lies between them.
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "r:enable"), 2);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "r:disable"), 1);
}

TEST_F(EngineTest, RoutineWaitingGameTimeStandsStillAtTimeScaleZero) {
  GameObject& o = MakeObject("O");
  auto* r = o.AddComponent<Recorder>();
  Frames(1);
  r->StartCoroutine("Tick");
  Time::timeScale = 0;
  int updatesBefore = r->updates;
  // RunFor has to go by frame time and not by scaled game time, which stands still here; more than
  // 50 updates show that the frames really ran.
  RunFor(1.0f);
  EXPECT_EQ(r->ticks, 0);
  EXPECT_GT(r->updates, updatesBefore + 50) << "frames go on";
  Time::timeScale = 1;
  // Long enough for one wait of 0.1 s and too short for two. Time spent at scale zero must not
  // count towards it.
  RunFor(0.12f);
  EXPECT_EQ(r->ticks, 1);
}

TEST_F(EngineTest, CachedHandleIsEmptyAfterUnloadAndLookupFindsTheNewScenesComponent) {
  WriteList(R"({"scenes": ["A", "B"]})");
  // Both scenes name their object "X", so a handle that found its target again by name would
  // wrongly come alive in B; the tags tell the two apart.
  WriteScene("A", R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "tag": "a"}]}]})");
  WriteScene("B", R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "tag": "b"}]}]})");
  SceneManager::LoadScene("A");
  Frames(1);
  Handle<Recorder> cached(engine().FindObjectOfType<Recorder>());
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->tag, "a");
  SceneManager::LoadScene("B");
  Frames(1);
  EXPECT_FALSE(cached) << "the handle outlived its scene";
  Recorder* fresh = engine().FindObjectOfType<Recorder>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->tag, "b");
  EXPECT_GE(IndexOf("a:destroy"), 0);
}

TEST_F(EngineTest, ScheduledCallIsDroppedWithItsSceneAndSceneLoadedComesAfterObjects) {
  WriteList(R"({"scenes": ["A", "B"]})");
  WriteScene("A", R"({"objects": [{"name": "X", "components": [{"type": "Recorder"}]}]})");
  WriteScene("B", R"({"objects": [{"name": "Y", "components": [{"type": "Recorder", "tag": "y"}]}]})");
  SceneManager::LoadScene("A");
  Frames(1);
  GameObject& keeper = MakeObject("Keeper");
  // Must come before the load, or the object would go with scene A and take its listener along.
  engine().DontDestroyOnLoad(&keeper);
  auto* listener = keeper.AddComponent<Recorder>();
  bool sawY = false;
  // Looks at the world at the moment of the call: by then B's object must exist and its component
  // must already be enabled.
  engine().AddSceneLoadedListener(*listener, [&](Scene& s) {
    sawY = s.name == "B" && engine().FindByName("Y") && IndexOf("y:enable") >= 0;
  });
  auto* doomed = engine().FindObjectOfType<Recorder>();
  // The load happens at the end of the coming frame, long before 0.5 s have passed, so this call
  // is still waiting when scene A goes.
  doomed->Invoke("Called", 0.5f);
  SceneManager::LoadScene("B");
  RunFor(1.0f);
  EXPECT_TRUE(sawY);
  EXPECT_TRUE(engine().FindByName("Keeper")) << "kept alive across the load";
}

TEST_F(EngineTest, SceneFileErrorsAreLoggedWithFileAndPathAndTheRestLoads) {
  WriteList(R"({"scenes": ["Bad"]})");
  // Three faults in one child: an unknown type, a number where a text belongs and an unknown
  // setting. None may stop the others from being reported, nor the neighbour "Fine" from loading.
  WriteScene("Bad", R"({"objects": [
    {"name": "Root", "children": [
      {"name": "Child", "components": [{"type": "NoSuchType"}, {"type": "Recorder", "tag": 5, "colour": 1}]}]},
    {"name": "Fine", "components": [{"type": "Recorder", "tag": "fine"}]}]})");
  SceneManager::LoadScene("Bad");
  Frames(2);
  EXPECT_TRUE(Logged("Bad.json")) << Log::Captured();
  EXPECT_TRUE(Logged("Root/Child"));
  EXPECT_TRUE(Logged("NoSuchType"));
  EXPECT_TRUE(Logged("colour"));
  EXPECT_GE(IndexOf("fine:start"), 0);
  // The tag 5 is refused, so the recorder keeps the tag "r" and its start is logged under that.
  EXPECT_GE(IndexOf("r:start"), 0) << "the component with a bad setting keeps its default";
}

TEST_F(EngineTest, BrokenSceneFileKeepsTheOldScene) {
  WriteList(R"({"scenes": ["A", "Broken"]})");
  WriteScene("A", R"({"objects": [{"name": "X"}]})");
  // The text breaks off inside an object. Scene A can only stay if the new file is read before the
  // old scene is taken down.
  WriteScene("Broken", R"({"objects": [ {"name": )");
  SceneManager::LoadScene("A");
  Frames(1);
  SceneManager::LoadScene("Broken");
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
  EXPECT_TRUE(Logged("Broken"));
}

}  // namespace

namespace {

TEST_F(EngineTest, BindingWhoseTargetIsDestroyedIsDroppedNotSentToTheOwner) {
  GameObject& owner = MakeObject("Owner");
  auto* own = owner.AddComponent<Recorder>();
  GameObject& target = MakeObject("Target");
  auto* aimed = target.AddComponent<Recorder>();
  // Stands in for what a scene load would supply: the file name for messages, the scene in which
  // to look for "Target", and the object owning the binding.
  LoadContext ctx;
  ctx.file = "test";
  ctx.scene = &scene();
  ctx.object = &owner;
  OperationBinding binding;
  std::string err;
  ASSERT_TRUE(SettingCodec<OperationBinding>::Read(json{{"target", "Target"}, {"op", "Called"}}, binding, ctx, err))
      << err;
  // No scene load runs here, so the test itself runs the steps that reading left for later, and
  // does so before the binding is first used.
  for (auto& resolve : ctx.deferred) resolve();
  binding.Invoke(&owner);
  EXPECT_EQ(aimed->calls, 1);
  engine().Destroy(&target);
  // Gives the engine a frame to carry out the destruction before the binding is used again.
  Frames(1);
  // The owner is passed in again, so falling back to it would raise own->calls, which must stay 0.
  binding.Invoke(&owner);
  EXPECT_EQ(own->calls, 0);
  EXPECT_TRUE(Logged("target is gone"));
}

TEST_F(EngineTest, ObjectTakenFromItsParentBecomesARootOfItsSceneAndMovesBack) {
  GameObject& holder = MakeObject("Holder");
  // AddChild returns the new child, so `item` is "Inner" and its parent, `itemRoot`, is the object
  // named "Item". This lets the test see that the child keeps its scene while its parent moves.
  GameObject* item = MakeObject("Item", &holder).AddChild("Inner");
  GameObject* itemRoot = item->parent();
  itemRoot->SetParent(nullptr);
  ASSERT_EQ(scene().FindRoot("Item"), itemRoot) << "still alive, now a root";
  EXPECT_EQ(itemRoot->parent(), nullptr);
  EXPECT_EQ(item->scene(), &scene());
  EXPECT_EQ(holder.childCount(), 0u);

  // The way back has to take the object off the scene's roots, or it would be listed both there
  // and under its holder.
  itemRoot->SetParent(&holder);
  EXPECT_EQ(scene().FindRoot("Item"), nullptr);
  ASSERT_EQ(holder.childCount(), 1u);
  EXPECT_EQ(holder.GetChild(0), itemRoot);
  EXPECT_EQ(item->scene(), &scene());
}

}  // namespace

namespace {

// Under itself or anything below it an object would close a loop in the
// tree; the move is refused with an error line and the tree stays as it was.
TEST_F(EngineTest, ObjectIsNotMovedUnderItselfOrItsOwnDescendant) {
  GameObject& top = MakeObject("Top");
  GameObject& moved = MakeObject("Moved", &top);
  GameObject& child = MakeObject("Child", &moved);
  GameObject& grandchild = MakeObject("Grandchild", &child);
  // Covers the object itself, its direct child and a deeper descendant; a check of the direct
  // parent alone would miss the last.
  for (GameObject* below : {&moved, &child, &grandchild}) {
    SCOPED_TRACE(below->name);
    // Without this, an error line from the previous round could satisfy the check below.
    Log::ClearCaptured();
    moved.SetParent(below);
    ASSERT_EQ(moved.parent(), &top);  // before walking what could be a loop
    EXPECT_EQ(top.childCount(), 1u);
    EXPECT_EQ(grandchild.Path(), "Top/Moved/Child/Grandchild");
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_TRUE(Logged("[error] SetParent: \"Top/Moved\" cannot go under \"" + below->Path() + "\""))
        << Log::Captured();
  }
  // A move elsewhere still goes through, the subtree with it.
  GameObject& other = MakeObject("Other");
  moved.SetParent(&other);
  EXPECT_EQ(grandchild.Path(), "Other/Moved/Child/Grandchild");
}

}  // namespace
