// Class-wide values declared once with their start value come back to it at
// every reset, whatever their kind, and a value nobody touched stays as it is.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/StaticReset.h"
#include "tests/support/TestEngine.h"

namespace {

// Holds one class-wide value of each kind the reset has to cope with: numbers, text, a container,
// an enum, an array, a raw pointer and a handle.
class Remembered : public Component {
  SPINNER_COMPONENT(Remembered)
 public:
  enum class Mode { Free, Timed };
  using Amounts = std::array<int, 3>;
  // Named rather than written in the declaration below, because braces don't keep the preprocessor
  // from splitting a macro argument at its commas.
  static constexpr Amounts kAmounts = {1, 2, 3};

  SPINNER_CLASS_WIDE(int, coins, 100);
  // Declared without a start value, so it is expected to start at zero, as the list starts empty.
  SPINNER_CLASS_WIDE(float, progress);
  SPINNER_CLASS_WIDE(std::string, greeting, "hello");
  SPINNER_CLASS_WIDE(std::vector<int>, items);
  SPINNER_CLASS_WIDE(Mode, mode, Mode::Free);
  SPINNER_CLASS_WIDE(Amounts, amounts, kAmounts);
  SPINNER_CLASS_WIDE(const char*, label, nullptr);
  SPINNER_CLASS_WIDE(Handle<Remembered>, instance);
};
SPINNER_REGISTER_COMPONENT(Remembered)
void Remembered::Reflect(TypeBuilder<Remembered>&) {}

class ClassWideTest : public TestEngine {};

TEST_F(ClassWideTest, StartsAtItsDeclaredValue) {
  EXPECT_EQ(Remembered::coins, 100);
  EXPECT_EQ(Remembered::progress, 0.f);
  EXPECT_EQ(Remembered::greeting, "hello");
  EXPECT_TRUE(Remembered::items.empty());
  EXPECT_EQ(Remembered::mode, Remembered::Mode::Free);
  EXPECT_EQ(Remembered::amounts, Remembered::kAmounts);
  EXPECT_EQ(Remembered::label, nullptr);
  EXPECT_FALSE(Remembered::instance);
}

TEST_F(ClassWideTest, EveryKindComesBackToItsStartValueAtAReset) {
  // The handle needs a live component to point at, or it would be empty before the reset too.
  Remembered* component = MakeObject("Remembered").AddComponent<Remembered>();
  Remembered::coins = 7;
  Remembered::progress = 0.5f;
  Remembered::greeting = "bye";
  Remembered::items = {4, 5};
  Remembered::mode = Remembered::Mode::Timed;
  // Changes one element, giving 1, 20, 3, so the reset has to restore the array's contents.
  Remembered::amounts[1] = 20;
  Remembered::label = "set";
  Remembered::instance.Reset(component);
  // Without this check the last expectation would also pass on a handle that was never set.
  ASSERT_TRUE(Remembered::instance);

  StaticReset::ResetAll();

  EXPECT_EQ(Remembered::coins, 100);
  EXPECT_EQ(Remembered::progress, 0.f);
  EXPECT_EQ(Remembered::greeting, "hello");
  EXPECT_TRUE(Remembered::items.empty());
  EXPECT_EQ(Remembered::mode, Remembered::Mode::Free);
  EXPECT_EQ(Remembered::amounts, Remembered::kAmounts);
  EXPECT_EQ(Remembered::label, nullptr);
  EXPECT_EQ(Remembered::instance.Get(), nullptr) << "the handle is emptied, not only its target gone";
}

}  // namespace
