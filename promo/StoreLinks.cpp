/*
 * Builds store addresses, passing the app id through EncodeQueryValue.
 */
#include "promo/StoreLinks.h"

namespace Pexwick {

namespace {
// Unreserved characters of an address, whatever the process's locale.
bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-' || c == '~';
}
}  // namespace

std::string EncodeQueryValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // char may be signed; the unsigned value keeps both table indexes between 0 and 15. A space,
    // 0x20, becomes "%20", and "a&b" becomes "a%26b".
    const auto u = static_cast<unsigned char>(c);
    if (IsUnreserved(c)) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0x0f];
    }
  }
  return out;
}

std::string MarketLink(std::string_view id) { return "market://details?id=" + EncodeQueryValue(id); }

std::string StoreWebLink(std::string_view storeUrl, std::string_view id) {
  std::string url(storeUrl);
  // An address that already has a query is extended with '&', since a second '?' would not start a
  // new key.
  const char joiner = url.find('?') == std::string::npos ? '?' : '&';
  return url + joiner + "id=" + EncodeQueryValue(id);
}

}  // namespace Pexwick
