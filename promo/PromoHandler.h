// The update pipeline shared by the three promotion handlers: download the
// descriptor (D), store it when its version is newer (N), download one icon
// (I), read the cached descriptor, and the handler's log lines. Each handler
// adds its start (E or M), its view refresh (U) and its traits.
#pragma once
#include <optional>
#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SettingCodec.h"
#include "platform/core/StaticReset.h"
#include "promo/PromoCache.h"
#include "promo/PromoDescriptor.h"
#include "promo/PromoKind.h"
#include "promo/RoutineWithData.h"

namespace Pexwick {

class PromoHandler : public Component {
 public:
  std::string configFileUrl;  // the descriptor's web address
  bool logOn = false;         // informational lines; error lines are written always

  void checkForUpdates();  // C
  // Reads the cached descriptor; a damaged one is replaced by a fresh download.
  void loadConfig();
  Routine DownloadJsonDescriptor();  // D
  const std::optional<CrossPromoDescriptor>& currentDescriptor() const { return _currentDesc; }

  // Icon addresses whose download failed in this run (not a picture, refused,
  // unreachable): each is asked once, not again at every turn of a view.
  SPINNER_CLASS_WIDE(std::set<std::string>, failedIconUrls);

  // Time limits of every promotion download, in milliseconds.
  SPINNER_CLASS_WIDE(long, connectTimeLimitMs, 10000);
  SPINNER_CLASS_WIDE(long, totalTimeLimitMs, 30000);

  // configFileUrl, unless the command line named another (--promo-url).
  std::string DescriptorUrl() const;
  PromoCache Cache() const;

 protected:
  virtual const PromoKind& Kind() const = 0;
  // The class-wide "a download was started in this process" flag of the handler's class.
  virtual bool& UpdatesChecked() const = 0;
  // The window and the tile download nothing without a connection.
  virtual bool IconsNeedConnection() const = 0;
  // U (U' for the more-apps page), run after a descriptor was stored.
  virtual Routine updateUI(bool forceReplace) = 0;

  // N: updateMoreAppsPage / updateNativeAds.
  Routine updateDescriptor(std::string responseJson);
  // I / I': true once icon `index` is stored, false on a failed download.
  Routine downloadImage(int index, RoutineWithData<bool>::Slot result);
  // Icon `index`'s address failed earlier in this run; it is not asked again.
  bool IconFailedInThisRun(int index) const;

  void Info(const std::string& text) const;
  void Error(const std::string& text) const;

  std::optional<CrossPromoDescriptor> _currentDesc;

 private:
  void ReplaceBrokenCache(PromoCache& cache);

  // The missing address is told once per run for all three views.
  SPINNER_CLASS_WIDE(bool, noAddressTold, false);
};

// Settings every handler reads from its scene object.
template <class T>
void ReflectPromoSettings(TypeBuilder<T>& t) {
  t.template Setting<std::string>("configFileUrl", &T::configFileUrl);
  t.template Setting<bool>("logOn", &T::logOn);
  t.Op("checkForUpdates", &T::checkForUpdates);
  t.Op("loadConfig", &T::loadConfig);
  t.Routine("DownloadJsonDescriptor", &T::DownloadJsonDescriptor);
}

}  // namespace Pexwick
