/*
 * Writes parsed promotion data to the information log.
 */
#include "promo/PromoDescriptor.h"

#include "platform/core/Log.h"

namespace Pexwick {

void AppItem::Print() const {
  Log::Info("Title: " + AppTitle + ", icon url: " + IconUrl + ", id: " + Id);
}

// Logs the totals only; the items print themselves separately.
void CrossPromoDescriptor::Print() const {
  Log::Info("Version: " + std::to_string(Version) + ", AppsCount: " + std::to_string(AppsCount));
}

}  // namespace Pexwick
