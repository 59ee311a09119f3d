/*
 * Gives banners and interstitials a slot of their own each, while the reward-based video is one
 * shared object. A load checks the ad-unit id and waits in the slot; a banner is then drawn at
 * once, whereas the other two wait for Show to raise the overlay. Their slots become Showing only
 * after the overlay accepts, and are freed before the closing events so that a handler can load
 * again.
 */
#include "platform/ads/NetworkB.h"

#include <cctype>

#include "platform/ads/AdBanner.h"
#include "platform/ads/AdClock.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSupply.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/StaticReset.h"

namespace NetworkB {
namespace {

constexpr const char* kUnitPrefix = "nb-app-pub-";

// Empty text does not count as digits. The cast is needed because isdigit is undefined for
// negative char values.
bool AllDigits(const std::string& text) {
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !text.empty();
}

std::string Refusal(const std::string& adUnitId) {
  return IsAdUnitId(adUnitId) ? std::string() : "Invalid ad unit id \"" + adUnitId + "\"";
}

// Fractions of the screen with y growing upwards, so TopLeft is (0, 1).
Vec2 AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 0};
}

std::unique_ptr<RewardBasedVideoAd>& video() {
  static std::unique_ptr<RewardBasedVideoAd> v;
  return v;
}

}  // namespace

SPINNER_STATIC_RESET(NetworkB, [] { RewardBasedVideoAd::Reset(); })

bool IsAdUnitId(const std::string& id) {
  const std::string prefix = kUnitPrefix;
  // The 27 is 16 digits, a slash and 10 digits; with the 11-character prefix an id has 38
  // characters. Checking the length first keeps the indexing below in range.
  if (id.size() != prefix.size() + 27 || id.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = id.substr(prefix.size());
  return rest[16] == '/' && AllDigits(rest.substr(0, 16)) && AllDigits(rest.substr(17));
}

Vec2 AdSize::Pixels() const {
  if (!smart) return {static_cast<float>(width), static_cast<float>(height)};
  // A height of 400 gives 32, 720 gives 50 and 721 gives 90, so a 1280x720 screen gets a 1280x50
  // banner.
  const float h = Screen::height <= 400 ? 32.f : (Screen::height <= 720 ? 50.f : 90.f);
  return {static_cast<float>(Screen::width), h};
}

// --- Banner ---

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// Defined here, where AdBanner is a complete type, because the header only declares it and
// unique_ptr could not delete it there.
BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  slot_.Load(
      [this] {
        // Measured when the load ends, so a smart banner fits the screen as it is then.
        const Vec2 px = size_.Pixels();
        const std::string caption = "Network B banner " + std::to_string(static_cast<int>(px.x)) + "x" +
                                    std::to_string(static_cast<int>(px.y));
        banner_ = std::make_unique<AdBanner>(caption, px, AnchorOf(position_), Vec2{}, [this] { Clicked(); });
        // Applies a Hide made while loading, before the handlers hear of the banner.
        banner_->SetVisible(!hidden_);
        OnAdLoaded.Emit();
      },
      [this](const std::string& why) { OnAdFailedToLoad.Emit(why); }, Refusal(adUnitId_));
}

void BannerView::Show() {
  hidden_ = false;
  if (banner_) banner_->SetVisible(true);
}

void BannerView::Hide() {
  hidden_ = true;
  if (banner_) banner_->SetVisible(false);
}

// Final: LoadAd does nothing afterwards. Clearing the slot cancels a load under way, which would
// otherwise still create a banner.
void BannerView::Destroy() {
  destroyed_ = true;
  slot_.Clear();
  banner_.reset();
}

bool BannerView::isShown() const { return banner_ && banner_->visible(); }

void BannerView::Clicked() {
  OnAdOpening.Emit();
  OnAdLeavingApplication.Emit();
}

// --- Interstitial ---

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest&) {
  slot_.Load([this] { OnAdLoaded.Emit(); }, [this](const std::string& why) { OnAdFailedToLoad.Emit(why); },
             Refusal(adUnitId_));
}

void InterstitialAd::Show() {
  if (!slot_.IsReady()) {
    Log::Warning("network B: interstitial not loaded; nothing shown");
    return;
  }
  // Expires when this object dies or Destroy replaces alive_; the end callback then returns
  // without touching this.
  std::weak_ptr<bool> alive = alive_;
  // Captured by the callback to keep the interstitial alive while it is on screen. It is null if
  // no shared_ptr owns the object, and then only the alive check protects this.
  std::shared_ptr<InterstitialAd> self = weak_from_this().lock();
  AdPresentation ad{"Network B", "interstitial", AdSupply::kInterstitialSeconds, false, false};
  if (!AdOverlay::Show(ad, [this, self, alive](AdEnding ending) {
        if (alive.expired()) return;
        slot_.EndShow();
        if (ending == AdEnding::Clicked) OnAdLeavingApplication.Emit();
        OnAdClosed.Emit();
      }))
    return;
  slot_.BeginShow();
  OnAdOpening.Emit();
}

void InterstitialAd::Destroy() {
  slot_.Clear();
  alive_ = std::make_shared<bool>(true);  // an interstitial on screen no longer reports to this one
}

// --- Reward-based video ---

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
  if (!video()) video().reset(new RewardBasedVideoAd());
  return *video();
}

void RewardBasedVideoAd::Reset() { video().reset(); }

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  Log::Info("network B: loading the reward-based video of " + adUnitId);
  slot_.Load([this] { OnAdLoaded.Emit(); }, [this](const std::string& why) { OnAdFailedToLoad.Emit(why); },
             Refusal(adUnitId));
}

void RewardBasedVideoAd::Show() {
  if (!slot_.IsReady()) {
    Log::Warning("network B: reward-based video not loaded; nothing shown");
    return;
  }
  const RewardOutcome outcome = AdSupply::Outcome();
  if (outcome == RewardOutcome::Failed) {
    // A failed outcome uses up the loaded video, so a new load is needed. The game hears only
    // OnAdClosed, with no opening or start before it.
    slot_.Clear();
    Log::Warning("network B: the reward-based video could not be played");
    AdClock::After(0, [] { Instance().OnAdClosed.Emit(); });
    return;
  }
  const bool earns = outcome == RewardOutcome::Finished;
  AdPresentation ad{"Network B", "rewarded video", earns ? AdSupply::kRewardedSeconds : AdSupply::kSkippedSeconds,
                    true, earns};
  // Captures only earns and looks the video up at the end, so a Reset in between leaves no
  // dangling pointer.
  if (!AdOverlay::Show(ad, [earns](AdEnding ending) {
        RewardBasedVideoAd& v = Instance();
        v.slot_.EndShow();
        if (earns && ending == AdEnding::Completed) v.OnAdRewarded.Emit(v.reward);
        v.OnAdClosed.Emit();
      }))
    return;
  slot_.BeginShow();
  OnAdOpening.Emit();
  // OnAdOpening is emitted inside Show, while OnAdStarted waits for the clock's delivery.
  AdClock::After(0, [] { Instance().OnAdStarted.Emit(); });
}

}  // namespace NetworkB
