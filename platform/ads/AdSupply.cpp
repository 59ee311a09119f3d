/*
 * Answers from the launch options and the device's connection, read afresh on every call, so two
 * calls may differ.
 */
#include "platform/ads/AdSupply.h"

#include "platform/app/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"

namespace AdSupply {

bool HasFill(char letter) { return LaunchOptions::Current().adsFill.find(letter) != std::string::npos; }

RewardOutcome Outcome() {
  const std::string& text = LaunchOptions::Current().adsReward;
  if (text == "finished") return RewardOutcome::Finished;
  if (text == "skipped") return RewardOutcome::Skipped;
  if (text == "failed") return RewardOutcome::Failed;
  Log::Warning("ads: unknown rewarded outcome \"" + text + "\"; videos finish");
  return RewardOutcome::Finished;
}

bool CanLoad(char letter) { return Application::internetReachable() && HasFill(letter); }

// The connection is tested first, so an offline device without fill reports "Network Error".
// "Internal Error" remains when neither cause applies.
std::string NoLoadReason(char letter) {
  if (!Application::internetReachable()) return "Network Error";
  if (!HasFill(letter)) return "No Fill";
  return "Internal Error";
}

}  // namespace AdSupply
