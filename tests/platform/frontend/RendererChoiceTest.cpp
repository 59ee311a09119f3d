// The renderer the window asks for: named on the command line, then as the
// build can follow it. A build without a software renderer of its own never
// asks for SDL's, and says so when software is asked for.
#include <gtest/gtest.h>

#include "platform/frontend/Window.h"
#include "platform/render/PixelPainter.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(RendererChoiceTest, NamesAreReadExactly) {
  EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Auto);
  EXPECT_EQ(ParseRendererChoice("gpu"), RendererChoice::Gpu);
  EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
  for (const char* other : {"", "Software", "soft", "gpu "}) EXPECT_FALSE(ParseRendererChoice(other)) << other;
}

TEST(RendererChoiceTest, WithoutASoftwareRendererTheAcceleratedOneIsTakenAndAskingForSoftwareWarns) {
  struct Case {
    RendererChoice asked;
    RendererChoice withPainter, withoutPainter;
    bool warnsWithout;
  };
  const Case cases[] = {
      {RendererChoice::Auto, RendererChoice::Auto, RendererChoice::Gpu, false},
      {RendererChoice::Gpu, RendererChoice::Gpu, RendererChoice::Gpu, false},
      {RendererChoice::Software, RendererChoice::Software, RendererChoice::Gpu, true},
  };
  const bool built = PixelPainter::Built();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.asked));
    const LogCapture log;
    EXPECT_EQ(ChoiceForThisBuild(c.asked), built ? c.withPainter : c.withoutPainter);
    EXPECT_EQ(Log::CapturedContains("[warning] this build cannot draw in software"), !built && c.warnsWithout)
        << Log::Captured();
  }
}

}  // namespace
