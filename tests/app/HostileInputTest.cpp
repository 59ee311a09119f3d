// Damaged or hostile data left by an earlier run, through the real program:
// each start runs to its end, says what it set aside in the log, and writes
// back a sound file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

std::string Entry(const std::string& key, const std::string& type, const nlohmann::json& value) {
  return "\"" + key + "\": " + nlohmann::json{{"type", type}, {"value", value}}.dump();
}

struct StoredData {
  const char* name;
  std::string file;             // prefs.json as found at the start
  const char* logged;           // in the log
  const char* shopItems;        // the record once the shop has been opened
  bool setAside;                // the file was moved or copied aside
};

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

const StoredData kStored[] = {
    {"Garbage", std::string("\x89PNG\r\n\x1a\n\0\xff", 10), "is damaged", "3#0#0#0#0#0#0#0#0#0#0#0", true},
    {"Truncated", "{" + Entry("TotalCoins", "int", 900) + ", \"ShopItems\": {\"type\": \"str", "is damaged",
     "3#0#0#0#0#0#0#0#0#0#0#0", true},
    {"DeeplyNested", "{" + Entry("ShopItems", "string", "2#3") + ", \"Deep\": " + Nested(200000) + "}",
     "skipped malformed entry \"Deep\"", "2#3#0#0#0#0#0#0#0#0#0#0", true},
    {"TooManyFields", "{" + Entry("ShopItems", "string", "2#0#3#0#0#0#0#0#0#0#0#0#2#2#2#2") + "}", "",
     "2#0#3#0#0#0#0#0#0#0#0#0", false},
    {"TooFewFields", "{" + Entry("ShopItems", "string", "2#3") + "}", "", "2#3#0#0#0#0#0#0#0#0#0#0", false},
    {"NotNumbers", "{" + Entry("ShopItems", "string", "2#x#-1# 3#99999999999#3#$(id)") + "}",
     "of the stored \"ShopItems\"", "2#0#0#0#0#3#0#0#0#0#0#0", false},
    // Read as an empty record, as the shop reads one: every field locked until bought again.
    {"ShopItemsNotText", "{" + Entry("ShopItems", "int", 5) + "}", "of the stored \"ShopItems\"",
     "0#0#0#0#0#0#0#0#0#0#0#0", false},
    {"VremeQuitNotADate", "{" + Entry("VremeQuit", "string", "'; rm -rf / #") + ", " + Entry("LevelReward", "int", 99) + "}",
     "is not a date-time", "3#0#0#0#0#0#0#0#0#0#0#0", false},
};

void PrintTo(const StoredData& data, std::ostream* out) { *out << data.name; }

class HostileInputTest : public ::testing::TestWithParam<StoredData> {
 protected:
  void SetUp() override { fs::create_directories(dir_ / "data"); }
  void TearDown() override { fs::remove_all(dir_); }

  int Play(const std::string& script, std::string& out) {
    ProgramRun run = RunHeadless(dir_, script, "--promo-url http://127.0.0.1:9/promo.json");
    out = std::move(run.out);
    return run.status;
  }
  fs::path dir_ = FreshTestFolder("spinner-hostile");
};

TEST_P(HostileInputTest, TheGameRunsAndWritesBackASoundFile) {
  std::ofstream(dir_ / "data" / "prefs.json", std::ios::binary) << GetParam().file;
  std::string out;
  const int status = Play(
      "wait 1.5\n"
      "tap Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept\n"
      "wait 0.5\n"
      "tap Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/ButtonShop\n"
      "wait 2\ndump\nquit\n",
      out);
  const std::string log = ReadTextFile(dir_ / "stderr.txt");
  ASSERT_EQ(status, 0) << log;
  EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;

  auto dump = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(dump.is_object()) << out;
  EXPECT_EQ(dump["prefs"]["ShopItems"], GetParam().shopItems);

  // What the quit saved reads back whole, and the damaged original is kept beside it.
  auto saved = nlohmann::json::parse(ReadTextFile(dir_ / "data" / "prefs.json"), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["ShopItems"]["value"], GetParam().shopItems);
  bool aside = false;
  for (const auto& entry : fs::directory_iterator(dir_ / "data"))
    if (entry.path().filename().string().rfind("prefs.json.bad-", 0) == 0) {
      aside = true;
      EXPECT_EQ(ReadTextFile(entry.path()), GetParam().file);
    }
  EXPECT_EQ(aside, GetParam().setAside);
}

INSTANTIATE_TEST_SUITE_P(Stored, HostileInputTest, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
