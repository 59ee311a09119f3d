/*
 * Asks one network per function for an interstitial, shows it if there is one, and returns whether
 * the waterfall should stop. Callers chain the functions with ||, so false hands over to the next
 * network. The network's name goes into `asked` before its answer is known, so the text also holds
 * the networks that had nothing.
 */
#include "ads/InterstitialSteps.h"

#include "ads/NetworkBAds.h"
#include "ads/NetworkEBridge.h"
#include "platform/ads/NetworkA.h"
#include "platform/ads/NetworkC.h"
#include "platform/ads/NetworkD.h"
#include "platform/ads/NetworkE.h"

namespace {
// The separator goes before every step but the first: "A(Static)", then "A(Static), B".
void Add(std::string& asked, const std::string& step) { asked += (asked.empty() ? "" : ", ") + step; }
}  // namespace

namespace InterstitialSteps {

bool AskA(const std::string& location, std::string& asked) {
  Add(asked, "A(" + location + ")");
  if (NetworkA::hasInterstitial(location)) return NetworkA::showInterstitial(location), true;
  NetworkA::cacheInterstitial(location);
  return false;
}

// Not started ("block_ad" false), network B is passed by.
bool AskB(std::string& asked) {
  if (!NetworkBAds::started()) return Add(asked, "B(not started)"), false;
  Add(asked, "B");
  // Needs no request of its own here: IsInterstitialReady already starts a load when it finds
  // nothing loaded.
  if (!NetworkBAds::IsInterstitialReady()) return false;
  NetworkBAds::ShowInterstitial();
  return true;
}

bool AskC(std::string& asked) {
  Add(asked, "C");
  if (NetworkC::hasPreloadedInterstitial()) return NetworkC::showInterstitial(), true;
  NetworkC::preloadInterstitial();
  return false;
}

bool AskD(std::string& asked) {
  Add(asked, "D");
  if (!NetworkD::IsReady()) return false;
  NetworkD::Show();
  return true;
}

bool AskE(std::string& asked) {
  Add(asked, "E");
  if (NetworkE::isAdAvailable(NetworkEBridge::networkEPlacementID)) NetworkE::playAd(NetworkEBridge::networkEPlacementID);
  return true;
}

}  // namespace InterstitialSteps
