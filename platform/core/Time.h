// Game time and real time as the frame loop advances them. Game time runs at
// the time scale (0 while paused); unscaled time always runs.
#pragma once
#include <cstdint>

struct Time {
  static inline double time = 0;            // game seconds since start
  static inline double unscaledTime = 0;    // real (or simulated) seconds since start
  static inline float deltaTime = 0;        // game seconds of this frame
  static inline float unscaledDeltaTime = 0;
  static inline float timeScale = 1;
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 0.3333f;  // a long stall runs at most this many fixed steps' worth
  static inline uint64_t frameCount = 0;
  static inline bool inFixedStep = false;

  static void Reset() {
    time = unscaledTime = 0;
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    inFixedStep = false;
  }
};
