/*
 * Holds the process's one current host behind static accessors, next to a separate flag for a host
 * left out by choice; the static reset clears both. The file-backed host answers to a single
 * method name and reopens its file in append mode for each accepted call.
 */
#include "platform/device/HostActivity.h"

#include <fstream>

#include "platform/core/StaticReset.h"

namespace {

std::unique_ptr<HostActivity>& current() {
  static std::unique_ptr<HostActivity> host;
  return host;
}

bool absentOnPurpose = false;

class FileHostActivity : public HostActivity {
 public:
  FileHostActivity(std::string method, std::string path) : method_(std::move(method)), path_(std::move(path)) {}

  bool Call(const std::string& method, const std::string& argument, std::string& error) override {
    if (method != method_) return error = "the host has no method " + method, false;
    std::ofstream out(path_, std::ios::app);
    out << argument << '\n';
    out.flush();
    // A failed open also ends up here: writing to an unopened stream only sets its fail state, so
    // one check after the flush covers open, write and flush.
    if (!out) return error = "cannot append to " + path_, false;
    return true;
  }

 private:
  std::string method_;
  std::string path_;
};

}  // namespace

SPINNER_STATIC_RESET(HostActivity, [] {
  current().reset();
  absentOnPurpose = false;
})

HostActivity* HostActivity::Current() { return current().get(); }
// Replacing the host destroys the previous one, so a pointer taken earlier from Current() must not
// be kept across this call.
void HostActivity::Install(std::unique_ptr<HostActivity> host) { current() = std::move(host); }
void HostActivity::SetAbsentOnPurpose(bool absent) { absentOnPurpose = absent; }
bool HostActivity::AbsentOnPurpose() { return absentOnPurpose; }

std::unique_ptr<HostActivity> MakeFileHostActivity(std::string method, std::string path) {
  return std::make_unique<FileHostActivity>(std::move(method), std::move(path));
}
