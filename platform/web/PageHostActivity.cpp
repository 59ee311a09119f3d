/*
 * Hands one named host method to a page function. Call checks the name, then the script logs the
 * argument and looks the function up on window at each call, so the page may define it late.
 */
#include "platform/web/PageHostActivity.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, spinner_host_call, (const char* method, const char* pageFunction, const char* text), {
  var argument = UTF8ToString(text);
  console.log(UTF8ToString(method) + ": " + argument);
  var f = window[UTF8ToString(pageFunction)];
  if (typeof f !== "function") return 1;
  try {
    // Caught here, the page's exception becomes a 0 that Call reports as an error.
    f(argument);
    return 1;
  } catch (e) {
    console.error(e);
    return 0;
  }
});
// clang-format on

namespace {

class PageHostActivity : public HostActivity {
 public:
  PageHostActivity(std::string method, std::string pageFunction)
      : method_(std::move(method)), pageFunction_(std::move(pageFunction)) {}

  bool Call(const std::string& method, const std::string& argument, std::string& error) override {
    if (method != method_) return error = "the host has no method " + method, false;
    // A page without the function still counts as success; only a throw fails.
    if (!spinner_host_call(method.c_str(), pageFunction_.c_str(), argument.c_str()))
      return error = "the page's " + pageFunction_ + " failed", false;
    return true;
  }

 private:
  std::string method_;
  std::string pageFunction_;
};

}  // namespace

std::unique_ptr<HostActivity> MakePageHostActivity(std::string method, std::string pageFunction) {
  return std::make_unique<PageHostActivity>(std::move(method), std::move(pageFunction));
}
