// The bridge to the application's host (the Android activity on a phone):
// calls one of its methods with a text argument. On the desktop the host is a
// stand-in that appends each call's text to a file (--analytics-file); without
// one there is no host (on purpose), and a call that finds no host fails with
// a reason.
#pragma once
#include <memory>
#include <string>

class HostActivity {
 public:
  virtual ~HostActivity() = default;
  // False with the reason in `error` when the host or the method is missing or fails.
  virtual bool Call(const std::string& method, const std::string& argument, std::string& error) = 0;

  // The current host, or none.
  static HostActivity* Current();
  static void Install(std::unique_ptr<HostActivity> host);
  // The desktop without --analytics-file has no host by choice, not by fault:
  // callers then skip the call without a word.
  static void SetAbsentOnPurpose(bool absent);
  static bool AbsentOnPurpose();
};

// Desktop stand-in: each call of `method` appends its argument as one line.
std::unique_ptr<HostActivity> MakeFileHostActivity(std::string method, std::string path);
