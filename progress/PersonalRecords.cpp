/*
 * Keeps the records in memory and moves them to and from the preference store.
 * GlobalVariables::Awake loads them, SpinRecorder raises them during play, and the end of a game
 * stores them. The two running totals are doubles, so that small amounts per step add up, yet stay
 * capped at INT_MAX to fit the whole numbers stored.
 */
#include "progress/PersonalRecords.h"

#include <algorithm>
#include <climits>

#include "platform/core/Globals.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/PrefKeys.h"
#include "progress/StoredCount.h"

SPINNER_GLOBAL(recordTopSpeed, "recordTopSpeed", PersonalRecords::topSpeedRpm)
SPINNER_GLOBAL(recordLongestSpin, "recordLongestSpin", PersonalRecords::longestSpinSeconds)
SPINNER_GLOBAL(recordSpins, "recordSpins", PersonalRecords::spins)
SPINNER_GLOBAL(recordRevolutions, "recordRevolutions", PersonalRecords::revolutions)
SPINNER_GLOBAL(recordSpinTime, "recordSpinTime", PersonalRecords::spinningSeconds)

namespace {

constexpr const char* kOwner = "PersonalRecords";

int WholeWithin(double value) {
  // Clamped first because converting a double outside int's range is undefined. The fraction is
  // dropped: 12.9 becomes 12.
  return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(INT_MAX)));
}

}  // namespace

void PersonalRecords::LoadStored() {
  // An empty result leaves the value in memory, here and below.
  if (auto v = StoredCount::Read(PrefKeys::RecordTopSpeed, kOwner)) topSpeedRpm = *v;
  if (auto v = StoredCount::Read(PrefKeys::RecordLongestSpin, kOwner)) longestSpinSeconds = *v;
  if (auto v = StoredCount::Read(PrefKeys::RecordSpins, kOwner)) spins = *v;
  if (auto v = StoredCount::Read(PrefKeys::RecordRevolutions, kOwner)) revolutions = *v;
  if (auto v = StoredCount::Read(PrefKeys::RecordSpinTime, kOwner)) spinningSeconds = *v;
}

void PersonalRecords::Store() {
  PlayerPrefs::SetInt(PrefKeys::RecordTopSpeed, topSpeedRpm);
  PlayerPrefs::SetInt(PrefKeys::RecordLongestSpin, longestSpinSeconds);
  PlayerPrefs::SetInt(PrefKeys::RecordSpins, spins);
  // Only the stored copy loses its fraction; the running total keeps it until the next load.
  PlayerPrefs::SetInt(PrefKeys::RecordRevolutions, WholeWithin(revolutions));
  PlayerPrefs::SetInt(PrefKeys::RecordSpinTime, WholeWithin(spinningSeconds));
}

void PersonalRecords::CountSpin() {
  // Stops at the largest int, as going past it would be signed overflow.
  if (spins < INT_MAX) ++spins;
}

void PersonalRecords::AddSpinning(double seconds, double turns) {
  spinningSeconds = std::min(spinningSeconds + seconds, static_cast<double>(INT_MAX));
  revolutions = std::min(revolutions + turns, static_cast<double>(INT_MAX));
}

bool PersonalRecords::OfferTopSpeed(int rpm) {
  // A tie is no record, so callers hear true only when the value really rose.
  if (rpm <= topSpeedRpm) return false;
  topSpeedRpm = rpm;
  return true;
}

bool PersonalRecords::OfferSpinLength(int seconds) {
  if (seconds <= longestSpinSeconds) return false;
  longestSpinSeconds = seconds;
  return true;
}
