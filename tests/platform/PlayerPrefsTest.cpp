/*
 * Checks a typed key-value store that lives in memory and is saved to a JSON file: round trips,
 * damaged files, failed saves, background writes and a writer killed in mid-save. The store is
 * static and shared by the whole process, so the fixture resets it around each test and gives each
 * test a temporary folder. The usual path is Open, Set, Save, then a reset and a second Open, so
 * that values are read back from disk and not from memory. With background writes on, the outcome
 * of a write is known only after Flush. Warnings and errors are checked through the captured log.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, so tests for existence need fs::exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces old content, and the stream closes on return, so the bytes are in the file before the
// caller goes on.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory order is unspecified. Sorted, "prefs.json" comes before any "prefs.json.bad-..."
  // name, and tests rely on that when they take names[1] as the copy.
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets its own folder and a store back in its process-start state.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, and dir may be
    // taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = dir / "prefs.json";
    PlayerPrefs::ResetForTests();
  }
  void TearDown() override {
    // A test may leave the folder read-only, and then its files could not be removed.
    chmod(dir.c_str(), 0755);
    PlayerPrefs::ResetForTests();
    std::error_code ec;
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    fs::remove_all(dir, ec);
  }
  // Drops memory first, so what is read afterwards comes from the file. The result of Open is
  // ignored here; callers check the values instead.
  void Reopen() {
    PlayerPrefs::ResetForTests();
    PlayerPrefs::Open(path.string());
  }
  fs::path dir;
  fs::path path;
  const LogCapture log_;
};

TEST_F(PlayerPrefsTest, EveryTypeSurvivesSaveAndReopen) {
  const std::vector<int> ints = {0, -1, 250, INT_MIN, INT_MAX};
  // The extremes matter most: the largest float, the smallest denormal, and the infinities, for
  // which JSON has no number notation.
  const std::vector<float> floats = {0.1f, -3.5e-20f, std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  const std::vector<std::string> strings = {"", "1#0#2#0", "quote \" backslash \\ newline \n tab \t",
                                            "\xC4\x8D\xC4\x87\xC5\xBE \xF0\x9F\x8E\xA1", std::string(5000, 'x')};
  ASSERT_TRUE(PlayerPrefs::Open(path.string()));
  for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < strings.size(); ++i) PlayerPrefs::SetString("str" + std::to_string(i), strings[i]);
  // NaN is kept out of the list because it is not equal even to itself, so the EXPECT_EQ loop
  // could not check it.
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::ResetForTests();
  ASSERT_TRUE(PlayerPrefs::Open(path.string()));
  // The defaults 7 and "?" are not among the stored values, so a lost key cannot pass as a stored
  // one.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 7), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(PlayerPrefs::GetFloat("float" + std::to_string(i), 7), floats[i]);
  for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(PlayerPrefs::GetString("str" + std::to_string(i), "?"), strings[i]);
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 7)));
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_FALSE(Log::CapturedContains("[warning]"));
}

TEST_F(PlayerPrefsTest, AbsentKeysGiveDefaults) {
  // The file does not exist yet; Open still succeeds, since a first start is not an error.
  ASSERT_TRUE(PlayerPrefs::Open(path.string()));
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalCoins"));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins", 100), 100);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("f", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("ShopItems"), "");
  EXPECT_EQ(PlayerPrefs::GetString("ShopItems", "d"), "d");
}

// A key read as another type than it was stored with reads as absent, yet it
// still exists, and storing it again with a new type replaces the old one.
TEST_F(PlayerPrefsTest, ReadingWithTheWrongTypeGivesTheDefault) {
  struct Case { const char* stored; std::function<void()> store; };
  const std::vector<Case> cases = {
      {"int", [] { PlayerPrefs::SetInt("k", 5); }},
      {"float", [] { PlayerPrefs::SetFloat("k", 5.0f); }},
      {"string", [] { PlayerPrefs::SetString("k", "5"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Clears the key left by the case before. No file is opened, so all of this happens in memory.
    PlayerPrefs::ResetForTests();
    c.store();
    const std::string type = c.stored;
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    // Each case stores a five in some form, so a silent conversion between types would return 5
    // instead of the default.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -9), type == "int" ? 5 : -9);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -9.0f), type == "float" ? 5.0f : -9.0f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), type == "string" ? "5" : "d");
  }
  // The loop ends with the string "5" under this key, so the int replaces a value of another type.
  PlayerPrefs::SetInt("k", 3);
  EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
  ASSERT_TRUE(PlayerPrefs::Open(path.string()));
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "two");
  PlayerPrefs::SetFloat("c", 3.0f);
  PlayerPrefs::DeleteKey("b");
  // Deleting an absent key must do no harm: the save below still succeeds and the other keys stay.
  PlayerPrefs::DeleteKey("never-there");
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  // The JSON library compares an integer and a float by value, so this line checks the number
  // under "c" but not how it was typed.
  EXPECT_EQ(PlayerPrefs::Snapshot(), nlohmann::json({{"a", 1}, {"c", 3.0}}));

  // An emptied store must still be written; otherwise the old keys would return on the next Open.
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::Snapshot(), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, SnapshotMapsEveryKeyToItsPlainValue) {
  PlayerPrefs::SetInt("TotalCoins", 350);
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetString("ShopItems", "1#0");
  // The library's default objects keep their keys sorted by byte, capitals before small letters,
  // so the text is predictable whatever the order of the Set calls. 0.5 is exact in binary and
  // prints without rounding digits.
  EXPECT_EQ(PlayerPrefs::Snapshot().dump(), R"({"ShopItems":"1#0","TotalCoins":350,"volume":0.5})");
}

TEST_F(PlayerPrefsTest, SaveWithoutChangesLeavesTheFileAlone) {
  ASSERT_TRUE(PlayerPrefs::Open(path.string()));
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  auto written = fs::last_write_time(path);
  // Moved back an hour so that a rewrite shows even where file times are coarse; two writes in
  // quick succession might otherwise carry the same time.
  fs::last_write_time(path, written - std::chrono::hours(1));
  PlayerPrefs::SetInt("a", 1);  // the same value is no change
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(fs::last_write_time(path), written - std::chrono::hours(1));
  PlayerPrefs::SetInt("a", 2);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_NE(fs::last_write_time(path), written - std::chrono::hours(1));
}

TEST_F(PlayerPrefsTest, SaveWithoutAFileKeepsValuesInMemory) {
  PlayerPrefs::SetInt("a", 4);
  // Save reports false because there is nowhere to write, but the value must survive in memory.
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
  EXPECT_TRUE(Log::CapturedContains("[warning] PlayerPrefs: no file opened"));
}

// ---- damaged files ---------------------------------------------------------

std::string ValidFileCutInHalf() {
  // Borrows the shared store, so whatever the caller had in it is lost. The second reset keeps the
  // sample values out of the test that follows.
  PlayerPrefs::ResetForTests();
  PlayerPrefs::SetInt("TotalCoins", 1234);
  PlayerPrefs::SetString("ShopItems", "1#1#0#0#0#0");
  std::string bytes = PlayerPrefs::SerializeForSave();
  PlayerPrefs::ResetForTests();
  // Half of a JSON object lacks its closing brace, so it cannot parse.
  return bytes.substr(0, bytes.size() / 2);
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsFresh) {
  struct Case { const char* name; std::string bytes; };
  // Covers bytes that are not JSON, JSON that is not an object, text cut short, bad UTF-8 and
  // excess size. The first case gives its length, 12, because a plain literal would end at the
  // first zero byte. The last is valid JSON of kMaxFileBytes + 2 bytes, so only its size can get
  // it refused.
  const std::vector<Case> cases = {
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12)},
      {"empty", ""},
      {"array", "[1, 2, 3]"},
      {"number", "42"},
      {"string", "\"TotalCoins\""},
      {"null", "null"},
      {"truncated", ValidFileCutInHalf()},
      {"invalid utf-8", "{\"a\": {\"type\": \"string\", \"value\": \"\xff\xfe\"}}"},
      {"too large", "{" + std::string(PlayerPrefs::kMaxFileBytes, ' ') + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file set aside by the case before; the count of one below depends on it.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    WriteFile(path, c.bytes);
    Log::ClearCaptured();

    EXPECT_FALSE(PlayerPrefs::Open(path.string()));
    EXPECT_TRUE(Log::CapturedContains("[warning] PlayerPrefs: " + path.string() + " is damaged"));
    // From the second case on, the store still holds TotalCoins 7 from the round before, so a
    // failed Open must also drop what was in memory.
    EXPECT_EQ(PlayerPrefs::Snapshot(), nlohmann::json::object());
    EXPECT_FALSE(fs::exists(path));
    auto names = FileNames(dir);
    ASSERT_EQ(names.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    EXPECT_EQ(names[0].rfind("prefs.json.bad-", 0), 0u) << names[0];
    // Compared inside EXPECT_TRUE so that a mismatch does not print binary or very large contents.
    EXPECT_TRUE(ReadFile(dir / names[0]) == c.bytes);

    // After the damage the same path must work again for both saving and loading.
    PlayerPrefs::SetInt("TotalCoins", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 7);
  }
}

TEST_F(PlayerPrefsTest, DamagedFilesAreNeverOverwrittenAside) {
  // Three damaged files in quick succession have to get three different names.
  for (int i = 0; i < 3; ++i) {
    WriteFile(path, "broken " + std::to_string(i));
    EXPECT_FALSE(PlayerPrefs::Open(path.string()));
  }
  std::vector<std::string> contents;
  for (const auto& name : FileNames(dir)) contents.push_back(ReadFile(dir / name));
  // The names need not sort in the order the files were set aside, so the contents are sorted
  // before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST_F(PlayerPrefsTest, MalformedEntriesAreSkippedAndTheRestKept) {
  const std::string bytes = R"({
    "TotalCoins": {"type": "int", "value": 500},
    "volume": {"type": "float", "value": 1},
    "ShopItems": {"type": "string", "value": "1#0"},
    "textAsInt": {"type": "int", "value": "12"},
    "fraction": {"type": "int", "value": 1.5},
    "tooBig": {"type": "int", "value": 99999999999},
    "floatTooBig": {"type": "float", "value": 1e300},
    "numberAsString": {"type": "string", "value": 3},
    "unknownType": {"type": "bool", "value": true},
    "noValue": {"type": "int"},
    "bare": 5
  })";
  WriteFile(path, bytes);
  // False here means that something was lost, not that nothing was loaded: three entries are kept.
  // A whole number is accepted for a float, so "volume" reads as 1.0.
  EXPECT_FALSE(PlayerPrefs::Open(path.string()));
  EXPECT_EQ(PlayerPrefs::Snapshot(), nlohmann::json({{"TotalCoins", 500}, {"volume", 1.0}, {"ShopItems", "1#0"}}));
  // These fail on the wrong JSON type, a value outside the range of int or float, an unknown type
  // name, an absent value, or a bare value with no type around it. Each must be named in the log.
  for (const char* key : {"textAsInt", "fraction", "tooBig", "floatTooBig", "numberAsString", "unknownType",
                          "noValue", "bare"}) {
    EXPECT_TRUE(Log::CapturedContains(std::string("[warning] PlayerPrefs: skipped malformed entry \"") + key + "\""))
        << key;
  }
  // The original stays in place until the next save and a copy is kept aside.
  EXPECT_EQ(ReadFile(path), bytes);
  auto names = FileNames(dir);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(ReadFile(dir / names[1]), bytes);
}

TEST_F(PlayerPrefsTest, ACountStoredWithAnotherTypeIsReadWhenItIsAWholeNumber) {
  const std::string bytes = R"({
    "asInt": {"type": "int", "value": 1234},
    "asFloat": {"type": "float", "value": 1234.0},
    "asText": {"type": "string", "value": "1234"},
    "negativeText": {"type": "string", "value": "-7"},
    "fraction": {"type": "float", "value": 12.5},
    "words": {"type": "string", "value": "lots"},
    "spaced": {"type": "string", "value": " 12"},
    "beyondInt": {"type": "float", "value": 3e9},
    "empty": {"type": "string", "value": ""}
  })";
  WriteFile(path, bytes);
  // Every entry matches its own declared type, so the file opens as sound; the mismatch appears
  // only when a count is asked for.
  ASSERT_TRUE(PlayerPrefs::Open(path.string()));
  const struct {
    const char* key;
    std::optional<int> read;
  } cases[] = {{"asInt", 1234},         {"asFloat", 1234},      {"asText", 1234},
               {"negativeText", -7},    {"fraction", std::nullopt}, {"words", std::nullopt},
               {"spaced", std::nullopt}, {"beyondInt", std::nullopt}, {"empty", std::nullopt},
               {"absent", std::nullopt}};
  for (const auto& c : cases) {
    // Unlike GetInt, which answers with the default for another type, GetWholeNumber converts when
    // nothing is lost: 1234.0 and "1234" both give 1234. 12.5, " 12" and 3e9, which is beyond
    // INT_MAX, give nothing.
    EXPECT_EQ(PlayerPrefs::GetWholeNumber(c.key), c.read) << c.key;
    const bool warned = Log::CapturedContains(std::string("[warning] PlayerPrefs: \"") + c.key + "\" holds ");
    // An absent key also gives nothing but is no fault of the file, so it must not warn.
    EXPECT_EQ(warned, !c.read && std::string(c.key) != "absent") << c.key;
  }
  // Told once per key, and the file as found is copied aside once.
  Log::ClearCaptured();
  EXPECT_EQ(PlayerPrefs::GetWholeNumber("words"), std::nullopt);
  EXPECT_FALSE(Log::CapturedContains("[warning]"));
  auto names = FileNames(dir);
  // Five keys could not be read, yet there is just one copy beside the original.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(ReadFile(path), bytes);
  EXPECT_EQ(ReadFile(dir / names[1]), bytes);
}

// ---- failed saves ----------------------------------------------------------

// A way to make writing into the folder fail. `Break` returns false when it
// cannot take effect on this machine (e.g. root ignores folder permissions).
struct SaveFailure {
  const char* name;
  std::function<bool(const fs::path& dir)> Break;
  // Must also run when Break returned false, since Break may have changed something before it
  // found that out.
  std::function<void(const fs::path& dir)> Repair;
};

// Tries a real creation instead of looking at the mode bits, which a privileged user can bypass.
// The probe is removed again so that later folder listings stay exact.
bool CanCreateFileIn(const fs::path& dir) {
  fs::path probe = dir / "probe";
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

// Break stores the process's own settings in these two and Repair puts them back.
rlimit savedFileLimit;
void (*savedXfszHandler)(int) = SIG_DFL;

const SaveFailure kSaveFailures[] = {
    {"ReadOnlyFolder",
     [](const fs::path& dir) {
       chmod(dir.c_str(), 0555);
       return !CanCreateFileIn(dir);
     },
     [](const fs::path& dir) { chmod(dir.c_str(), 0755); }},
    // A file size limit makes writes fail part way, just as a full disk does.
    {"DiskFull",
     [](const fs::path&) {
       getrlimit(RLIMIT_FSIZE, &savedFileLimit);
       rlimit tiny = savedFileLimit;
       // Only the soft limit is lowered. The hard limit stays, so an unprivileged process may
       // raise the soft one again.
       tiny.rlim_cur = 64;
       // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
       // write return an error instead, so this has to come before the limit is set.
       savedXfszHandler = signal(SIGXFSZ, SIG_IGN);
       return setrlimit(RLIMIT_FSIZE, &tiny) == 0;
     },
     [](const fs::path&) {
       // The limit goes back before the handler, so at no moment is the small limit in force with
       // the signal deadly again.
       setrlimit(RLIMIT_FSIZE, &savedFileLimit);
       signal(SIGXFSZ, savedXfszHandler);
     }},
};

// GoogleTest finds this by argument type and uses it to print the parameter by name.
void PrintTo(const SaveFailure& failure, std::ostream* out) { *out << failure.name; }

// PlayerPrefsTest is an ordinary fixture, so the parameter support is mixed in here rather than
// taken from TestWithParam.
class PlayerPrefsSaveFailureTest : public PlayerPrefsTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(PlayerPrefsSaveFailureTest, FailedSaveKeepsOldFileAndMemoryThenRetrySucceeds) {
  ASSERT_TRUE(PlayerPrefs::Open(path.string()));
  PlayerPrefs::SetInt("TotalCoins", 100);
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string old = ReadFile(path);

  bool broken = GetParam().Break(dir);
  if (!broken) {
    GetParam().Repair(dir);
    GTEST_SKIP() << GetParam().name << " cannot be produced here (running with privileges?)";
  }
  PlayerPrefs::SetInt("TotalCoins", 350);
  // A thousand characters take the file well past the 64-byte limit of the DiskFull case.
  PlayerPrefs::SetString("ShopItems", std::string(1000, '1'));
  bool saved = PlayerPrefs::Save();
  // Repaired before anything is checked, so that neither the checks and their output nor a failure
  // among them runs with the limit or the folder mode still in place.
  GetParam().Repair(dir);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(Log::CapturedContains("[error] PlayerPrefs: save failed: "));
  EXPECT_EQ(ReadFile(path), old);
  // A failed save must clean up after itself too: no half-written temporary file may remain.
  EXPECT_EQ(FileNames(dir), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 350);

  // Nothing is set again before this, so it works only if the failed save left the changes marked
  // as unsaved.
  EXPECT_TRUE(PlayerPrefs::Save());
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 350);
  EXPECT_EQ(PlayerPrefs::GetString("ShopItems"), std::string(1000, '1'));
}

// The names become part of the test names, which GoogleTest limits to letters, digits and
// underscores, so a new failure needs a name without spaces.
INSTANTIATE_TEST_SUITE_P(Injected, PlayerPrefsSaveFailureTest, ::testing::ValuesIn(kSaveFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, SaveFailsWhileTheFolderIsAFileThenSucceeds) {
  const fs::path blocked = dir / "data";
  WriteFile(blocked, "not a folder");
  const fs::path target = blocked / "prefs.json";
  // The parent of the target is a plain file, so there is nothing to read, and Open treats that
  // like a file that does not exist yet. The trouble shows only at Save.
  EXPECT_TRUE(PlayerPrefs::Open(target.string()));
  PlayerPrefs::SetInt("levelNo", 3);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(Log::CapturedContains("[error] PlayerPrefs: save failed: "));

  // A real folder takes the file's place while the store stays open, so the next Save must try the
  // whole path afresh.
  fs::remove(blocked);
  fs::create_directory(blocked);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::ResetForTests();
  PlayerPrefs::Open(target.string());
  EXPECT_EQ(PlayerPrefs::GetInt("levelNo"), 3);
}

// The browser writes its data folder through after each save: it hears of
// every write that reached the file, with the file's bytes already there,
// and of no save that wrote nothing or failed.
TEST_F(PlayerPrefsTest, EachWriteThatReachedTheFileIsToldOnce) {
  const fs::path blocked = dir / "data";
  WriteFile(blocked, "not a folder");
  const fs::path target = blocked / "prefs.json";
  std::vector<int> told;  // the coins on disk at each telling
  // Captures told and target by reference, so it must not be called once the test has returned.
  PlayerPrefs::SetOnWritten([&](const std::string& written) {
    EXPECT_EQ(written, target.string());
    std::ifstream in(written);
    // Exceptions are off, so unparsable text comes back as a discarded value. A call made too
    // early would therefore appear as -1 in told.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    told.push_back(json.is_discarded() ? -1 : json["TotalCoins"]["value"].get<int>());
  });
  ASSERT_TRUE(PlayerPrefs::Open(target.string()));
  PlayerPrefs::SetInt("TotalCoins", 5);
  EXPECT_FALSE(PlayerPrefs::Save()) << "the folder is a file";
  EXPECT_TRUE(told.empty());
  fs::remove(blocked);
  fs::create_directory(blocked);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(PlayerPrefs::Save()) << "nothing changed: nothing written";
  PlayerPrefs::SetInt("TotalCoins", 7);
  PlayerPrefs::SetBackgroundWrites(true);
  EXPECT_TRUE(PlayerPrefs::Save());
  // The second write may happen in the background, so told can be read only after Flush has waited
  // for it.
  EXPECT_TRUE(PlayerPrefs::Flush());
  // Two writes reached the file, one direct and one in the background; the failed and the
  // unchanged save added nothing.
  EXPECT_EQ(told, (std::vector<int>{5, 7}));
}

// ---- background writes -----------------------------------------------------

TEST_F(PlayerPrefsTest, BackgroundSavesReturnAtOnceAndFlushLeavesTheNewestStore) {
  ASSERT_TRUE(PlayerPrefs::Open(path.string()));
  PlayerPrefs::SetBackgroundWrites(true);
  for (int coins = 1; coins <= 50; ++coins) {  // a burst: each save hands over newer bytes
    PlayerPrefs::SetInt("TotalCoins", coins);
    // The text grows from 40 to 2000 characters, so the final length tells which save is on disk.
    // Only the newest is checked; earlier ones may be skipped.
    PlayerPrefs::SetString("ShopItems", std::string(size_t(coins) * 40, '1'));
    EXPECT_TRUE(PlayerPrefs::Save());
  }
  EXPECT_TRUE(PlayerPrefs::Flush());
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_EQ(FileNames(dir), std::vector<std::string>{"prefs.json"}) << "no temporary file left";
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 50);
  EXPECT_EQ(PlayerPrefs::GetString("ShopItems"), std::string(2000, '1'));
}

TEST_F(PlayerPrefsTest, FailedBackgroundWriteIsLoggedKeptUnsavedAndRetried) {
  const fs::path blocked = dir / "data";
  WriteFile(blocked, "not a folder");
  const fs::path target = blocked / "prefs.json";
  EXPECT_TRUE(PlayerPrefs::Open(target.string()));
  PlayerPrefs::SetBackgroundWrites(true);
  PlayerPrefs::SetInt("levelNo", 3);
  EXPECT_TRUE(PlayerPrefs::Save()) << "the write itself happens later";
  // Save could only report that the bytes were handed over, so the failure comes out here.
  EXPECT_FALSE(PlayerPrefs::Flush());
  EXPECT_TRUE(Log::CapturedContains("[error] PlayerPrefs: save failed: "));
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());

  fs::remove(blocked);
  fs::create_directory(blocked);
  // The changes were kept as unsaved, so this retries without a new Set call.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(PlayerPrefs::Flush());
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  PlayerPrefs::ResetForTests();
  PlayerPrefs::Open(target.string());
  EXPECT_EQ(PlayerPrefs::GetInt("levelNo"), 3);
}

TEST_F(PlayerPrefsTest, SwitchingBackgroundWritesOffWaitsForTheWriteOnItsWay) {
  ASSERT_TRUE(PlayerPrefs::Open(path.string()));
  PlayerPrefs::SetBackgroundWrites(true);
  PlayerPrefs::SetInt("HiScore", 1301);
  ASSERT_TRUE(PlayerPrefs::Save());
  // The file is read right after this with no Flush between, so the switch itself has to wait for
  // the pending write.
  PlayerPrefs::SetBackgroundWrites(false);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  EXPECT_NE(ReadFile(path).find("1301"), std::string::npos);
}

// ---- crash safety ----------------------------------------------------------

std::string SerializedState(const std::string& text, int round) {
  // Has to set the same two keys as SaveAlternatelyForever and nothing more, since the kill test
  // compares the file with these bytes exactly.
  PlayerPrefs::ResetForTests();
  PlayerPrefs::SetString("ShopItems", text);
  PlayerPrefs::SetInt("round", round);
  std::string bytes = PlayerPrefs::SerializeForSave();
  PlayerPrefs::ResetForTests();
  return bytes;
}

[[noreturn]] void SaveAlternatelyForever(const std::string& path, const std::string& a, const std::string& b) {
  // Asks the kernel to kill this child if its parent dies; otherwise an aborted test would leave
  // it saving for good.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  Log::SetEnabled(false);
  PlayerPrefs::Open(path);
  for (int round = 0;; ++round) {
    // The two states alternate because a save without changes writes nothing, and then there would
    // be no write to interrupt.
    bool first = round % 2 == 0;
    PlayerPrefs::SetString("ShopItems", first ? a : b);
    PlayerPrefs::SetInt("round", first ? 1 : 2);
    PlayerPrefs::Save();
  }
}

// Typical duration of one save here, so that kills land across every phase.
std::chrono::microseconds MeasureSave(const std::string& path, const std::string& text) {
  auto start = std::chrono::steady_clock::now();
  PlayerPrefs::Open(path);
  for (int i = 0; i < 5; ++i) {
    // A new number each time makes every one of the five saves a real write.
    PlayerPrefs::SetInt("round", i);
    PlayerPrefs::SetString("ShopItems", text);
    PlayerPrefs::Save();
  }
  PlayerPrefs::ResetForTests();
  // Leaves no file behind, so the kill test begins without one and can tell when the first save
  // has landed.
  fs::remove(path);
  auto elapsed = std::chrono::steady_clock::now() - start;
  return std::chrono::duration_cast<std::chrono::microseconds>(elapsed) / 5;
}

TEST_F(PlayerPrefsTest, KilledWriterLeavesEitherTheOldOrTheNewFileNeverAMix) {
  // The two texts differ in both letter and length, so a cut or mixed file matches neither
  // expected state.
  const std::string a(64 * 1024, 'a');
  const std::string b(96 * 1024, 'b');
  const std::string expectedA = SerializedState(a, 1);
  const std::string expectedB = SerializedState(b, 2);
  const auto saveTime = MeasureSave(path.string(), b);
  // Delays run from zero to about three saves plus a millisecond: a save of 400 microseconds gives
  // 0 to 2199. The extra also keeps the modulus above zero.
  const long long maxDelayUs = 3 * saveTime.count() + 1000;

  std::mt19937 rng(20240611);
  // The loop ends at 200 kills or after 30 seconds, so a slow disk shortens the run instead of
  // hanging it; at least 50 kills are required below.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int kills = 0;
  int sawA = 0, sawB = 0;
  bool saved = false;
  while (kills < 200 && std::chrono::steady_clock::now() < deadline) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // Does not return, so the child cannot fall through into the parent's loop and fork children
    // of its own.
    if (child == 0) SaveAlternatelyForever(path.string(), a, b);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % maxDelayUs));
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped it can no longer write, so the file read below is in its final
    // state. The status must show death by a signal; a normal exit would mean that the writer had
    // stopped by itself.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ++kills;
    // An early kill can come before the first save is done, so an absent file is accepted only
    // until one has been seen.
    if (!fs::exists(path)) {
      ASSERT_FALSE(saved) << "the file vanished after kill " << kills;
      continue;
    }
    saved = true;
    const std::string bytes = ReadFile(path);
    ASSERT_TRUE(bytes == expectedA || bytes == expectedB) << "kill " << kills << ": " << bytes.size() << " bytes";
    (bytes == expectedA ? sawA : sawB)++;
  }
  EXPECT_GE(kills, 50);
  // Both states must turn up; if one were missing, the kills would not have covered both
  // directions of the replacement.
  EXPECT_GT(sawA, 0);
  EXPECT_GT(sawB, 0);

  // Opening clears temporary files of killed writers and finds nothing damaged.
  EXPECT_TRUE(PlayerPrefs::Open(path.string()));
  EXPECT_EQ(FileNames(dir), std::vector<std::string>{"prefs.json"});
}

}  // namespace
