// The player's personal records: the top speed of any spin, the longest spin,
// and the totals of spins, revolutions and time spent spinning. Class-wide
// like the rest of the progress: the play scene's SpinRecorder adds to them
// as the spinner turns, the records panel shows them, and the preference
// store keeps them, loaded once at start and written at the moments the coin
// balance is written in play (never every frame).
#pragma once
#include "platform/core/StaticReset.h"

class PersonalRecords {
 public:
  SPINNER_CLASS_WIDE(int, topSpeedRpm, 0);         // whole revolutions per minute
  SPINNER_CLASS_WIDE(int, longestSpinSeconds, 0);  // whole seconds
  SPINNER_CLASS_WIDE(int, spins, 0);
  // Kept with their fractions while the game runs; the store holds whole
  // numbers, so a run may leave less than one revolution and one second behind.
  SPINNER_CLASS_WIDE(double, revolutions, 0);
  SPINNER_CLASS_WIDE(double, spinningSeconds, 0);

  // What the store holds, key by key where it holds a whole number.
  static void LoadStored();
  // Written under their keys; the caller saves the store with the rest.
  static void Store();

  // Each stops at the largest int rather than wrapping.
  static void CountSpin();
  static void AddSpinning(double seconds, double turns);
  // True when the record rose.
  static bool OfferTopSpeed(int rpm);
  static bool OfferSpinLength(int seconds);
};
