// Store addresses for an app id. The id comes from a downloaded descriptor, so
// it is percent-encoded as a query value: it can never add query keys, a
// fragment or spaces to the address.
#pragma once
#include <string>
#include <string_view>

namespace Pexwick {

// "market://details?id=" + id: the store app's page of the app.
std::string MarketLink(std::string_view id);

// The store's app-details web page: storeUrl with the query key "id" set to id.
std::string StoreWebLink(std::string_view storeUrl, std::string_view id);

std::string EncodeQueryValue(std::string_view text);

}  // namespace Pexwick
