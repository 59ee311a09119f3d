/*
 * Describes the banner as JSON, has AdScreenParts turn it into live objects, then attaches the
 * click handler to the strip's button. The result is held through root_: the destructor destroys
 * it, while SetVisible does nothing and visible answers false once the handle is empty.
 */
#include "platform/ads/AdBanner.h"

#include "platform/ads/AdScreenParts.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace {
constexpr int kBannerOrder = 31000;  // above the game, below full-screen advertisements
}

AdBanner::AdBanner(std::string caption, Vec2 size, Vec2 anchor, Vec2 offset, std::function<void()> onClick) {
  nlohmann::json root = AdScreenParts::CanvasRoot("AdBanner", kBannerOrder, false);
  nlohmann::json strip = AdScreenParts::Tinted("Strip", {0.97f, 0.95f, 0.85f, 1});
  // One fraction serves as both anchors and the pivot, so {0.5, 0} puts the strip's lower middle
  // on the screen's lower middle, before the offset.
  strip["rect"] = AdScreenParts::Rect(anchor, anchor, anchor, offset, size);
  strip["components"].push_back({{"type", "Button"}});
  // A strip 50 high gets size 18, one 90 high gets 28.
  nlohmann::json label = AdScreenParts::Label("Caption", caption, size.y >= 90 ? 28 : 18);
  label["components"][0]["color"] = {0.15f, 0.12f, 0.3f, 1};
  strip["children"] = nlohmann::json::array({label});
  root["children"].push_back(strip);
  GameObject* made = AdScreenParts::Build(root, "banner advertisement");
  root_.Reset(made);
  // After a failed build there is no button to attach to, so onClick is never called.
  if (!made) return;
  if (GameObject* s = made->Find("Strip"))
    if (auto* button = s->GetComponent<Button>()) button->onClick.AddListener(std::move(onClick));
  Log::Info("ads: banner " + caption);
}

AdBanner::~AdBanner() {
  if (GameObject* root = root_.Get()) Destroy(root);
}

void AdBanner::SetVisible(bool visible) {
  if (GameObject* root = root_.Get()) root->SetActive(visible);
}

bool AdBanner::visible() const {
  GameObject* root = root_.Get();
  return root && root->activeSelf();
}
