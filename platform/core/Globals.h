// Named class-wide values that the automation `dump` shows ("totalCoins",
// "levelNo", "canRotate"...). Each owner registers a reader once.
#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Globals {
void Register(const std::string& name, std::function<nlohmann::json()> read);
nlohmann::json Snapshot();
}  // namespace Globals

#define SPINNER_GLOBAL(tag, name, expr) \
  namespace {                           \
  const bool kGlobal_##tag = (Globals::Register(name, [] { return nlohmann::json(expr); }), true); \
  }
