// Every preference key the game reads or writes, in one table, so that no
// writer and reader can drift apart by a typo.
#pragma once

namespace PrefKeys {
inline constexpr const char* TotalCoins = "TotalCoins";
inline constexpr const char* HiScore = "HiScore";
inline constexpr const char* LevelNo = "levelNo";
inline constexpr const char* ShopItems = "ShopItems";
inline constexpr const char* BoughtSuffix = "check";  // item name + "check": bought with coins
inline constexpr const char* LevelReward = "LevelReward";
inline constexpr const char* VremeQuit = "VremeQuit";
inline constexpr const char* ObjectToFind = "ObjectToFind";
inline constexpr const char* AppStartedNumber = "appStartedNumber";
inline constexpr const char* AlreadyRated = "alreadyRated";
inline constexpr const char* RateUs = "RateUs";
inline constexpr const char* EscButton = "escbtn";
inline constexpr const char* SoundOn = "SoundOn";
inline constexpr const char* MusicOn = "MusicOn";
inline constexpr const char* PanelAds = "PanelAds";
inline constexpr const char* NativeAdsHandle = "NativeAdsHandle";
inline constexpr const char* CanShowPromotionBanner = "CanShowPromotionBanner";
// Personal records (PersonalRecords.h), whole numbers in the units named,
// written with "TotalCoins" at its every save in play.
inline constexpr const char* RecordTopSpeed = "RecordTopSpeed";        // revolutions per minute
inline constexpr const char* RecordLongestSpin = "RecordLongestSpin";  // seconds, from the flick to rest
inline constexpr const char* RecordSpins = "RecordSpins";              // spins ever
inline constexpr const char* RecordRevolutions = "RecordRevolutions";  // revolutions ever
inline constexpr const char* RecordSpinTime = "RecordSpinTime";        // seconds spent spinning ever
// The settings panel's switches beside sound and music (PlayerSwitches.h),
// 1 on and 0 off, written when flipped. Never written: vibration is on, and
// reduce motion follows the device's preference (a browser's).
inline constexpr const char* VibrationOn = "VibrationOn";
inline constexpr const char* ReduceMotion = "ReduceMotion";
// Written for the older menu set; nothing reads them.
inline constexpr const char* Sounds = "sounds";
inline constexpr const char* Pause = "pause";
}  // namespace PrefKeys
