// The vibration service: what reaches the front end's device, what is kept
// of the pulses asked for, and pulses out of range.
#include "platform/device/Vibration.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/core/StaticReset.h"

namespace {

// A device as a front end gives one; this machine has none that vibrates.
class FeltPulses : public VibrationDevice {
 public:
  void Vibrate(const VibrationPulse& pulse) override { felt.push_back(pulse); }
  std::vector<VibrationPulse> felt;
};

class VibrationTest : public ::testing::Test {
 protected:
  void SetUp() override { StaticReset::ResetAll(); }
  void TearDown() override { StaticReset::ResetAll(); }
};

TEST_F(VibrationTest, PulsesReachTheDeviceKeptToTheirRanges) {
  FeltPulses device;
  Vibration::SetDevice(&device);
  struct Case {
    float seconds, strength;
    bool felt;
    float feltSeconds, feltStrength;
  };
  const Case cases[] = {
      {0.05f, 0.6f, true, 0.05f, 0.6f},
      {9.f, 3.f, true, 2.f, 1.f},  // never a pulse that outlasts the moment
      {0.f, 1.f, false, 0, 0},
      {0.1f, -1.f, false, 0, 0},
      {std::numeric_limits<float>::quiet_NaN(), 1.f, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.strength);
    device.felt.clear();
    Vibration::Pulse(c.seconds, c.strength);
    ASSERT_EQ(device.felt.size(), c.felt ? 1u : 0u);
    if (!c.felt) continue;
    EXPECT_FLOAT_EQ(device.felt[0].seconds, c.feltSeconds);
    EXPECT_FLOAT_EQ(device.felt[0].strength, c.feltStrength);
  }
}

TEST_F(VibrationTest, TheLatestPulsesAreKeptWithOrWithoutADevice) {
  for (int i = 1; i <= Vibration::kKept + 4; ++i) Vibration::Pulse(0.01f * float(i), 1);
  const auto recent = Vibration::Recent();
  ASSERT_EQ(recent.size(), size_t(Vibration::kKept));
  EXPECT_FLOAT_EQ(recent.front().seconds, 0.05f) << "the oldest went first";
  EXPECT_FLOAT_EQ(recent.back().seconds, 0.01f * float(Vibration::kKept + 4));
}

}  // namespace
