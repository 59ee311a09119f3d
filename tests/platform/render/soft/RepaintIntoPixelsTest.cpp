// The repaint tests of RepaintTest.cpp, painted straight into the pixels by
// the software renderer, which also keeps the bottom of the frame as a picture.
#include "platform/render/soft/Backdrops.h"
#include "tests/platform/render/RepaintFixture.h"

namespace {

INSTANTIATE_TEST_SUITE_P(Drawing, RepaintTest,
                         ::testing::Values(DrawingWay{"IntoPixels", true, Backdrops::kLastingFrames}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
