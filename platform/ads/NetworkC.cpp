/*
 * Tells the game what happens through text messages sent to a named scene object. The key must be
 * set and initializeSdk must accept it before loads can succeed; until then they fail after the
 * usual delay. Full-screen advertisements go from slot to overlay and back, while a banner uses
 * its slot only to time the load. Load results and endings are sent directly, but messages caused
 * by a show call are put off through the clock so that they do not arrive inside it.
 */
#include "platform/ads/NetworkC.h"

#include <cctype>
#include <memory>

#include "platform/ads/AdBanner.h"
#include "platform/ads/AdClock.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSlot.h"
#include "platform/ads/AdSupply.h"
#include "platform/ads/LazyState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticReset.h"

namespace NetworkC {
namespace {

constexpr size_t kSdkKeyLength = 86;
constexpr float kBannerWidth = 320, kBannerHeight = 50;

// Dropping this cancels the loads under way through the slots' destructors and releases the
// banner.
struct State {
  std::string sdkKey;
  bool initialized = false;
  std::string receiver;
  AdSlot rewarded{'C'};
  AdSlot interstitial{'C'};
  AdSlot bannerLoad{'C'};
  std::unique_ptr<AdBanner> banner;
  RewardInfo reward;
};

State& state() { return LazyState<State>::Get(); }

// Delivered on the main thread in the frame, never inside the game's own call.
void Send(const std::string& text) {
  // The receiver is looked up at delivery, so a change made after queueing counts. With no name
  // set the message is dropped silently; a name without an object is logged.
  const std::string receiver = state().receiver;
  if (receiver.empty()) return;
  GameObject* target = FindObject(receiver);
  if (!target) {
    Log::Warning("network C: no scene object \"" + receiver + "\" for the event " + text);
    return;
  }
  target->SendMessage(kEventMessage, Value{text});
}

void SendLater(const std::string& text) {
  AdClock::After(0, [text] { Send(text); });
}

std::string NotStarted() { return state().initialized ? std::string() : "SDK not initialised"; }

// Gives the distance of the banner's lower left corner from the left or bottom edge. Named codes
// are tried first, and those of the other axis are not recognised.
float Axis(int code, float screen, float size, bool vertical) {
  if (code == kCenter) return (screen - size) / 2;
  if (!vertical && code == kLeft) return 0;
  if (!vertical && code == kRight) return screen - size;
  if (vertical && code == kTop) return screen - size;
  if (vertical && code == kBottom) return 0;
  // Other values are pixels from the left or the top. The vertical one is flipped because y grows
  // upwards: 100 on a 720-high screen with a 50-high banner gives 720 - 50 - 100 = 570.
  return vertical ? screen - size - static_cast<float>(code) : static_cast<float>(code);
}

void EndRewarded(AdEnding ending, bool earns) {
  // Freed before the messages, so the receiver can load the next video while handling one of them.
  state().rewarded.EndShow();
  Send("VIDEOSTOPPED");
  const RewardInfo& r = state().reward;
  // A video with the "skipped" outcome may run out its 2 seconds and still lands in the other
  // branch, because earns is false.
  if (earns && ending == AdEnding::Completed)
    Send("REWARDAPPROVEDINFO|" + r.amount + "|" + r.currency);
  else
    Send("USERCLOSEDEARLY");
  Send("HIDDENREWARDED");
}

}  // namespace

SPINNER_STATIC_RESET(NetworkC, [] { NetworkC::Reset(); })

bool IsSdkKey(const std::string& key) {
  if (key.size() != kSdkKeyLength) return false;
  // Only letters, digits and underscores pass; the cast keeps isalnum defined for negative char
  // values.
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

void setSdkKey(const std::string& key) { state().sdkKey = key; }

void initializeSdk() {
  State& s = state();
  if (s.initialized) return;
  // A refusal leaves initialized false, so the call can be repeated once a well-formed key is set.
  if (!IsSdkKey(s.sdkKey)) {
    Log::Error("network C: initialise refused: the SDK key is not 86 letters, digits or \"_\"");
    return;
  }
  s.initialized = true;
  Log::Info("network C: initialised");
}

bool isInitialized() { return state().initialized; }

void setEventReceiver(const std::string& objectName) { state().receiver = objectName; }

void loadRewardedVideo() {
  Log::Info("network C: loading a rewarded video");
  // The reason is dropped: being offline, without fill or not initialised all reach the game as
  // the same LOADFAILED.
  state().rewarded.Load([] { Send("LOADEDREWARDED"); }, [](const std::string&) { Send("LOADFAILED"); }, NotStarted());
}

bool isRewardedVideoReady() {
  const bool ready = state().rewarded.IsReady();
  Log::Info(std::string("network C: rewarded video ready? ") + (ready ? "yes" : "no"));
  return ready;
}

void showRewardedVideo() {
  State& s = state();
  if (!s.rewarded.IsReady()) return Log::Warning("network C: no rewarded video loaded; nothing shown");
  const RewardOutcome outcome = AdSupply::Outcome();
  if (outcome == RewardOutcome::Failed) {
    // The video is used up although it never appeared, so another load is needed before the next
    // attempt.
    s.rewarded.Clear();
    return SendLater("DISPLAYFAILEDREWARDED");
  }
  const bool earns = outcome == RewardOutcome::Finished;
  AdPresentation ad{"Network C", "rewarded video", earns ? AdSupply::kRewardedSeconds : AdSupply::kSkippedSeconds,
                    true, earns};
  if (!AdOverlay::Show(ad, [earns](AdEnding ending) { EndRewarded(ending, earns); })) return;
  // Comes after the overlay accepts; if another advertisement is up, the video stays Ready and no
  // message is sent.
  s.rewarded.BeginShow();
  SendLater("DISPLAYEDREWARDED");
  SendLater("VIDEOBEGAN");
}

void preloadInterstitial() {
  state().interstitial.Load([] { Send("LOADEDINTER"); }, [](const std::string&) { Send("LOADINTERFAILED"); },
                            NotStarted());
}

bool hasPreloadedInterstitial() {
  const bool ready = state().interstitial.IsReady();
  Log::Info(std::string("network C: interstitial preloaded? ") + (ready ? "yes" : "no"));
  return ready;
}

void showInterstitial() {
  State& s = state();
  if (!s.interstitial.IsReady()) return Log::Warning("network C: no interstitial preloaded; nothing shown");
  AdPresentation ad{"Network C", "interstitial", AdSupply::kInterstitialSeconds, false, false};
  if (!AdOverlay::Show(ad, [](AdEnding ending) {
        // Asks state() again instead of capturing s, which would dangle if Reset ran while the
        // interstitial was on screen.
        state().interstitial.EndShow();
        if (ending == AdEnding::Clicked) Send("CLICKED");
        Send("HIDDENINTER");
      }))
    return;
  s.interstitial.BeginShow();
  SendLater("DISPLAYEDINTER");
}

void showBanner(int x, int y) {
  State& s = state();
  // The old banner and any load under way go first. Load ignores a slot that is not Empty, so
  // without Clear a second call during the wait would keep the first position.
  s.banner.reset();
  s.bannerLoad.Clear();
  s.bannerLoad.Load(
      [x, y] {
        State& st = state();
        const Vec2 size{kBannerWidth, kBannerHeight};
        // Worked out when the load ends, from the screen size at that moment. Centred on 1280x720,
        // the corner is (480, 335).
        const Vec2 corner{Axis(x, static_cast<float>(Screen::width), size.x, false),
                          Axis(y, static_cast<float>(Screen::height), size.y, true)};
        st.banner = std::make_unique<AdBanner>("Network C banner", size, Vec2{0, 0}, corner, [] { Send("CLICKED"); });
        // The banner is held separately, so the slot has nothing left to keep and returns to
        // Empty.
        st.bannerLoad.Clear();
        Send("LOADEDBANNER");
      },
      [](const std::string&) { Send("LOADBANNERFAILED"); }, NotStarted());
}

void hideBanner() {
  // Cancels a load under way, which would otherwise bring the banner up after it was hidden.
  state().bannerLoad.Clear();
  state().banner.reset();
}

bool isBannerShown() { return state().banner && state().banner->visible(); }

RewardInfo& reward() { return state().reward; }

// The next call to state() starts afresh: uninitialised, with no key and no receiver.
void Reset() { LazyState<State>::Drop(); }

}  // namespace NetworkC
