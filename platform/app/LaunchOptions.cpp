/*
 * Holds the one shared set of options, created on first use and returned to defaults by Reset.
 */
#include "platform/app/LaunchOptions.h"

#include "platform/core/StaticReset.h"

SPINNER_STATIC_RESET(LaunchOptions, [] { LaunchOptions::Reset(); })

LaunchOptions& LaunchOptions::Current() {
  static LaunchOptions options;
  return options;
}

void LaunchOptions::Reset() { Current() = LaunchOptions{}; }
