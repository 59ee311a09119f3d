// Vibration in play, on the real scene: a short pulse for each payout and a
// long one when the spinner reaches its top speed (once until it has fallen
// clearly below), and none at all with the player's switch off.
#include <gtest/gtest.h>

#include "platform/device/Vibration.h"
#include "platform/input/Input.h"
#include "progress/GlobalVariables.h"
#include "progress/PlayerSwitches.h"
#include "sound/Haptics.h"
#include "tests/play/PlayScene.h"

namespace {

class VibrationPlay : public PlayScene {
 protected:
  void HardestKeyFlick() {
    Input::QueueKey(KeyCode::Space, true);
    Frames(30, kFrame);
    Input::QueueKey(KeyCode::Space, false);
    Frames(6, kFrame);  // the torque's step, and the step that sees its speed
  }
  // Runs `seconds`, counting the payouts as they happen.
  int PayoutsDuring(float seconds) {
    int payouts = 0;
    for (int coins = GlobalVariables::totalCoins, frames = int(seconds / kFrame); frames > 0; --frames) {
      Frames(1, kFrame);
      if (GlobalVariables::totalCoins != coins) ++payouts;
      coins = GlobalVariables::totalCoins;
    }
    return payouts;
  }
  static int Pulses(float seconds) {
    int n = 0;
    for (const VibrationPulse& p : Vibration::Recent()) n += p.seconds == seconds;
    return n;
  }
};

TEST_F(VibrationPlay, PayoutsAndTheTopSpeedPulseUnlessVibrationIsOff) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "vibration on" : "vibration off");
    TearDown();
    SetUp();
    LoadPlay();
    if (!on) PlayerSwitches::Set(PlayerSwitch::Vibration, false);
    HardestKeyFlick();
    const int payouts = PayoutsDuring(8);
    ASSERT_GE(payouts, 1) << "eight seconds from the top speed pay out";
    EXPECT_EQ(Pulses(Haptics::kPayoutSeconds), on ? payouts : 0);
    EXPECT_EQ(Pulses(Haptics::kTopSpeedSeconds), on ? 1 : 0) << "once, though held at the top for many steps";
    HardestKeyFlick();  // it has slowed far below the top: reaching it again is felt again
    EXPECT_EQ(Pulses(Haptics::kTopSpeedSeconds), on ? 2 : 0);
  }
}

}  // namespace
