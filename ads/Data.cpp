#include "ads/Data.h"

#include "ads/AdsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"

SPINNER_REGISTER_COMPONENT(Data)

void Data::Reflect(TypeBuilder<Data>&) {}

void Data::RewardedAdWatched() {
  Log::Info("Reward Received");
  const std::string name = PlayerPrefs::GetString(PrefKeys::ObjectToFind);
  // A name with "/" would be read as a path; a requester's name never has one.
  if (name.empty() || name.find('/') != std::string::npos) return;
  if (GameObject* requester = FindObject(name)) requester->SendMessage(AdsKeys::VideoWatched);
}
