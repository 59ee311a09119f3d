/*
 * Plays a rewarded video from the first network that has one, or shows a panel saying why none
 * plays. ShowRewardedAd runs the choice, and network D's result returns through HandleShowResult,
 * which pays for a finished video. ShowPanel hides the canvas, shows the panel and moves the
 * camera, in that order. The hidden children, the canvas name and the old camera position are
 * class-wide, so the static ShowCanvasAgain can undo the hiding without an instance.
 */
#include "ads/WatchVideo.h"

#include "ads/AdsKeys.h"
#include "ads/Data.h"
#include "ads/NetworkBAds.h"
#include "ads/NetworkEBridge.h"
#include "platform/ads/NetworkC.h"
#include "platform/ads/NetworkD.h"
#include "platform/ads/NetworkE.h"
#include "platform/core/ActivationCause.h"
#include "platform/core/Engine.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/world/Camera.h"
#include "progress/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(WatchVideo)

namespace {
// These are child positions under the service object, so reordering its children in the scene
// changes which panel appears.
constexpr size_t kNoVideoPanel = 0, kNoInternetPanel = 1, kPausePopUp = 2;
}

void WatchVideo::Reflect(TypeBuilder<WatchVideo>& t) {
  t.Setting("DeleteAllPreferences", &WatchVideo::DeleteAllPreferences)
      .Setting("positionOfPanel", &WatchVideo::positionOfPanel)
      .Setting("canvasName", &WatchVideo::canvasName)
      .Setting("rewardedPlacement", &WatchVideo::rewardedPlacement)
      .Op("ShowRewardedAd", &WatchVideo::ShowRewardedAd)
      .Op("HandleShowResult", &WatchVideo::HandleShowResult)
      .Op("Paused_Fun", &WatchVideo::Paused_Fun);
}

void WatchVideo::Awake() {
  if (!KeepAliveOnce(*this)) return;
  // Copied to class-wide state because ShowCanvasAgain is static and cannot read canvasName. It
  // follows the KeepAliveOnce check, so an instance refused there neither replaces the name nor
  // erases preferences.
  nameOfCanvas = canvasName;
  if (DeleteAllPreferences) PlayerPrefs::DeleteAll();
}

void WatchVideo::ShowRewardedAd() {
  if (!Application::internetReachable()) {
    Log::Info("Sorry,No Internet");
    ShowPanel(kNoInternetPanel);
    return;
  }
  // Network B only loads here; the game never shows its video. Unstarted, it is skipped.
  NetworkBAds::RequestRewardBasedVideo();
  if (NetworkD::IsReady(rewardedPlacement)) {
    // The callback may outlive this component; the handle then gives null and the result is
    // dropped.
    Handle<WatchVideo> self(this);
    NetworkD::Show(rewardedPlacement, {[self](NetworkD::ShowResult r) {
                     if (WatchVideo* w = self.Get()) w->HandleShowResult(static_cast<int>(r));
                   }});
    return;
  }
  if (NetworkC::isRewardedVideoReady()) return NetworkC::showRewardedVideo();
  if (NetworkE::isAdAvailable(NetworkEBridge::networkEPlacementID)) {
    NetworkE::playAd(NetworkEBridge::networkEPlacementID);
    NetworkEBridge::rewardedAd = true;
    return;
  }
  // No network had a video. RewardedRequest stored the requester's object name under this key,
  // which is how the service finds whom to tell.
  if (GameObject* requester = FindObject(PlayerPrefs::GetString(PrefKeys::ObjectToFind)))
    requester->SendMessage(AdsKeys::TempUnLock);
  ShowPanel(kNoVideoPanel);
}

void WatchVideo::HandleShowResult(int result) {
  switch (static_cast<NetworkD::ShowResult>(result)) {
    case NetworkD::ShowResult::Failed: Log::Error("The ad failed to be shown."); break;
    case NetworkD::ShowResult::Skipped: Log::Info("The ad was skipped before reaching the end."); break;
    case NetworkD::ShowResult::Finished: Data::RewardedAdWatched(); break;
  }
}

void WatchVideo::Paused_Fun() {
  Log::Info("Paused Fun Activate");
  Log::Info("move PausePopUp");
  if (GameObject* caller = FindObject(AdsKeys::RewardedVideoCaller))
    if (GameObject* popUp = caller->GetChild(kPausePopUp)) popUp->SetActive(true);
  if (GameObject* popUp = gameObject()->GetChild(kPausePopUp)) popUp->SetActive(true);
  PlayerPrefs::SetInt(PrefKeys::Pause, 1);
  MoveCameraToPanel();
}

void WatchVideo::ShowPanel(size_t index) {
  if (canvasName != "none")
    if (GameObject* canvas = FindObject(canvasName)) {
      hiddenCanvasChildren.clear();
      // Only children that are active now are hidden and recorded. One that was already hidden
      // stays out of the list, so closing the panel does not reveal it.
      for (auto& child : canvas->children()) {
        if (!child->activeSelf()) continue;
        hiddenCanvasChildren.emplace_back(child.get());
        child->SetActive(false);
      }
    }
  if (GameObject* panel = gameObject()->GetChild(index)) panel->SetActive(true);
  MoveCameraToPanel();
}

void WatchVideo::MoveCameraToPanel() {
  Camera* camera = Camera::main();
  if (!camera) return;
  // The position is read before the move; afterwards it would be the panel's own.
  initialCamerPosition = camera->gameObject()->WorldPosition();
  camera->gameObject()->SetWorldPosition(positionOfPanel);
}

void WatchVideo::ShowCanvasAgain() {
  GameObject* canvas = nameOfCanvas == "none" ? nullptr : FindObject(nameOfCanvas);
  if (!canvas) return;
  // The menu was only covered: its advertising moment and promotion views must not start over.
  ActivationCause::RestoreScope restoring;
  bool recorded = false;
  // A recorded child that has since been destroyed or moved to another parent is passed over.
  for (auto& child : hiddenCanvasChildren)
    if (GameObject* c = child.Get(); c && c->parent() == canvas) c->SetActive(true), recorded = true;
  // Applies when not a single recorded child could be shown, so the canvas does not stay blank
  // after the panel closes.
  if (!recorded)
    for (auto& child : canvas->children()) child->SetActive(true);
  hiddenCanvasChildren.clear();
}
