// Screens that open by themselves take turns, one at a time, in a fixed
// order: the privacy notice, then the daily reward, then the rate offer. None
// opens over an advertisement, and no interstitial is shown while any of them
// is in line (an advertisement before the privacy notice has been read is the
// fault this prevents). A place in line belongs to a component and ends with
// it, so a screen unloaded with its scene never holds up the next one.
#pragma once
#include "platform/core/Component.h"

enum class AutoScreen { Privacy, DailyReward, Rate };

namespace PopUpTurns {

// `holder` waits for its turn from now on, and keeps it until it leaves.
void Join(AutoScreen screen, Component& holder);
void Leave(AutoScreen screen);
bool InLine(AutoScreen screen);
// In line, nothing before it in line, and no advertisement on the screen.
bool IsTurnOf(AutoScreen screen);
// Something opened by itself is on the screen or waiting to be.
bool AnyInLine();

}  // namespace PopUpTurns
