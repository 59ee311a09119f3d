// The real shop panels (scenes/prefabs/ShopMain.json, ShopGamePlay.json) on a
// canvas of a test scene, with the real sound manager prefab, a preference
// file of its own and analytics written to a file by the desktop host.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/StaticReset.h"
#include "platform/device/HostActivity.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shop/ScrollRectSnapController.h"
#include "shop/Shop.h"
#include "shop/ShopCatalogue.h"
#include "sound/SoundManager.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestPaths.h"

class ShopFixture : public TestEngine {
 protected:
  static constexpr const char* kContent = "AnimationHolder/Body/ContentHolder/ScrollRect/ScrollObjectHolder";

  void SetUp() override {
    TestEngine::SetUp();
    OpenOwnPrefsFile("spinner-shop");
    analyticsFile_ = TestTempPath("spinner-shop-analytics");
    std::filesystem::remove(analyticsFile_);
    HostActivity::Install(MakeFileHostActivity("AnalyticsEvents", analyticsFile_.string()));
  }
  void TearDown() override {
    HostActivity::Install(nullptr);
    TestEngine::TearDown();
    std::filesystem::remove(analyticsFile_);
  }

  // The sound manager and a shop panel on a canvas, switched on.
  Shop& OpenShop(const char* prefab = "ShopMain") {
    scene();
    if (!SoundManager::Instance()) SceneLoader::InstantiateJson(QuietSoundManager(), nullptr, "test");
    GameObject& canvas = MakeObject("Canvas");
    canvas.rect.emplace();
    canvas.AddComponent<Canvas>();
    panel_ = SceneLoader::InstantiatePrefab(prefab, &canvas);
    panel_->SetActive(true);
    Frames(1);
    return *panel_->GetComponent<Shop>();
  }

  // Puts item i in the centre of the carousel, as a finished glide leaves it.
  void CentreItem(int i) {
    GameObject& content = Content();
    content.transform.localPosition.x = Carousel().snapPositions[Carousel().SlotOfItem(i)];
    RectLayout::PlaceInParent(content);
    content.parent()->GetComponent<ScrollRect>()->StopMovement();
    Frames(2);
    ASSERT_EQ(Carousel().currentCharacter, i);
  }

  // The game's sound manager without its music, which takes long to synthesise.
  static nlohmann::json QuietSoundManager() {
    const nlohmann::json noClip = {{"components", {{{"type", "AudioSource"}, {"clip", nullptr}}}}};
    return {{"prefab", "SoundManager"}, {"override", {{"MenuMusic", noClip}, {"GameplayMusic", noClip}}}};
  }

  GameObject& Panel() const { return *panel_; }
  GameObject& Content() const { return *panel_->Find(kContent); }
  ScrollRectSnapController& Carousel() const { return *Content().GetComponent<ScrollRectSnapController>(); }
  GameObject& Item(int i) const { return *Content().GetChild(i); }
  GameObject& At(const std::string& path) const {
    GameObject* found = panel_->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  std::string TextAt(const std::string& path) const { return At(path).GetComponent<Text>()->text; }

  // What the preference file holds for a key (null when absent).
  nlohmann::json Stored(const std::string& key) const {
    std::ifstream in(prefsFile());
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (!file.is_object() || !file.contains(key)) return nullptr;
    return file[key]["value"];
  }

  // Field k of a stored record.
  static std::string Field(const nlohmann::json& record, size_t k) {
    if (!record.is_string()) return "(no record)";
    auto fields = ShopCatalogue::SplitRecord(record.get<std::string>());
    return k < fields.size() ? fields[k] : "(no field)";
  }

  std::vector<std::string> AnalyticsLines() const {
    std::ifstream in(analyticsFile_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Whether the sound manager's source on child `name` is playing.
  static bool Playing(const char* name) {
    GameObject* source = SoundManager::Instance()->gameObject()->Find(name);
    return source && source->GetComponent<AudioSource>()->isPlaying();
  }

 private:
  GameObject* panel_ = nullptr;
  std::filesystem::path analyticsFile_;
};
