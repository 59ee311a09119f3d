/*
 * Readies the engine and a settings file of its own for each ad test, and counts recorded messages
 * and captured log text. Registering the recorder's methods by name lets SendMessage reach them.
 */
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
  // The search resumes one character after each hit, so overlapping matches count as well.
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

void AdsFixture::SetUp() {
  TestEngine::SetUp();
  OpenOwnPrefsFile("spinner-ads");
}

void AdsFixture::TearDown() {
  // A test may end while offline; the next must start online.
  Application::SetInternetReachable(true);
  TestEngine::TearDown();
}
