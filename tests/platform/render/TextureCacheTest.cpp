/*
 * Runs textures through TextureCache and checks which copy comes back, how large it is and how
 * long it lives. Art files are rasterised at a size bucket, either inside Get or beforehand by an
 * ArtRasteriser's threads, while run-time pixels are uploaded as they are. A test typically asks
 * with Get, waits for the threads with WaitIdle, then calls EndFrame, which is where unused copies
 * are freed. Texture handles tell whether a copy was reused, and sampled pixels whether it shows
 * the right picture.
 */
#include "platform/render/TextureCache.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/render/DisplayList.h"
#include "platform/render/Quad.h"
#include "tests/support/Offscreen.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

class TextureCacheTest : public TestEngine {
 protected:
  void SetUp() override {
    TestEngine::SetUp();
    // The process id keeps test processes running at the same time from deleting each other's art.
    dir_ = fs::temp_directory_path() / ("spinner-texcache-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    TestEngine::TearDown();
  }
  // A 200x100 art file: green, with a red right half.
  std::shared_ptr<Texture> Art() {
    // Every call writes the same path again and returns a new Texture, so a test that has removed
    // the file gets it back only by calling this again.
    const fs::path file = dir_ / "block.svg";
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                           R"(<rect width="200" height="100" fill="#00ff00"/><rect x="100" width="100" height="100" fill="#ff0000"/></svg>)";
    auto t = std::make_shared<Texture>();
    t->name = "block", t->file = file.string(), t->width = 200, t->height = 100;
    return t;
  }
  void EndFrames(uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) cache_.EndFrame();
  }

  fs::path dir_;
  Offscreen target_{64, 64};
  // Built from target_'s renderer, so it has to be declared after target_; being destroyed first,
  // it also never outlives that renderer.
  TextureCache cache_{target_.renderer()};
};

TEST_F(TextureCacheTest, SizeBucketsStepByAHalfAndAThirdWithinBounds) {
  // Sizes round up to a power of two or one and a half times one: 17 becomes 24, 25 becomes 32,
  // 129 becomes 192. Below 16 and above 2048 the result is clamped, so zero and negative sizes get
  // 16.
  const std::pair<float, int> cases[] = {{0, 16},     {16, 16},     {17, 24},     {24, 24},   {25, 32},
                                         {100, 128},  {129, 192},   {1000, 1024}, {1282, 1536},
                                         {1537, 2048}, {99999, 2048}, {-5, 16}};
  for (auto [pixels, bucket] : cases) EXPECT_EQ(TextureCache::SizeBucket(pixels), bucket) << pixels;
}

// Art drawn at a bucket's own size (512 pixels at one and a half times) is
// measured a hair over it at some angles: turning, it must keep its copy,
// not change to the next bucket and back.
TEST_F(TextureCacheTest, ArtAtABucketsOwnSizeKeepsItsBucketAsItTurns) {
  for (int degrees = 0; degrees < 360; ++degrees) {
    const float r = float(degrees) * 3.14159265f / 180;
    // The length is 768 in exact arithmetic, but the rounded sine and cosine can leave it slightly
    // above, where plain rounding up would give 1024.
    const Vec2 side = Vec2{std::cos(r), std::sin(r)} * 768.f;
    EXPECT_EQ(TextureCache::SizeBucket(side.Length()), 768) << degrees << " degrees: " << side.Length();
  }
  EXPECT_EQ(TextureCache::SizeBucket(770), 1024) << "only rounding is let through";
}

TEST_F(TextureCacheTest, ArtIsRasterisedPerSizeBucketKeepingItsProportions) {
  auto art = Art();
  const DrawTexture* small = cache_.Get(art, 50);
  ASSERT_NE(small, nullptr);
  // The bucket sets the longer side and the other follows the art's 2 to 1 shape: 50 gives 64 by
  // 32, and 300 gives 384 by 192.
  EXPECT_EQ(small->width, 64);
  EXPECT_EQ(small->height, 32);
  EXPECT_EQ(cache_.Get(art, 60)->texture, small->texture) << "same bucket, same copy";
  const DrawTexture* large = cache_.Get(art, 300);
  EXPECT_EQ(large->width, 384);
  EXPECT_EQ(large->height, 192);
  EXPECT_EQ(cache_.size(), 2u);
}

TEST_F(TextureCacheTest, RasterisedArtShowsTheFilesPicture) {
  const DrawTexture* t = cache_.Get(Art(), 64);
  ASSERT_NE(t, nullptr);
  DrawContext ctx;
  ctx.renderer = target_.renderer(), ctx.screenWidth = 64, ctx.screenHeight = 64;
  target_.Clear({0, 0, 0, 255});
  // The 64 by 32 copy is stretched over the whole target, so the colours meet at x = 32; the
  // samples at 10 and 54 lie well clear of the blended edge.
  DrawTexturedQuad(ctx, t->texture, Quad::FromRect({0, 0, 64, 64}), {}, Color{});
  EXPECT_TRUE(Near(target_.At(10, 32), Rgba{0, 255, 0, 255})) << target_.At(10, 32);
  EXPECT_TRUE(Near(target_.At(54, 32), Rgba{255, 0, 0, 255})) << target_.At(54, 32);
}

TEST_F(TextureCacheTest, MissingArtIsReportedOnceAndDrawsNothing) {
  // Drawn here, prepared on other threads, and prepared at another size.
  for (int way = 0; way < 3; ++way) {
    auto art = Art();
    art->file = (dir_ / ("nowhere" + std::to_string(way) + ".svg")).string();
    ArtRasteriser rasteriser(way == 0 ? 0 : 2);
    TextureCache cache(target_.renderer());
    cache.UseRasteriser(&rasteriser);
    if (way > 0) {
      // Way 1 prepares the bucket the first Get wants; way 2 prepares 512, so the first Get, at
      // 64, finds only a failed job of another size.
      rasteriser.Request(TextureCache::JobFor(art->file, 200, 100, way == 1 ? 64 : 512));
      rasteriser.WaitIdle();
    }
    // Cleared once the threads are idle, so the message looked for below has to be logged by the
    // Get calls or EndFrame.
    Log::ClearCaptured();
    EXPECT_EQ(cache.Get(art, 64), nullptr) << way;
    EXPECT_EQ(cache.Get(art, 512), nullptr) << way;
    cache.EndFrame();
    EXPECT_EQ(cache.Get(art, 300), nullptr) << way;
    const std::string& log = Log::Captured();
    EXPECT_NE(log.find("cannot draw art \"block\""), std::string::npos) << log;
    // Equal first and last positions mean a single message. The check above is needed too, since
    // both searches would also agree if there were none.
    EXPECT_EQ(log.find("cannot draw art"), log.rfind("cannot draw art")) << "once per file: " << log;
  }
}

// Drawing the art once at this size: the colour at the left and right of a 64x64 target.
std::pair<Rgba, Rgba> DrawnColours(Offscreen& target, const DrawTexture& t) {
  DrawContext ctx;
  ctx.renderer = target.renderer(), ctx.screenWidth = 64, ctx.screenHeight = 64;
  target.Clear({0, 0, 0, 255});
  DrawTexturedQuad(ctx, t.texture, Quad::FromRect({0, 0, 64, 64}), {}, Color{});
  return {target.At(10, 32), target.At(54, 32)};
}

TEST_F(TextureCacheTest, ArtPreparedOnOtherThreadsIsUsedAsItIsNotDrawnAgain) {
  auto art = Art();
  ArtRasteriser rasteriser(2);
  cache_.UseRasteriser(&rasteriser);
  rasteriser.Request(TextureCache::JobFor(art->file, 200, 100, 64));
  rasteriser.WaitIdle();
  std::filesystem::remove(art->file);  // drawing it now would fail
  const DrawTexture* t = cache_.Get(art, 50);
  ASSERT_NE(t, nullptr) << Log::Captured();
  EXPECT_EQ(t->width, 64);
  EXPECT_EQ(t->height, 32);
  const auto [left, right] = DrawnColours(target_, *t);
  EXPECT_TRUE(Near(left, Rgba{0, 255, 0, 255})) << left;
  EXPECT_TRUE(Near(right, Rgba{255, 0, 0, 255})) << right;
  EXPECT_EQ(cache_.Get(art, 60)->texture, t->texture);
  // Knows takes the file and the bucket, not the drawn size: 64 is what both 50 and 60 round up
  // to.
  EXPECT_FALSE(rasteriser.Knows({art->file, 64})) << "taken, not kept twice";
}

TEST_F(TextureCacheTest, ANewSizeShowsTheCurrentCopyUntilItsOwnIsReady) {
  auto art = Art();
  ArtRasteriser rasteriser(2);
  cache_.UseRasteriser(&rasteriser);
  // Nothing can stand in for a first copy, so this Get has to return a picture at once even though
  // threads are available.
  const DrawTexture* small = cache_.Get(art, 50);
  ASSERT_NE(small, nullptr);
  SDL_Texture* first = small->texture;
  EXPECT_EQ(cache_.Get(art, 300)->texture, first) << "stands in while the larger copy is drawn";
  rasteriser.WaitIdle();
  cache_.EndFrame();
  const DrawTexture* large = cache_.Get(art, 300);
  EXPECT_NE(large->texture, first);
  EXPECT_EQ(large->width, 384);
  const auto [left, right] = DrawnColours(target_, *large);
  EXPECT_TRUE(Near(left, Rgba{0, 255, 0, 255})) << left;
  EXPECT_TRUE(Near(right, Rgba{255, 0, 0, 255})) << right;
  EXPECT_EQ(cache_.Get(art, 50)->texture, first) << "both sizes kept while drawn";
}

// A turning picture's blurred copy must never hold up a frame: with art
// threads it is made on them and missing until then; without, made at once.
TEST_F(TextureCacheTest, TheTurnedFastCopyIsMadeInTheBackgroundAtHalfSizeAndKeptApart) {
  auto art = Art();
  const DrawTexture* plain = cache_.Get(art, 300);
  ASSERT_NE(plain, nullptr);
  const DrawTexture* made = cache_.GetSmeared(art, 300, 90);
  ASSERT_NE(made, nullptr) << "no threads: made at once";
  // A size of 300 falls in bucket 384, and the smeared copy is made at half of that, 192.
  EXPECT_EQ(made->width, 192) << "half the plain copy's 384";
  EXPECT_NE(made->texture, plain->texture);
  EXPECT_EQ(cache_.Get(art, 300)->texture, plain->texture) << "the plain copy stays as it was";
  EXPECT_NE(cache_.GetSmeared(art, 300, 45)->texture, made->texture) << "another arc, another copy";

  ArtRasteriser rasteriser(1);
  // A separate cache is needed because cache_ already holds the copy for 90 degrees and would
  // return it without using the threads.
  TextureCache threaded(target_.renderer());
  threaded.UseRasteriser(&rasteriser);
  EXPECT_EQ(threaded.GetSmeared(art, 300, 90), nullptr) << "not waited for";
  rasteriser.WaitIdle();
  const DrawTexture* later = threaded.GetSmeared(art, 300, 90);
  ASSERT_NE(later, nullptr) << Log::Captured();
  EXPECT_EQ(later->width, 192);
  EXPECT_EQ(threaded.GetSmeared(art, 300, 90)->texture, later->texture);
  EXPECT_EQ(threaded.size(), 1u) << "the plain copy was not made for it";

  auto pixels = Texture::FromPixels("icon", 2, 2, std::vector<uint8_t>(16, 255));
  EXPECT_EQ(cache_.GetSmeared(pixels, 300, 90), nullptr) << "run-time pixels have no art to smear";
}

TEST_F(TextureCacheTest, ALargeCopyGoesOnceItsNewSizeIsDrawnASmallOneStays) {
  // At four bytes a pixel, 1024 by 512 takes 2 MiB, while 64 by 32 takes 8 KiB; only the large one
  // is dropped as soon as its replacement is in use.
  const std::tuple<float, float, size_t> cases[] = {
      // drawn at, then at, copies left a frame after the new one is drawn
      {1000, 1200, 1},  // 1024x512 and 1536x768: the first has more than a mebibyte
      {60, 90, 2},      // 64x32 and 96x48: both stay, the size may swing back
  };
  for (auto [first, then, left] : cases) {
    ArtRasteriser rasteriser(2);
    TextureCache cache(target_.renderer());
    cache.UseRasteriser(&rasteriser);
    auto art = Art();
    ASSERT_NE(cache.Get(art, first), nullptr);
    cache.EndFrame();
    cache.Get(art, then);  // the old copy stands in
    rasteriser.WaitIdle();
    cache.EndFrame();  // the new copy arrives; the old one was drawn in this frame
    EXPECT_EQ(cache.size(), 2u) << first;
    // This Get is the first to draw the new copy. The old one is not drawn in this frame, so the
    // next EndFrame may free it; one frame earlier it was still on screen and had to stay.
    EXPECT_EQ(cache.Get(art, then)->width, TextureCache::SizeBucket(then));
    cache.EndFrame();
    EXPECT_EQ(cache.size(), left) << first;
  }
}

TEST_F(TextureCacheTest, ArtPreparedAtAWrongSizeStandsInOnlyWithinTwiceOrHalf) {
  auto art = Art();
  // A size of 100 wants bucket 128, so prepared copies from 64 to 256 may stand in, both ends
  // included. 384 is three times too large and 48 is under half, so there Get returns a 128 copy
  // straight away.
  const std::tuple<int, float, bool> cases[] = {
      // prepared bucket, drawn at, shown at once from the prepared copy
      {128, 100, true}, {192, 100, true}, {256, 100, true}, {384, 100, false}, {48, 100, false}, {64, 100, true}};
  for (auto [prepared, drawnAt, standsIn] : cases) {
    ArtRasteriser rasteriser(2);
    TextureCache cache(target_.renderer());
    cache.UseRasteriser(&rasteriser);
    rasteriser.Request(TextureCache::JobFor(art->file, 200, 100, prepared));
    rasteriser.WaitIdle();
    const DrawTexture* t = cache.Get(art, drawnAt);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, standsIn ? prepared : TextureCache::SizeBucket(drawnAt)) << prepared;
  }
}

TEST_F(TextureCacheTest, PixelTexturesAreUploadedAgainWhenTheirVersionChanges) {
  auto t = Texture::FromPixels("icon", 16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
  DrawContext ctx;
  ctx.renderer = target_.renderer(), ctx.screenWidth = 64, ctx.screenHeight = 64;
  // Fetches the copy anew on each call, so whatever the cache decides about the version shows in
  // the sampled pixel.
  auto drawn = [&] {
    target_.Clear({0, 0, 0, 255});
    DrawTexturedQuad(ctx, cache_.Get(t, 64)->texture, Quad::FromRect({0, 0, 64, 64}), {}, Color{});
    return target_.At(32, 32);
  };
  EXPECT_EQ(drawn(), (Rgba{255, 255, 255, 255}));
  // Byte 1 of each four is green; clearing it in place leaves red, blue and alpha at 255. The
  // cache notices only a changed version, so code that edits rgba has to raise it.
  for (size_t i = 0; i < t->rgba.size(); i += 4) t->rgba[i + 1] = 0;  // magenta
  EXPECT_EQ(drawn(), (Rgba{255, 255, 255, 255})) << "same version: the old copy stays";
  const uint64_t stamp = TextureStamp(cache_.Get(t, 64)->texture);
  ++t->version;
  EXPECT_EQ(drawn(), (Rgba{255, 0, 255, 255}));
  EXPECT_NE(TextureStamp(cache_.Get(t, 64)->texture), stamp) << "frames drawn from the old pixels must count as changed";
}

// A renderer can outlive the class-wide state being put back (a test's next
// engine): a texture made afterwards must not pass for one made before.
TEST_F(TextureCacheTest, StampsAreNeverGivenTwiceWhateverIsReset) {
  // Stays alive until the end, so the second texture cannot be given its address and the stamps
  // belong to two distinct textures.
  SDL_Texture* before = SDL_CreateTexture(target_.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
  const uint64_t first = TextureStamp(before);
  StaticReset::ResetAll();
  SDL_Texture* after = SDL_CreateTexture(target_.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
  EXPECT_NE(TextureStamp(after), first);
  SDL_DestroyTexture(before);
  SDL_DestroyTexture(after);
}

TEST_F(TextureCacheTest, PixelTexturesWithTooFewPixelsAreRefused) {
  // 16 by 16 pixels need 1024 bytes; with 100, an upload would read past the end of the vector.
  auto t = Texture::FromPixels("broken", 16, 16, std::vector<uint8_t>(100, 255));
  EXPECT_EQ(cache_.Get(t, 64), nullptr);
  EXPECT_EQ(cache_.Get(nullptr, 64), nullptr);
}

TEST_F(TextureCacheTest, CopiesNotDrawnForAWhileAreFreedAndThoseInUseStay) {
  auto art = Art();
  auto pixels = Texture::FromPixels("icon", 4, 4, std::vector<uint8_t>(64, 255));
  cache_.Get(art, 64);
  cache_.Get(pixels, 64);
  ASSERT_EQ(cache_.size(), 2u);
  // The art is drawn in each of these frames and the icon in none after the first, so only the
  // icon's copy passes kKeepFrames.
  for (uint64_t i = 0; i < TextureCache::kKeepFrames + 5; ++i) {
    cache_.Get(art, 64);
    cache_.EndFrame();
  }
  EXPECT_EQ(cache_.size(), 1u);
  ASSERT_NE(cache_.Get(pixels, 64), nullptr) << "made again on demand";
  // Drops the test's reference. The cache must not keep the Texture alive itself, or its copy
  // would linger until it had aged.
  pixels.reset();
  EndFrames(1);
  EXPECT_EQ(cache_.size(), 1u) << "a freed texture's copy goes at once";
}

TEST_F(TextureCacheTest, WhenTheScenesChangeWhatTheirFirstFrameDoesNotDrawIsFreedAtOnce) {
  // The unchanged run is the control: the same calls without SceneChanged keep both copies, so the
  // freeing comes from that call alone.
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "scenes changed" : "same scenes");
    TextureCache cache{target_.renderer()};
    auto art = Art();
    auto pixels = Texture::FromPixels("icon", 4, 4, std::vector<uint8_t>(64, 255));
    cache.Get(art, 64);
    cache.Get(pixels, 64);
    cache.EndFrame();
    if (changed) cache.SceneChanged();
    cache.Get(art, 64);  // the only one the next frame draws
    cache.EndFrame();
    EXPECT_EQ(cache.size(), changed ? 1u : 2u);
    // The art is not drawn in this frame yet stays, which shows that the strict rule covers only
    // the first frame after SceneChanged.
    cache.Get(pixels, 64);
    cache.EndFrame();
    EXPECT_EQ(cache.size(), 2u) << "made again when drawn again, and kept as before";
  }
}

TEST_F(TextureCacheTest, ArtUploadedAheadIsDrawnFromThatCopyAndOutlivesTheSceneChangeUntilDrawn) {
  auto art = Art();
  ArtRasteriser rasteriser(2);
  cache_.UseRasteriser(&rasteriser);
  // The job must name the bucket Get will choose: drawing at 50 looks for 64, so the copy uploaded
  // here is the one found later.
  const RasterJob job = TextureCache::JobFor(art->file, 200, 100, 64);
  EXPECT_EQ(cache_.UploadAhead(job), nullptr) << "never asked for: nothing to upload, nothing drawn here";
  rasteriser.Request(job);
  rasteriser.WaitIdle();
  SDL_Texture* ahead = cache_.UploadAhead(job);
  ASSERT_NE(ahead, nullptr) << Log::Captured();
  EXPECT_EQ(cache_.UploadAhead(job), nullptr) << "there already";
  std::filesystem::remove(art->file);  // drawing it again would fail

  cache_.EndFrame();
  cache_.SceneChanged();
  // An ordinary copy left undrawn in this frame would be freed; one uploaded ahead is spared
  // because it has not been drawn yet.
  cache_.EndFrame();  // the new scene's first frame does not draw it yet
  const DrawTexture* t = cache_.Get(art, 50);
  ASSERT_NE(t, nullptr) << "kept through the scene change";
  EXPECT_EQ(t->texture, ahead);
  const auto [left, right] = DrawnColours(target_, *t);
  EXPECT_TRUE(Near(left, Rgba{0, 255, 0, 255})) << left;
  EXPECT_TRUE(Near(right, Rgba{255, 0, 0, 255})) << right;

  // Ends the frame in which Get drew the copy. From then on it has no exemption, so the next scene
  // change frees it when its first frame leaves it out.
  cache_.EndFrame();
  cache_.SceneChanged();
  cache_.EndFrame();
  EXPECT_EQ(cache_.size(), 0u) << "once drawn, it goes with its scene like any copy";
}

}  // namespace
