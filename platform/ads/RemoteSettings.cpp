/*
 * Answers boolean settings from the remote table of the current launch options, with the caller's
 * default for an absent key.
 */
#include "platform/ads/RemoteSettings.h"

#include "platform/app/LaunchOptions.h"

namespace RemoteSettings {

bool GetBool(const std::string& key, bool defaultValue) {
  const auto& values = LaunchOptions::Current().remote;
  auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

bool HasKey(const std::string& key) { return LaunchOptions::Current().remote.count(key) > 0; }

}  // namespace RemoteSettings
