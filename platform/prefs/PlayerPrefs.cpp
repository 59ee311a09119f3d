#include "platform/prefs/PlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/AtomicFile.h"

// The file is outside input: every value is checked before use and nothing in
// it can make loading throw or crash. Change counting (rather than a dirty
// flag) lets a future background save mark exactly the state it wrote as saved.

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

struct Store {
  std::string path;
  std::map<std::string, Value> entries;
  unsigned long long changeCount = 0;
  unsigned long long savedCount = 0;
  bool warnedNoFile = false;
  std::set<std::string> warnedNotWhole;  // keys told of once per file
  bool copiedAside = false;               // the file as found is kept beside it
};

Store& store() {
  static Store s;
  return s;
}

// ---- background writer -----------------------------------------------------

// One thread writes the newest bytes handed over; bytes handed over while a
// write is on replace any that wait, so a burst of saves costs one write more.
// Results come back to the main thread, which marks them saved and logs.
class Writer {
 public:
  struct Job {
    std::string path;
    std::string bytes;
    unsigned long long count = 0;
  };
  struct Result {
    unsigned long long count = 0;
    bool ok = false;
    std::string error;
  };

  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();  // what waits is still written
  }

  // False, with nothing handed over and the reason in `why`, when no thread
  // can be started for the writing.
  bool Hand(Job job, std::string& why) {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) {
        try {
          thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error& e) {
          why = e.what();
          return false;
        }
      }
      waiting_ = std::move(job);
    }
    wake_.notify_all();
    return true;
  }

  // The newest change count handed over and not yet written (0: none).
  unsigned long long Outstanding() {
    std::lock_guard lock(mutex_);
    if (waiting_) return waiting_->count;
    return writing_;
  }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && writing_ == 0; });
  }

  std::vector<Result> TakeResults() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || waiting_; });
      if (!waiting_) return;  // stopping with nothing left
      Job job = std::move(*waiting_);
      waiting_.reset();
      writing_ = job.count;
      lock.unlock();
      Result result{job.count, false, {}};
      result.ok = WriteFileAtomically(job.path, job.bytes, &result.error);
      lock.lock();
      writing_ = 0;
      results_.push_back(std::move(result));
      if (!waiting_) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<Job> waiting_;
  unsigned long long writing_ = 0;
  std::vector<Result> results_;
  bool stop_ = false;
  std::thread thread_;
};

Writer& writer() {
  static Writer w;
  return w;
}

bool backgroundWrites = false;

std::function<void(const std::string&)>& onWritten() {
  static std::function<void(const std::string&)> f;
  return f;
}

void TellWritten() {
  if (onWritten()) onWritten()(store().path);
}

// Marks what the writer finished as saved and tells of its failures.
void CollectWrites() {
  Store& s = store();
  for (const auto& result : writer().TakeResults()) {
    if (result.ok) {
      s.savedCount = std::max(s.savedCount, result.count);
      TellWritten();
    } else {
      Log::Error("PlayerPrefs: save failed: " + result.error);
    }
  }
}

bool SaveInForeground();

void Put(const std::string& key, Value value) {
  Store& s = store();
  auto it = s.entries.find(key);
  if (it != s.entries.end() && it->second == value) return;
  s.entries[key] = std::move(value);
  ++s.changeCount;
}

template <typename T>
const T* Find(const std::string& key) {
  auto& entries = store().entries;
  auto it = entries.find(key);
  return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

// ---- writing ---------------------------------------------------------------

Json FloatToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(value);
}

Json EntryToJson(const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return {{"type", "int"}, {"value", *i}};
  if (const float* f = std::get_if<float>(&value)) return {{"type", "float"}, {"value", FloatToJson(*f)}};
  return {{"type", "string"}, {"value", std::get<std::string>(value)}};
}

// ---- reading ---------------------------------------------------------------

bool IntFromJson(const Json& value, int* out) {
  if (value.is_number_unsigned()) {
    auto v = value.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
    *out = static_cast<int>(v);
    return true;
  }
  if (!value.is_number_integer()) return false;
  auto v = value.get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  *out = static_cast<int>(v);
  return true;
}

bool FloatFromJson(const Json& value, float* out) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") *out = std::numeric_limits<float>::quiet_NaN();
    else if (text == "Infinity") *out = std::numeric_limits<float>::infinity();
    else if (text == "-Infinity") *out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  if (!value.is_number()) return false;
  double v = value.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(v);
  return true;
}

bool EntryFromJson(const Json& entry, Value* out) {
  if (!entry.is_object()) return false;
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || value == entry.end() || !type->is_string()) return false;
  const auto& name = type->get_ref<const std::string&>();
  if (name == "int") {
    int i = 0;
    if (!IntFromJson(*value, &i)) return false;
    *out = i;
  } else if (name == "float") {
    float f = 0;
    if (!FloatFromJson(*value, &f)) return false;
    *out = f;
  } else if (name == "string" && value->is_string()) {
    *out = value->get<std::string>();
  } else {
    return false;
  }
  return true;
}

enum class ReadResult { Absent, Read, Failed };

ReadResult ReadBounded(const std::string& path, std::string* bytes, std::string* why) {
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return ReadResult::Absent;
  if (ec || !fs::is_regular_file(status)) {
    *why = "not a readable file";
    return ReadResult::Failed;
  }
  auto size = fs::file_size(path, ec);
  if (ec || size > static_cast<unsigned long long>(PlayerPrefs::kMaxFileBytes)) {
    *why = ec ? "size unknown" : "larger than " + std::to_string(PlayerPrefs::kMaxFileBytes) + " bytes";
    return ReadResult::Failed;
  }
  std::ifstream in(path, std::ios::binary);
  bytes->assign(size, '\0');
  if (!in || !in.read(bytes->data(), static_cast<std::streamsize>(size))) {
    *why = "cannot be read";
    return ReadResult::Failed;
  }
  return ReadResult::Read;
}

// Fills the store from the file's text; false when it is not a typed-entry
// object at all. Keys of entries that were skipped go to *skipped.
bool LoadEntries(const std::string& bytes, std::vector<std::string>* skipped, std::string* why) {
  Json root = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    *why = "not valid JSON";
    return false;
  }
  if (!root.is_object()) {
    *why = "not a JSON object";
    return false;
  }
  for (const auto& [key, entry] : root.items()) {
    Value value;
    if (EntryFromJson(entry, &value)) store().entries[key] = std::move(value);
    else skipped->push_back(key);
  }
  return true;
}

// FILE.bad-YYYYMMDD-HHMMSS, with a counter when that name is taken.
std::string AsideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = path + ".bad-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

void SetAside(const std::string& path, bool keepOriginal, const std::string& why) {
  std::string aside = AsideName(path);
  std::error_code ec;
  if (keepOriginal) fs::copy_file(path, aside, ec);
  else fs::rename(path, aside, ec);
  if (ec) {
    Log::Error("PlayerPrefs: " + path + " " + why + "; cannot set it aside: " + ec.message());
    return;
  }
  Log::Warning("PlayerPrefs: " + path + " " + why + "; " + (keepOriginal ? "copied" : "moved") +
               " to " + aside);
}

// A whole number held by a float or a text, as an earlier version or a hand
// edit may have stored a count.
std::optional<int> WholeNumberOf(const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  double v = 0;
  if (const float* f = std::get_if<float>(&value)) {
    v = *f;
  } else {
    const std::string& text = std::get<std::string>(value);
    long long parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    v = static_cast<double>(parsed);
  }
  if (!(v == std::floor(v)) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(v);
}

std::string Shown(const Value& value) {
  if (const float* f = std::get_if<float>(&value)) {
    char number[32];
    std::snprintf(number, sizeof number, "%.9g", static_cast<double>(*f));
    return std::string("the number ") + number;
  }
  if (const std::string* text = std::get_if<std::string>(&value)) return "the text \"" + *text + "\"";
  return std::to_string(std::get<int>(value));
}

}  // namespace

bool PlayerPrefs::Open(const std::string& filePath) {
  // A write still on its way belongs to the file being left.
  writer().WaitIdle();
  writer().TakeResults();
  store() = Store{};
  Store& s = store();
  s.path = filePath;
  RemoveStaleTempFiles(filePath);
  std::string bytes;
  std::string why;
  ReadResult read = ReadBounded(filePath, &bytes, &why);
  if (read == ReadResult::Absent) return true;
  std::vector<std::string> skipped;
  if (read == ReadResult::Failed || !LoadEntries(bytes, &skipped, &why)) {
    s.entries.clear();
    SetAside(filePath, false, "is damaged (" + why + "), starting with empty preferences");
    return false;
  }
  for (const auto& key : skipped) Log::Warning("PlayerPrefs: skipped malformed entry \"" + key + "\"");
  if (skipped.empty()) return true;
  SetAside(filePath, true, "has " + std::to_string(skipped.size()) + " malformed entries");
  s.copiedAside = true;
  return false;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : defaultValue;
}

std::optional<int> PlayerPrefs::GetWholeNumber(const std::string& key) {
  Store& s = store();
  auto it = s.entries.find(key);
  if (it == s.entries.end()) return std::nullopt;
  if (auto number = WholeNumberOf(it->second)) return number;
  if (!s.warnedNotWhole.insert(key).second) return std::nullopt;
  Log::Warning("PlayerPrefs: \"" + key + "\" holds " + Shown(it->second) + ", not a whole number; it is not used");
  // The value may be all that is left of a count the player earned: the
  // file as found is kept for whoever can still read it.
  std::error_code ec;
  if (!s.copiedAside && !s.path.empty() && fs::exists(s.path, ec)) {
    SetAside(s.path, true, "holds \"" + key + "\" that is not a whole number");
    s.copiedAside = true;
  }
  return std::nullopt;
}

bool PlayerPrefs::HasKey(const std::string& key) { return store().entries.count(key) != 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (store().entries.erase(key) != 0) ++store().changeCount;
}

void PlayerPrefs::DeleteAll() {
  Store& s = store();
  if (s.entries.empty()) return;
  s.entries.clear();
  ++s.changeCount;
}

std::string PlayerPrefs::SerializeForSave() {
  Json root = Json::object();
  for (const auto& [key, value] : store().entries) root[key] = EntryToJson(value);
  // Text that is not valid UTF-8 cannot go into JSON; such bytes become U+FFFD.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

bool HaveFile() {
  Store& s = store();
  if (!s.path.empty()) return true;
  if (!s.warnedNoFile) Log::Warning("PlayerPrefs: no file opened; preferences are kept in memory only");
  s.warnedNoFile = true;
  return false;
}

bool SaveInForeground() {
  Store& s = store();
  if (!HaveFile()) return false;
  if (!PlayerPrefs::HasUnsavedChanges()) return true;
  unsigned long long writing = s.changeCount;
  std::string error;
  if (!WriteFileAtomically(s.path, PlayerPrefs::SerializeForSave(), &error)) {
    Log::Error("PlayerPrefs: save failed: " + error);
    return false;
  }
  s.savedCount = writing;
  TellWritten();
  return true;
}

}  // namespace

bool PlayerPrefs::Save() {
  if (!backgroundWrites) return SaveInForeground();
  if (!HaveFile()) return false;
  CollectWrites();
  Store& s = store();
  if (!HasUnsavedChanges() || writer().Outstanding() == s.changeCount) return true;
  std::string why;
  if (writer().Hand({s.path, SerializeForSave(), s.changeCount}, why)) return true;
  // The save must not be lost for want of a thread: written here, as every
  // later one is.
  Log::Warning("PlayerPrefs: no thread for writing in the background (" + why + "); saving in the frame");
  backgroundWrites = false;
  return SaveInForeground();
}

void PlayerPrefs::WaitForWrites() {
  writer().WaitIdle();
  CollectWrites();
}

bool PlayerPrefs::Flush() {
  WaitForWrites();
  return SaveInForeground();
}

void PlayerPrefs::SetBackgroundWrites(bool on) {
  if (!on) {
    writer().WaitIdle();
    CollectWrites();
  }
  backgroundWrites = on;
}

void PlayerPrefs::SetOnWritten(std::function<void(const std::string& path)> written) {
  onWritten() = std::move(written);
}

bool PlayerPrefs::HasUnsavedChanges() { return store().changeCount != store().savedCount; }

nlohmann::json PlayerPrefs::Snapshot() {
  Json out = Json::object();
  for (const auto& entry : store().entries) {
    Json& slot = out[entry.first];  // clang 14 cannot capture a structured binding
    std::visit([&slot](const auto& v) { slot = v; }, entry.second);
  }
  return out;
}

void PlayerPrefs::ResetForTests() {
  SetBackgroundWrites(false);
  onWritten() = nullptr;
  writer().TakeResults();
  store() = Store{};
}

const std::string& PlayerPrefs::FilePath() { return store().path; }
