// The arithmetic that turns pointer movement into spin: which way a movement
// goes round the world origin (where the spinner sits) and how strong a drag
// or a flick is. Kept apart from the component so that it reads as formulas.
#pragma once
#include "platform/core/Math.h"

namespace SpinGesture {

// Power per world unit of pointer movement.
inline constexpr float kPowerPerUnit = 2.25f;
// A flick must cover more than this many world units to get a new power.
inline constexpr float kFlickMinDistance = 0.15f;
// A flick against the previous one's direction is this much weaker, so that
// stopping a fast spin takes a few strokes.
inline constexpr float kCounterFlickDivisor = 4.5f;

// The z of a × b, both taken as vectors from the world origin in the plane z = 0.
float CrossZ(Vec3 a, Vec3 b);

// -1, 0 or +1: the sign of a cross product's z once normalised; a vector of
// length 1e-5 or less normalises to zero and gives 0.
int DirectionOf(float crossZ);

// Length of the pointer's movement times the power per unit.
float DragPower(Vec3 from, Vec3 to);

// The power of a flick that covered `distance` in `seconds`; false (leaving
// `power` alone) when the flick was too short or took no time.
bool FlickPower(float distance, float seconds, bool againstPreviousFlick, float& power);

// The power of a flick made with a key held `seconds`: `shortPower` for a
// tap, rising to `hardestPower` once held `fullSeconds`. The rise is slow at
// first (a cube of the time held) so that, from rest, the spin a longer hold
// gives keeps growing over most of the hold instead of reaching the top speed
// within its first fifth; the last of it still tells against a fast spin. A
// flick against the previous one is as much weaker as a finger's.
float KeyFlickPower(float seconds, float shortPower, float hardestPower, float fullSeconds, bool againstPreviousFlick);

}  // namespace SpinGesture
