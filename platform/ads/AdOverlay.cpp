/*
 * Shows one simulated full-screen advertisement at a time and reports how it ended. Show fills the
 * single Showing record and builds the overlay; Step reads the viewer's input, checks the time,
 * and either refreshes the countdown or calls Finish. Finish removes the overlay, clears the
 * record and only then calls the handler. Times are unscaled, so a paused game does not stop the
 * countdown.
 */
#include "platform/ads/AdOverlay.h"

#include <cmath>

#include "platform/ads/AdScreenParts.h"
#include "platform/ads/AdSupply.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kOverlayOrder = 32000;  // above every canvas of the game

// The active flag, not root, tells whether an advertisement is running, since root can be empty
// after a failed build.
struct Showing {
  bool active = false;
  AdPresentation ad;
  double startedAt = 0;
  std::function<void(AdEnding)> onEnd;
  ObjectRef root;
};

Showing& showing() {
  static Showing s;
  return s;
}

nlohmann::json Placed(nlohmann::json part, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
  part["rect"] = AdScreenParts::Rect(anchorMin, anchorMax, pivot, pos, size);
  return part;
}

std::string TitleOf(const AdPresentation& ad) { return "Advertisement · " + ad.network + " · " + ad.kind; }

std::string StatusOf(const AdPresentation& ad, float left) {
  // Rounded up and never negative: 2.3 seconds left reads 3, and 0 appears only when the time is
  // up.
  const std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(left, 0.f))));
  if (!ad.rewarded) return "Closes in " + seconds;
  if (ad.rewardEarned) return "Reward earned when the video ends · " + seconds;
  return "This video ends early: no reward · " + seconds;
}

nlohmann::json Describe(const AdPresentation& ad) {
  nlohmann::json root = AdScreenParts::CanvasRoot("AdOverlay", kOverlayOrder, true);
  auto& children = root["children"];
  children.push_back(AdScreenParts::Tinted("Backdrop", {0.06f, 0.05f, 0.12f, 0.97f}));
  children.push_back(Placed(AdScreenParts::Picture("Icon", "video_icon"), {0.5f, 0.5f}, {0.5f, 0.5f},
                            {0.5f, 0.5f}, {0, 30}, {220, 220}));
  // Room for two lines each: on a phone held upright the words wrap.
  children.push_back(Placed(AdScreenParts::Label("Title", TitleOf(ad), 40), {0, 1}, {1, 1}, {0.5f, 1},
                            {0, -50}, {-200, 110}));
  children.push_back(Placed(AdScreenParts::Label("Status", StatusOf(ad, ad.seconds), 30), {0, 0}, {1, 0},
                            {0.5f, 0}, {0, 70}, {-200, 80}));
  nlohmann::json close = Placed(AdScreenParts::Picture("Close", "button_close"), {1, 1}, {1, 1}, {1, 1},
                                {-24, -24}, {96, 96});
  // Hidden at first; Step switches it on after kCloseControlAfter seconds, and PressedOn ignores
  // it until then.
  close["active"] = false;
  children.push_back(close);
  return root;
}

// Finds a part by the name Describe gave it, so the names must match; null when there is no
// overlay.
GameObject* Part(const char* name) {
  GameObject* root = showing().root.Get();
  return root ? root->Find(name) : nullptr;
}

const char* NameOf(AdEnding ending) {
  switch (ending) {
    case AdEnding::Completed: return "its time is up";
    case AdEnding::Closed: return "closed by the viewer";
    case AdEnding::Clicked: return "clicked through";
  }
  return "ended";
}

void Finish(AdEnding ending) {
  Showing& s = showing();
  Log::Info("ads: gone from the screen, " + std::string(NameOf(ending)) + ": " + TitleOf(s.ad));
  if (GameObject* root = s.root.Get()) Destroy(root);
  // Taken out before the record is cleared, which would destroy it. The clearing comes before the
  // call, so a Show from inside the handler is not refused.
  auto onEnd = std::move(s.onEnd);
  s = Showing{};
  // Told after the overlay is gone, so the network may show the next one.
  if (onEnd) onEnd(ending);
}

bool PressedOn(GameObject* part) {
  if (!part || !part->activeInHierarchy() || !part->rect) return false;
  // Tests only where the pointer is; the caller has already checked that the button went down.
  return part->rect->screenRect.Contains(Input::mousePosition());
}

// What the viewer did this frame; Completed means nothing that ends the ad.
bool ViewerEnded(float elapsed, AdEnding& ending) {
  const bool closable = elapsed >= AdSupply::kCloseControlAfter;
  if (closable && Input::GetKeyDown(KeyCode::Escape)) return ending = AdEnding::Closed, true;
  if (!Input::GetMouseButtonDown(0)) return false;
  // Tested before the click-through below, or a tap on the close control of an interstitial would
  // count as Clicked.
  if (closable && PressedOn(Part("Close"))) return ending = AdEnding::Closed, true;
  // A tap on an interstitial opens the advertiser's page; a video plays on.
  if (!showing().ad.rewarded) return ending = AdEnding::Clicked, true;
  return false;
}

}  // namespace

SPINNER_STATIC_RESET(AdOverlay, [] { AdOverlay::Reset(); })

namespace AdOverlay {

bool Show(const AdPresentation& ad, std::function<void(AdEnding)> onEnd) {
  Showing& s = showing();
  if (s.active) {
    Log::Warning("ads: " + ad.network + " " + ad.kind + " not shown: another advertisement is on screen");
    // The refused handler is dropped without a call, so the false result is the caller's only
    // answer.
    return false;
  }
  s.active = true;
  s.ad = ad;
  s.startedAt = Time::unscaledTime;
  s.onEnd = std::move(onEnd);
  // Even if the build fails and root stays empty, the advertisement runs its time and reports its
  // end.
  s.root.Reset(AdScreenParts::Build(Describe(ad), "advertisement overlay"));
  Log::Info("ads: showing " + TitleOf(ad));
  return true;
}

bool IsShowing() { return showing().active; }

std::string Title() { return showing().active ? TitleOf(showing().ad) : std::string(); }

std::string Status() {
  const Showing& s = showing();
  if (!s.active) return {};
  return StatusOf(s.ad, s.ad.seconds - static_cast<float>(Time::unscaledTime - s.startedAt));
}

void Step() {
  Showing& s = showing();
  if (!s.active) return;
  const float elapsed = static_cast<float>(Time::unscaledTime - s.startedAt);
  AdEnding ending = AdEnding::Completed;
  // Read before the input is discarded below, which would hide the press.
  const bool viewerEnded = ViewerEnded(elapsed, ending);
  Input::DiscardFrame();  // the game sees nothing of what touched the advertisement
  // With 5 seconds to run, an elapsed time of 5.01 ends it as Completed, unless the viewer acted
  // in the same step: then that ending is reported. Nothing may follow Finish here, since the
  // record is cleared and the handler may have filled it anew.
  if (viewerEnded || elapsed >= s.ad.seconds) return Finish(ending);
  if (GameObject* close = Part("Close")) close->SetActive(elapsed >= AdSupply::kCloseControlAfter);
  if (GameObject* status = Part("Status"))
    if (auto* text = status->GetComponent<Text>()) text->SetText(Status());
}

// The handler goes with the record and is not called.
void Reset() { showing() = Showing{}; }

}  // namespace AdOverlay
