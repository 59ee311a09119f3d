/*
 * Counts down the videos still needed for a shop item and unlocks it at zero. Awake either
 * restores an earlier unlock or shows the stored count with the item's button disabled.
 * RewardedVideoAdCaller requests a video through RewardedRequest, and VideoWatched takes one off
 * through Complete. On either unlocking path the shop is told and this counter object is
 * destroyed, leaving the item behind.
 */
#include "ads/VideoWatchTime.h"

#include <algorithm>

#include "ads/RewardedRequest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PrefKeys.h"
#include "shop/Shop.h"

SPINNER_REGISTER_COMPONENT(VideoWatchTime)

namespace {
constexpr const char* kTimesSuffix = "  Times";
constexpr const char* kCallToAction = "  Watch Ad";

// A null child or one without a Text is skipped, so an incomplete layout loses its label and
// nothing else.
void SetLabel(GameObject* holder, size_t index, const std::string& text) {
  GameObject* child = holder->GetChild(index);
  if (Text* label = child ? child->GetComponent<Text>() : nullptr) label->SetText(text);
}
}  // namespace

void VideoWatchTime::Reflect(TypeBuilder<VideoWatchTime>& t) {
  t.Setting("videoTime", &VideoWatchTime::videoTime)
      .Setting("nameTime", &VideoWatchTime::nameTime)
      .Setting("Scoler", &VideoWatchTime::Scoler)
      .Setting("popUpFunc", &VideoWatchTime::popUpFunc)
      .Setting("val", &VideoWatchTime::val)
      .Op("RewardedVideoAdCaller", &VideoWatchTime::RewardedVideoAdCaller)
      .Op("VideoWatched", &VideoWatchTime::VideoWatched)
      .Op("TempUnLock", &VideoWatchTime::TempUnLock);
}

void VideoWatchTime::Awake() {
  GameObject* item = gameObject()->parent();
  if (!item) {
    Log::Warning("VideoWatchTime: " + gameObject()->Path() + " has no shop item above it");
    return;
  }
  // Must come before the flag is read, since Complete stores it under the extended name: an item
  // "Red" with a counter "Video" uses the key "RedVideo".
  item->name += gameObject()->name;
  if (PlayerPrefs::GetInt(item->name) == 1) return RestoreUnlocked();
  // A stored 0 is taken as a counter not yet started, so it is filled with videoTime.
  if (PlayerPrefs::GetInt(nameTime) == 0) {
    PlayerPrefs::SetInt(nameTime, videoTime);
    PlayerPrefs::Save();
  }
  ShowCount(PlayerPrefs::GetInt(nameTime));
  SetLabel(gameObject(), 1, kCallToAction);
  SetButtonUsable(false);
}

void VideoWatchTime::RewardedVideoAdCaller() { RewardedRequest::Ask(*this, "Show Video Time= "); }

void VideoWatchTime::VideoWatched() { Complete(); }

void VideoWatchTime::TempUnLock() {}

void VideoWatchTime::Complete() {
  GameObject* item = gameObject()->parent();
  if (!item || nameTime.empty()) return;
  // For an item whose bought flag is 1 the counter is emptied first, so this one video completes
  // it however many were left.
  if (PlayerPrefs::GetInt(item->name + PrefKeys::BoughtSuffix) == 1) PlayerPrefs::SetInt(nameTime, 0);
  // Never below none left: a counter finished long ago stays at 0.
  const int count = std::max(0, PlayerPrefs::GetInt(nameTime) - 1);
  PlayerPrefs::SetInt(nameTime, count);
  // A stored 3 becomes 2 and the label reads "2  Times"; a stored 1 becomes 0 and falls through to
  // the unlock.
  if (count > 0) {
    ShowCount(count);
    PlayerPrefs::Save();
    return;
  }
  Log::Info("player name save");
  PlayerPrefs::SetInt(item->name, 1);
  // The flag and the count are saved together before the shop is called, so the unlock is already
  // stored whatever follows.
  PlayerPrefs::Save();
  SetButtonUsable(true);
  // The shop is told which item by its index: the carousel's centred item
  // need not be this one, neither at creation nor when a side card's counter
  // was tapped, and the unlock flag just stored is this item's.
  if (Shop* shop = popUpFunc ? popUpFunc->GetComponent<Shop>() : nullptr)
    shop->VideoBuy(Scoler.Get(), val);
  else
    Log::Warning("VideoWatchTime: no shop on popUpFunc for " + item->name);
  Destroy(gameObject());
}

void VideoWatchTime::RestoreUnlocked() {
  SetButtonUsable(true);
  if (Shop* shop = popUpFunc ? popUpFunc->GetComponent<Shop>() : nullptr)
    shop->RestoreVideoUnlock(Scoler.Get(), val);
  else
    Log::Warning("VideoWatchTime: no shop on popUpFunc for " + gameObject()->parent()->name);
  Destroy(gameObject());
}

void VideoWatchTime::ShowCount(int count) { SetLabel(gameObject(), 0, std::to_string(count) + kTimesSuffix); }

void VideoWatchTime::SetButtonUsable(bool usable) {
  GameObject* item = gameObject()->parent();
  if (Button* button = item ? item->GetComponent<Button>() : nullptr) button->SetInteractable(usable);
}
