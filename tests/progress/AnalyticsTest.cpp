/*
 * Checks how GlobalVariables::SendAnalyticsEvent joins its three texts with '#' and what becomes
 * of the result in three set-ups: no host, a host declared absent on purpose, and a host that
 * writes to a file. The first two are judged by the captured log, the third by the file's lines in
 * the order they were sent.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/device/HostActivity.h"
#include "progress/GlobalVariables.h"
#include "tests/support/TestEngine.h"

namespace {

class AnalyticsTest : public TestEngine {};

TEST_F(AnalyticsTest, WithoutAHostEachEventLogsOneErrorAndReturns) {
  GlobalVariables::SendAnalyticsEvent("Game Mode Events", "Game Mode Started", "Free Spin");
  EXPECT_TRUE(Logged("Game Mode Events#Game Mode Started#Free Spin"));
  EXPECT_TRUE(Logged("no Android host"));
}

TEST_F(AnalyticsTest, WithoutAHostByChoiceEventsAreDroppedQuietly) {
  HostActivity::SetAbsentOnPurpose(true);
  GlobalVariables::SendAnalyticsEvent("Game Mode Events", "Game Mode Started", "Free Spin");
  EXPECT_EQ(Log::Captured(), "");
}

TEST_F(AnalyticsTest, HostReceivesTheJoinedTextUnescaped) {
  auto path = std::filesystem::temp_directory_path() / ("spinner-analytics-" + std::to_string(::getpid()));
  std::filesystem::remove(path);
  HostActivity::Install(MakeFileHostActivity("AnalyticsEvents", path.string()));
  GlobalVariables::SendAnalyticsEvent("Items Bought Events", "Item Bought", "Item 1");
  // The first part already holds a '#', so two parts of one event can't be told from three: the
  // line comes out with four fields.
  GlobalVariables::SendAnalyticsEvent("a#b", "k", "v");
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "Items Bought Events#Item Bought#Item 1");
  EXPECT_EQ(second, "a#b#k#v");
  EXPECT_FALSE(Logged("not sent"));
  std::filesystem::remove(path);
}

}  // namespace
