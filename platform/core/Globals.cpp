/*
 * Holds a table of named readers and runs them anew at each snapshot, so the values are current.
 */
#include "platform/core/Globals.h"

#include <map>
#include <nlohmann/json.hpp>

namespace Globals {
namespace {
std::map<std::string, std::function<nlohmann::json()>>& readers() {
  static std::map<std::string, std::function<nlohmann::json()>> r;
  return r;
}
}  // namespace

// Registering a name again replaces its earlier reader.
void Register(const std::string& name, std::function<nlohmann::json()> read) { readers()[name] = std::move(read); }

nlohmann::json Snapshot() {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [name, read] : readers()) out[name] = read();
  return out;
}
}  // namespace Globals
