// Fixed names the advertising components share: the rewarded-video service's
// scene object, the messages of the reward road, the remote switch and
// network A's predefined locations.
#pragma once

namespace AdsKeys {
inline constexpr const char* RewardedVideoCaller = "RewardedVideoCaller";
inline constexpr const char* ShowRewardedAd = "ShowRewardedAd";
inline constexpr const char* VideoWatched = "VideoWatched";
inline constexpr const char* TempUnLock = "TempUnLock";
inline constexpr const char* BlockAd = "block_ad";

inline constexpr const char* MainMenuStart = "Main Menu Start";
inline constexpr const char* MainMenuEnd = "Main Menu End";
inline constexpr const char* GameLoopEnd = "Game Loop End";
inline constexpr const char* Static = "Static";
}  // namespace AdsKeys
