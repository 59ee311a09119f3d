/*
 * Keeps one component handle per screen in an array indexed by the enum's value, so the order of
 * declaration is the order of turns. A place counts while its handle is live; a lower one holds
 * back those after it.
 */
#include "progress/PopUpTurns.h"

#include <array>

#include "platform/ads/AdOverlay.h"
#include "platform/core/StaticReset.h"

namespace {

constexpr size_t kScreens = 3;

std::array<Handle<Component>, kScreens>& line() {
  static std::array<Handle<Component>, kScreens> holders;
  return holders;
}

size_t IndexOf(AutoScreen screen) { return static_cast<size_t>(screen); }

}  // namespace

SPINNER_STATIC_RESET(PopUpTurns, [] { line().fill(Handle<Component>()); })

namespace PopUpTurns {

void Join(AutoScreen screen, Component& holder) { line()[IndexOf(screen)].Reset(&holder); }

void Leave(AutoScreen screen) { line()[IndexOf(screen)].Reset(); }

bool InLine(AutoScreen screen) { return static_cast<bool>(line()[IndexOf(screen)]); }

bool IsTurnOf(AutoScreen screen) {
  if (!InLine(screen) || AdOverlay::IsShowing()) return false;
  // For the rate offer (index 2) this looks at slots 0 and 1; the privacy notice (index 0) waits
  // for no other screen.
  for (size_t i = 0; i < IndexOf(screen); ++i)
    if (line()[i]) return false;
  return true;
}

bool AnyInLine() {
  for (const auto& holder : line())
    if (holder) return true;
  return false;
}

}  // namespace PopUpTurns
