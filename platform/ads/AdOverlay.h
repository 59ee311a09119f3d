// How a simulated network shows a full-screen advertisement: an interface
// overlay above everything that takes all input until it closes. It tells
// which network and what kind, counts down, and for a rewarded video whether
// the reward will be earned. It closes by itself when its time is up (on
// unscaled time, so also headless and while the game is paused); after a
// moment a close control (or the back key) may end it early, and a tap on an
// interstitial's body is a click-through. One advertisement at a time.
#pragma once
#include <functional>
#include <string>

enum class AdEnding { Completed, Closed, Clicked };

struct AdPresentation {
  std::string network;  // "Network D"
  std::string kind;     // "interstitial", "rewarded video"
  float seconds = 3;
  bool rewarded = false;
  bool rewardEarned = false;  // rewarded: whether playing to the end pays
};

namespace AdOverlay {

// False, with nothing shown, while another advertisement is on screen.
bool Show(const AdPresentation& ad, std::function<void(AdEnding)> onEnd);
bool IsShowing();
// What the overlay says now (tests, logs): title and status lines.
std::string Title();
std::string Status();

// The ads system's frame step, after input is read: the close control, the
// back key and click-through, the countdown, the end. Swallows the frame's
// input while an advertisement is up.
void Step();
void Reset();

}  // namespace AdOverlay
