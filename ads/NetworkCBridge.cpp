/*
 * Starts network C and keeps a rewarded video on the way. Start registers this object's name with
 * the network, so the network's event texts arrive in onNetworkCEventReceived, which acts on two
 * of them. An approved reward is checked for form, paid through Data and followed by the next
 * load, and a failed load is simply tried again.
 */
#include "ads/NetworkCBridge.h"

#include <cctype>
#include <vector>

#include "ads/AdsKeys.h"
#include "ads/Data.h"
#include "platform/ads/NetworkC.h"
#include "platform/ads/RemoteSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/KeepAlive.h"
#include "platform/core/Log.h"

SPINNER_REGISTER_COMPONENT(NetworkCBridge)

namespace {

constexpr const char* kRewardApproved = "REWARDAPPROVEDINFO";
constexpr const char* kLoadFailed = "LOADFAILED";

// Empty pieces are kept, so "a||b" gives "a", "" and "b", and the result holds at least one piece
// even for empty text.
std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t i = text.find(at); i != std::string::npos; i = text.find(at, from)) {
    parts.push_back(text.substr(from, i - from));
    from = i + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// A decimal number and nothing else: an optional sign, digits, at most one point.
bool IsDecimal(const std::string& text) {
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  bool digits = false, point = false;
  // "-2.5" passes, while "1.2.3" stops at its second point and "." ends with no digit seen.
  for (; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) digits = true;
    else if (text[i] == '.' && !point) point = true;
    else return false;
  }
  return digits;
}

}  // namespace

void NetworkCBridge::Reflect(TypeBuilder<NetworkCBridge>& t) {
  t.Op("onNetworkCEventReceived", &NetworkCBridge::onNetworkCEventReceived);
}

void NetworkCBridge::Start() {
  if (!KeepAliveOnce(*this)) return;
  if (!RemoteSettings::GetBool(AdsKeys::BlockAd)) return;
  NetworkC::setSdkKey(sdkKey);
  NetworkC::initializeSdk();
  NetworkC::loadRewardedVideo();
  NetworkC::setEventReceiver(gameObject()->name);
  NetworkC::preloadInterstitial();
}

void NetworkCBridge::onNetworkCEventReceived(std::string text) {
  if (text.find(kRewardApproved) != std::string::npos) {
    const auto fields = Split(text, '|');
    // The count is tested first, so fields[1] is read only when it exists.
    if (fields.size() < 3 || !IsDecimal(fields[1])) {
      Log::Warning("network C reward text dropped: " + text);
      return;
    }
    Data::RewardedAdWatched();
    NetworkC::loadRewardedVideo();
  } else if (text == kLoadFailed) {
    NetworkC::loadRewardedVideo();
  }
}
