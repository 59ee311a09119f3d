/*
 * Turns promotion JSON into a descriptor in stages: size and nesting are checked on the raw text,
 * then it is parsed, then the version and the app list are read. The first stage to fail records
 * its reason and returns false, which stops the rest. Only parseResponse logs, and it hands out
 * the descriptor only after every stage has passed, so a half-filled one never leaves.
 */
#include "promo/DescriptorParser.h"

#include <limits>
#include <string>

#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"

namespace Pexwick {
namespace {

using nlohmann::json;

// Returns false so that a check can record its reason and fail in a single return statement.
bool Refuse(std::string* reason, std::string text) {
  *reason = std::move(text);
  return false;
}

std::string TextOf(const json& node, const char* key) {
  auto it = node.find(key);
  if (it == node.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

bool ReadVersion(const json& root, int* version, std::string* reason) {
  auto it = root.find("Version");
  if (it == root.end()) return Refuse(reason, "no \"Version\"");
  if (!it->is_number_integer()) return Refuse(reason, "\"Version\" is not an integer");
  constexpr long long kMax = std::numeric_limits<int>::max();
  constexpr long long kMin = std::numeric_limits<int>::min();
  // An unsigned value is compared as unsigned: 18446744073709551615 read as long long would turn
  // into -1 and pass as in range.
  const bool inRange = it->is_number_unsigned() ? it->get<unsigned long long>() <= kMax
                                                : it->get<long long>() >= kMin && it->get<long long>() <= kMax;
  if (!inRange) return Refuse(reason, "\"Version\" out of range");
  *version = static_cast<int>(it->get<long long>());
  return true;
}

bool ReadItems(const PromoKind& kind, const json& root, std::string_view ownAppId,
               CrossPromoDescriptor* out, std::string* reason) {
  const std::string key = std::string(kAppsListKey) + std::string(kAndroidSuffix);
  auto list = root.find(key);
  if (list == root.end() || !list->is_array()) return Refuse(reason, "\"" + key + "\" is not a list");
  for (const json& node : *list) {
    if (!node.is_object()) return Refuse(reason, "an entry of \"" + key + "\" is not an object");
    AppItem item = parseItem(node);
    // An empty ownAppId matches nothing; without that test an entry lacking its "Id" would be
    // taken for the game's own.
    const bool ownApp = !ownAppId.empty() && item.Id == ownAppId;
    if (kind.dropsOwnApp && ownApp) continue;
    out->Items.push_back(std::move(item));
  }
  // Counted after the filter, so it matches Items: five entries with the own app dropped give 4,
  // and indexes follow the filtered list.
  out->AppsCount = static_cast<int>(out->Items.size());
  return true;
}

bool Parse(const PromoKind& kind, std::string_view text, std::string_view ownAppId,
           CrossPromoDescriptor* out, std::string* reason) {
  if (text.size() > kMaxDescriptorBytes) return Refuse(reason, "descriptor larger than 1 MiB");
  if (JsonDepth::Exceeds(text, kMaxDescriptorDepth)) return Refuse(reason, "descriptor nested too deeply");
  // With exceptions off, malformed text comes back as a discarded value, which has to be tested
  // before root is used.
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Refuse(reason, "not JSON");
  if (!root.is_object()) return Refuse(reason, "not a JSON object");
  return ReadVersion(root, &out->Version, reason) && ReadItems(kind, root, ownAppId, out, reason);
}

}  // namespace

AppItem parseItem(const json& node) {
  AppItem item;
  if (!node.is_object()) return item;
  item.AppTitle = TextOf(node, "AppTitle");
  item.IconUrl = TextOf(node, "IconUrl");
  item.Id = TextOf(node, "Id");
  return item;
}

std::optional<CrossPromoDescriptor> parseResponse(const PromoKind& kind, std::string_view json,
                                                  std::string_view ownAppId) {
  std::string reason;
  CrossPromoDescriptor descriptor;
  bool parsed = false;
  try {
    parsed = Parse(kind, json, ownAppId, &descriptor, &reason);
  } catch (const std::exception& e) {  // the JSON reader's own failures stop here
    reason = e.what();
  }
  if (parsed) return descriptor;
  if (kind.logsFailureText) Log::Error(std::string(kind.logPrefix) + reason);
  Log::Error(std::string(kind.logPrefix) + "Json parse error");
  return std::nullopt;
}

}  // namespace Pexwick
