// The remote-settings service: booleans by key, as fetched from the game's
// server. On this machine the values come from `--remote KEY=true|false`; a
// key the service holds no value for reads as the default (false).
#pragma once
#include <string>

namespace RemoteSettings {
bool GetBool(const std::string& key, bool defaultValue = false);
bool HasKey(const std::string& key);
}  // namespace RemoteSettings
