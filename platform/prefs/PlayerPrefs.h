// The persistent preference store: integers, floats and strings by key, held in
// memory for the whole process and written to one JSON file by Save. Owns the
// file's format and its recovery; does not decide when to save (callers do,
// and the application saves on pause and quit). Main thread only; only the
// background writer (SetBackgroundWrites) touches the file from its own thread.
//
// File format, one JSON object with one typed entry per key:
//   {"TotalCoins": {"type": "int", "value": 250},
//    "Volume":     {"type": "float", "value": 0.5},
//    "ShopItems":  {"type": "string", "value": "1#0#0"}}
// A float that is not finite is written as the string "NaN", "Infinity" or
// "-Infinity". A file that cannot be read or is not such an object is moved
// aside as FILE.bad-YYYYMMDD-HHMMSS and the store starts empty; single entries
// of the wrong form are skipped with a warning (the file is copied aside so
// nothing is lost).
#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

class PlayerPrefs {
 public:
  // Files larger than this are treated as damaged rather than read.
  static constexpr long long kMaxFileBytes = 16LL * 1024 * 1024;

  // Replaces the store with the contents of `filePath` (an absent file gives an
  // empty store) and makes it the file Save writes. Unsaved changes are
  // dropped. Returns false when the file was damaged and set aside or some
  // entries were skipped; the store is usable either way.
  static bool Open(const std::string& filePath);

  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  // A count stored under `key` with any type: an int, or a float or text
  // holding a whole number within int. None when absent; none with a warning
  // (once per file, and the file copied aside) when it holds anything else.
  static std::optional<int> GetWholeNumber(const std::string& key);

  // Reading a key stored with another type gives the default, as for an absent key.
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the store durably and atomically. Skips writing when nothing changed
  // since the last successful save. On failure logs an error, keeps the memory
  // state and the old file, and returns false; a later Save tries again.
  // With background writes on, the bytes are taken now and written by a
  // background thread: Save returns true at once (false only without a file),
  // and a failed write is logged on a later call and retried by the next Save.
  static bool Save();
  static bool HasUnsavedChanges();

  // Background writes keep the flush to disk (milliseconds on a phone) out of
  // the frame. Off by default; the program turns them on at start and
  // flushes on quit. Turning them off waits for the write in flight.
  static void SetBackgroundWrites(bool on);
  // Waits until every write handed to the background thread is done (and
  // logs the failed ones).
  static void WaitForWrites();
  // Waits for the background write in flight, then saves what is left in the
  // foreground, as Save does with background writes off. True when the file
  // holds the store.
  static bool Flush();

  // Called after each write that reached the file (in the browser, the
  // folder is then written through to its persistent storage).
  static void SetOnWritten(std::function<void(const std::string& path)> written);

  // The bytes Save would write. Split from the write itself so that the write
  // can later move off the main thread (WriteFileAtomically is thread-safe).
  static std::string SerializeForSave();

  // Every key mapped to its int, float or string.
  static nlohmann::json Snapshot();

  // Back to the process-start state: empty, no file.
  static void ResetForTests();
  static const std::string& FilePath();
};
