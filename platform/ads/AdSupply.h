// What the simulated networks have to give on this run: which of them have
// advertisements (`--ads-fill`, letters A to E), how rewarded videos end
// (`--ads-reward`), and how long loading and playing take. A network with no
// fill, or a device with no internet, answers every load with a failure.
#pragma once
#include <string>

enum class RewardOutcome { Finished, Skipped, Failed };

namespace AdSupply {

// Seconds of unscaled time; long enough to be seen, short enough for tests.
inline constexpr float kLoadSeconds = 0.5f;          // until a requested advertisement is ready
inline constexpr float kFailedLoadSeconds = 1.0f;    // until a load without fill reports its failure
inline constexpr float kInterstitialSeconds = 3.0f;  // an interstitial on screen
inline constexpr float kRewardedSeconds = 5.0f;      // a rewarded video played to its end
inline constexpr float kSkippedSeconds = 2.0f;       // a rewarded video the viewer leaves early
inline constexpr float kCloseControlAfter = 1.0f;    // the close control shows after this

// Whether network `letter` ('A'..'E') has advertisements to give.
bool HasFill(char letter);
RewardOutcome Outcome();
// A load can succeed: fill and an internet connection.
bool CanLoad(char letter);
// Why a load failed, in the words networks use.
std::string NoLoadReason(char letter);

}  // namespace AdSupply
