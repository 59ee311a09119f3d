// Routines awaiting routines: stopping the outer one stops the whole chain,
// however it is stopped; an exception ends its routine, is thrown again where
// an outer routine awaits it, and reaches the log, never out of the frame.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "tests/support/TestEngine.h"

namespace {

// Three deep: Outer awaits Middle, which awaits Inner, which counts every
// 0.1 s of game time, for ever unless told otherwise.
class Chain : public Component {
  SPINNER_COMPONENT(Chain)
 public:
  int innerTicks = 0;
  int innerLimit = -1;           // ends after this many counts; -1: never
  int throwAfter = -1;           // throws after this many counts (0: before its first wait)
  bool middleCatches = false;
  bool stopOuterFromInner = false;  // Inner stops the chain at its next count
  int besideTicks = 0;
  std::vector<std::string> events;

  Routine Inner() {
    for (;;) {
      if (innerTicks == throwAfter) throw std::runtime_error("inner broke");
      co_await WaitForSeconds{0.1f};
      ++innerTicks;
      if (stopOuterFromInner) StopCoroutine("Outer");
      if (innerTicks == innerLimit) co_return;
    }
  }
  Routine Middle() {
    events.push_back("middle starts");
    if (middleCatches) {
      try {
        co_await Inner();
      } catch (const std::runtime_error& e) {
        events.push_back(std::string("middle caught ") + e.what());
      }
    } else {
      co_await Inner();
    }
    events.push_back("middle ends");
  }
  Routine Outer() {
    co_await Middle();
    events.push_back("outer ends");
  }
  Routine Beside() {
    for (;;) {
      co_await WaitForSeconds{0.1f};
      ++besideTicks;
    }
  }
};

SPINNER_REGISTER_COMPONENT(Chain)
void Chain::Reflect(TypeBuilder<Chain>& t) {
  t.Routine("Outer", &Chain::Outer).Routine("Inner", &Chain::Inner).Routine("Beside", &Chain::Beside);
}

class RoutineTest : public TestEngine {
 protected:
  Chain& MakeChain() {
    auto* chain = MakeObject("Holder").AddComponent<Chain>();
    Frames(1);
    return *chain;
  }
};

struct StopCase {
  const char* how;
  std::function<void(Chain&, RoutineRef outer)> stop;
  int innerTicksAfter;  // counts made in all
  bool besideGoesOn;    // the routine started apart from the chain
};

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsEveryRoutineItAwaits) {
  const StopCase cases[] = {
      {"by name", [](Chain& c, RoutineRef) { c.StopCoroutine("Outer"); }, 3, true},
      {"by handle", [](Chain& c, RoutineRef outer) { c.StopCoroutine(outer); }, 3, true},
      {"all of them", [](Chain& c, RoutineRef) { c.StopAllCoroutines(); }, 3, false},
      {"switching the object off", [](Chain& c, RoutineRef) { c.gameObject()->SetActive(false); }, 3, false},
      // From inside the innermost, while it runs: freed once it suspends.
      {"by name from inside", [](Chain& c, RoutineRef) { c.stopOuterFromInner = true; }, 4, true},
  };
  for (const StopCase& test : cases) {
    SCOPED_TRACE(test.how);
    Chain& chain = MakeChain();
    chain.StartCoroutine("Beside");
    const RoutineRef outer = chain.StartCoroutine("Outer");
    RunFor(0.35f);
    ASSERT_EQ(chain.innerTicks, 3);
    test.stop(chain, outer);
    RunFor(0.5f);
    EXPECT_EQ(chain.innerTicks, test.innerTicksAfter);
    EXPECT_FALSE(outer.IsRunning());
    EXPECT_EQ(chain.events, std::vector<std::string>{"middle starts"}) << "nothing after a stopped wait runs";
    EXPECT_EQ(chain.besideTicks > 3, test.besideGoesOn) << chain.besideTicks;
    engine().Destroy(chain.gameObject());
    Frames(1);
  }
}

TEST_F(RoutineTest, AwaitedRoutinesEndInnermostFirstAndEachOuterOneGoesOn) {
  Chain& chain = MakeChain();
  chain.innerLimit = 2;
  const RoutineRef outer = chain.StartCoroutine("Outer");
  RunFor(0.15f);
  EXPECT_TRUE(outer.IsRunning());
  RunFor(0.35f);
  EXPECT_EQ(chain.innerTicks, 2);
  EXPECT_EQ(chain.events, (std::vector<std::string>{"middle starts", "middle ends", "outer ends"}));
  EXPECT_FALSE(outer.IsRunning());
}

struct ThrowCase {
  const char* how;
  const char* start;
  int throwAfter;
  bool middleCatches;
  std::vector<std::string> events;
  const char* logged;  // the one error line, or null for none
};

TEST_F(RoutineTest, AnExceptionEndsItsRoutineAndIsThrownAgainWhereItIsAwaited) {
  const ThrowCase cases[] = {
      {"alone", "Inner", 1, false, {}, "[error] Routine Inner of Chain ended with an exception: inner broke; it is stopped."},
      {"awaited, not caught", "Outer", 1, false, {"middle starts"},
       "[error] Routine Outer of Chain ended with an exception: inner broke; it is stopped."},
      {"awaited, thrown before its first wait", "Outer", 0, false, {"middle starts"},
       "[error] Routine Outer of Chain ended with an exception: inner broke; it is stopped."},
      {"awaited and caught", "Outer", 1, true, {"middle starts", "middle caught inner broke", "middle ends", "outer ends"},
       nullptr},
  };
  for (const ThrowCase& test : cases) {
    SCOPED_TRACE(test.how);
    Log::ClearCaptured();
    Chain& chain = MakeChain();
    chain.throwAfter = test.throwAfter;
    chain.middleCatches = test.middleCatches;
    chain.StartCoroutine("Beside");
    const RoutineRef started = chain.StartCoroutine(test.start);
    RunFor(0.55f);
    EXPECT_FALSE(started.IsRunning());
    EXPECT_EQ(chain.innerTicks, test.throwAfter) << "the routine that threw did not go on";
    EXPECT_EQ(chain.events, test.events);
    EXPECT_EQ(chain.besideTicks, 5) << "the frame and the other routines went on";
    const std::string log = Log::Captured();
    const auto first = log.find("ended with an exception");
    if (test.logged) {
      EXPECT_NE(log.find(test.logged), std::string::npos) << log;
      EXPECT_EQ(log.find("ended with an exception", first + 1), std::string::npos) << "logged once: " << log;
    } else {
      EXPECT_EQ(first, std::string::npos) << log;
    }
    engine().Destroy(chain.gameObject());
    Frames(1);
  }
}

}  // namespace
