// The worker threads that draw art: large pictures in bands put together
// again, results kept until taken or no longer planned, and the same results
// with no threads at all.
#include "platform/render/ArtRasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <cstdlib>
#include <tuple>

#include "platform/render/TextureCache.h"

namespace {

std::string ArtFile(const std::string& name) { return std::string(SPINNER_SOURCE_DIR) + "/assets/art/" + name + ".svg"; }

RasterJob Job(const std::string& name, int bucket) { return TextureCache::JobFor(ArtFile(name), 1440, 1440, bucket); }

int LargestDifference(const SDL_Surface& a, const SDL_Surface& b) {
  int worst = 0;
  for (int y = 0; y < std::min(a.h, b.h); ++y) {
    const auto* p = static_cast<const uint8_t*>(a.pixels) + size_t(y) * a.pitch;
    const auto* q = static_cast<const uint8_t*>(b.pixels) + size_t(y) * b.pitch;
    for (int x = 0; x < std::min(a.w, b.w) * 4; ++x) worst = std::max(worst, std::abs(int(p[x]) - int(q[x])));
  }
  return worst;
}

TEST(ArtRasteriserTest, ALargePictureIsTheWholePictureWithAnyNumberOfThreads) {
  const RasterJob job = Job("bg_boot", 768);  // above the band size: drawn in bands
  ASSERT_GT(job.width * job.height, ArtRasteriser::kBandPixels);
  const RasterResult whole = ArtRasteriser::Rasterise(job);
  ASSERT_TRUE(whole.surface) << whole.reason;
  std::string reason;
  const OwnedSurface asRead = RasteriseSvg(job.file, job.width, job.height, reason);
  ASSERT_TRUE(asRead);
  const OwnedSurface reordered = InRasterFormat(RasteriseSvg(job.file, job.width, job.height, reason));
  // The reader's red, green, blue and alpha are the same after reordering.
  const auto* read = static_cast<const uint8_t*>(asRead->pixels) + size_t(job.height / 3) * asRead->pitch + job.width / 3 * 4;
  const auto* ours = static_cast<const uint8_t*>(reordered->pixels) + size_t(job.height / 3) * reordered->pitch + job.width / 3 * 4;
  Uint8 r0, g0, b0, a0, r1, g1, b1, a1;
  SDL_GetRGBA(*reinterpret_cast<const Uint32*>(read), asRead->format, &r0, &g0, &b0, &a0);
  SDL_GetRGBA(*reinterpret_cast<const Uint32*>(ours), reordered->format, &r1, &g1, &b1, &a1);
  EXPECT_EQ(std::tie(r0, g0, b0, a0), std::tie(r1, g1, b1, a1));
  for (int threads : {0, 1, 3}) {
    ArtRasteriser rasteriser(threads);
    EXPECT_EQ(rasteriser.threads(), threads);
    rasteriser.Request(job);
    const RasterResult result = rasteriser.Await(job);
    ASSERT_TRUE(result.surface) << threads << ": " << result.reason;
    EXPECT_EQ(result.surface->format->format, ArtRasteriser::DeliveredFormat()) << "uploaded by a plain copy";
    EXPECT_EQ(result.surface->w, job.width);
    EXPECT_EQ(result.surface->h, job.height);
    // Bands flatten curves from other coordinates: edge pixels may move by a few levels.
    EXPECT_LE(LargestDifference(*whole.surface, *result.surface), 16) << threads << " threads";
    EXPECT_FALSE(rasteriser.Knows(job.key())) << "taken";
  }
}

TEST(ArtRasteriserTest, ResultsStayUntilTakenOrNoLongerPlanned) {
  ArtRasteriser rasteriser(2);
  const RasterJob boot = Job("bg_boot", 256), menu = Job("bg_menu", 256), coin = Job("coin", 32);
  for (const RasterJob& job : {boot, menu, coin}) rasteriser.Request(job);
  rasteriser.WaitIdle();
  for (const RasterJob& job : {boot, menu, coin}) EXPECT_TRUE(rasteriser.Knows(job.key())) << job.file;
  rasteriser.KeepOnly({boot.key(), coin.key()});
  EXPECT_FALSE(rasteriser.Knows(menu.key()));
  rasteriser.Replace({coin}, 5);
  rasteriser.Replace({boot, menu}, 4);  // an older plan, finished late: ignored
  rasteriser.WaitIdle();
  EXPECT_TRUE(rasteriser.Knows(coin.key()));
  EXPECT_FALSE(rasteriser.Knows(boot.key()));
  EXPECT_FALSE(rasteriser.Knows(menu.key()));
  RasterResult result;
  EXPECT_TRUE(rasteriser.TakeIfDone(coin.key(), result));
  EXPECT_TRUE(result.surface);
  EXPECT_FALSE(rasteriser.TakeIfDone(coin.key(), result)) << "taken once";
}

// Art the caller holds already (just drawn for a scene's first frame and
// uploaded) is not drawn again for a plan naming it, nor kept a second time,
// whether queued, half drawn or finished; let go, it is planned again.
TEST(ArtRasteriserTest, HeldArtIsNeitherDrawnAgainNorKeptUntilLetGo) {
  ArtRasteriser rasteriser{ArtRasteriser::InFrame{}};
  const RasterJob boot = Job("bg_boot", 768), coin = Job("coin", 32), menu = Job("bg_menu", 256);
  rasteriser.Replace({coin, boot, menu});
  ASSERT_TRUE(rasteriser.DrawOneQueued()) << "the coin";
  ASSERT_TRUE(rasteriser.DrawOneQueued()) << "the first band of the large picture";
  RasterResult result;
  ASSERT_FALSE(rasteriser.TakeIfDone(boot.key(), result)) << "half drawn";
  ASSERT_TRUE(rasteriser.Knows(coin.key()));
  for (const RasterJob& job : {boot, coin}) rasteriser.Holding(job.key());
  EXPECT_FALSE(rasteriser.Knows(boot.key())) << "its queued bands are gone";
  EXPECT_FALSE(rasteriser.Knows(coin.key())) << "its finished copy is gone";
  rasteriser.Replace({boot, coin, menu}, 1);
  EXPECT_FALSE(rasteriser.Knows(boot.key()));
  EXPECT_FALSE(rasteriser.Knows(coin.key()));
  while (rasteriser.DrawOneQueued()) {
  }
  EXPECT_TRUE(rasteriser.TakeIfDone(menu.key(), result)) << "what is not held is drawn as planned";
  rasteriser.LetGo(coin.key());
  rasteriser.Replace({boot, coin}, 2);
  EXPECT_TRUE(rasteriser.Knows(coin.key()));
  EXPECT_FALSE(rasteriser.Knows(boot.key()));
}

TEST(ArtRasteriserTest, PlanningTasksRunOnAWorkerAheadOfDrawing) {
  ArtRasteriser rasteriser(1);
  std::thread::id ran;
  rasteriser.Request(Job("bg_play", 512));
  rasteriser.Post([&] { ran = std::this_thread::get_id(); });
  rasteriser.WaitIdle();
  EXPECT_NE(ran, std::thread::id());
  EXPECT_NE(ran, std::this_thread::get_id());
  ArtRasteriser none(0);
  bool ranWithout = false;
  none.Post([&] { ranWithout = true; });
  none.WaitIdle();
  EXPECT_FALSE(ranWithout) << "no threads: nothing is prepared";
}

// Where no thread can exist (the browser), plans run at once on the caller's
// thread and the queued art is drawn a band at a time in the frames' spare
// time: the same pictures as drawn whole, none left half-made, and a
// picture asked for before its bands were all drawn is finished by Await.
TEST(ArtRasteriserTest, InFrameQueuesAndDrawsOneBandAtATime) {
  ArtRasteriser rasteriser{ArtRasteriser::InFrame{}};
  EXPECT_EQ(rasteriser.threads(), 0);
  std::thread::id ran;
  rasteriser.Post([&] { ran = std::this_thread::get_id(); });
  EXPECT_EQ(ran, std::this_thread::get_id()) << "the plan ran here, at once";

  const RasterJob boot = Job("bg_boot", 768), coin = Job("coin", 32);  // boot: several bands
  rasteriser.Replace({coin, boot});
  EXPECT_TRUE(rasteriser.Knows(boot.key()));
  RasterResult result;
  EXPECT_FALSE(rasteriser.TakeIfDone(coin.key(), result)) << "queued, not drawn yet";
  ASSERT_TRUE(rasteriser.DrawOneQueued());
  EXPECT_TRUE(rasteriser.TakeIfDone(coin.key(), result));
  EXPECT_TRUE(result.surface) << result.reason;
  ASSERT_TRUE(rasteriser.DrawOneQueued()) << "the first band of the large picture";
  EXPECT_FALSE(rasteriser.TakeIfDone(boot.key(), result)) << "only part of it is drawn";
  const RasterResult awaited = rasteriser.Await(boot);
  ASSERT_TRUE(awaited.surface) << awaited.reason;
  const RasterResult whole = ArtRasteriser::Rasterise(boot);
  ASSERT_TRUE(whole.surface);
  EXPECT_LE(LargestDifference(*whole.surface, *awaited.surface), 16);
  EXPECT_FALSE(rasteriser.DrawOneQueued()) << "nothing left";
  EXPECT_FALSE(rasteriser.Knows(boot.key()));
}

// A picture needed now while a plan is being made waits for the plan, which
// queues it in bands for every thread, rather than being drawn alone.
TEST(ArtRasteriserTest, AwaitWaitsForAPlanBeingMadeAndTakesWhatItQueued) {
  ArtRasteriser rasteriser(3);
  const RasterJob boot = Job("bg_boot", 768);
  std::atomic<bool> planned = false;
  rasteriser.Post([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    rasteriser.Replace({boot}, 1);
    planned = true;
  });
  const RasterResult result = rasteriser.Await(boot);
  EXPECT_TRUE(planned) << "drawn before the plan was made";
  ASSERT_TRUE(result.surface) << result.reason;
  EXPECT_EQ(result.surface->w, boot.width);
  rasteriser.WaitIdle();
  EXPECT_FALSE(rasteriser.Knows(boot.key())) << "the plan's copy was the one taken, not drawn twice";
}

TEST(ArtRasteriserTest, LimitedToOneThreadItStillDrawsEverythingOnThatThreadAlone) {
  ArtRasteriser rasteriser(3);
  rasteriser.LimitThreads(1);
  std::mutex mutex;
  std::set<std::thread::id> ran;
  for (int i = 0; i < 6; ++i)
    rasteriser.Post([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::lock_guard lock(mutex);
      ran.insert(std::this_thread::get_id());
    });
  const RasterJob boot = Job("bg_boot", 768);  // in bands, which the one thread draws
  rasteriser.Request(boot);
  rasteriser.WaitIdle();
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_TRUE(rasteriser.Knows(boot.key()));
  RasterResult result;
  ASSERT_TRUE(rasteriser.TakeIfDone(boot.key(), result));
  EXPECT_TRUE(result.surface) << result.reason;
}

}  // namespace
