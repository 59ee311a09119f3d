#include "tests/ads/AdsFixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

void MessageRecorder::Reflect(TypeBuilder<MessageRecorder>& t) {
  t.Op("VideoWatched", &MessageRecorder::VideoWatched)
      .Op("TempUnLock", &MessageRecorder::TempUnLock)
      .Op("PanelOff", &MessageRecorder::PanelOff);
}
SPINNER_REGISTER_COMPONENT(MessageRecorder)

int MessageRecorder::Count(const std::string& message) const {
  int n = 0;
  for (auto& m : received) n += m == message;
  return n;
}

int AdsFixture::LogCount(const std::string& fragment) const {
  const std::string& text = Log::Captured();
  int n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

void AdsFixture::SetUp() {
  TestEngine::SetUp();
  std::string tag = std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(tag.begin(), tag.end(), '/', '-');
  prefsFile_ = (std::filesystem::temp_directory_path() / ("spinner-ads-" + tag + ".json")).string();
  std::filesystem::remove(prefsFile_);
  PlayerPrefs::Open(prefsFile_);
}

void AdsFixture::TearDown() {
  Application::SetInternetReachable(true);
  TestEngine::TearDown();
  std::filesystem::remove(prefsFile_);
}
