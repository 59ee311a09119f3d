/*
 * Judges an address by plain text checks on length, characters and scheme, without parsing host or
 * path.
 */
#include "platform/net/HttpAddress.h"

#include <cctype>
#include <cstddef>

namespace HttpAddress {
namespace {

constexpr std::size_t kMaxUrlLength = 8192;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsAllowed(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

}  // namespace HttpAddress
