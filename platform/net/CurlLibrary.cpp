#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#ifndef SPINNER_CURL_LIBRARY
#define SPINNER_CURL_LIBRARY "libcurl.so.4"
#endif

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& into, std::string& why) {
  into = reinterpret_cast<Function>(dlsym(library, name));
  if (!into) why = std::string("the web library has no ") + name;
  return into != nullptr;
}

bool Open(CurlLibrary& curl, std::string& why) {
  // Kept open for the life of the process: transfers may run until exit.
  void* library = dlopen(SPINNER_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* error = dlerror();
    why = std::string("cannot open the web library " SPINNER_CURL_LIBRARY ": ") + (error ? error : "unknown error");
    return false;
  }
  decltype(&::curl_global_init) global_init = nullptr;
  if (!Find(library, "curl_global_init", global_init, why) || !Find(library, "curl_easy_init", curl.easy_init, why) ||
      !Find(library, "curl_easy_setopt", curl.easy_setopt, why) ||
      !Find(library, "curl_easy_perform", curl.easy_perform, why) ||
      !Find(library, "curl_easy_getinfo", curl.easy_getinfo, why) ||
      !Find(library, "curl_easy_cleanup", curl.easy_cleanup, why) ||
      !Find(library, "curl_easy_strerror", curl.easy_strerror, why))
    return false;
  // Only this game's own threads use libcurl and its TLS library, and only
  // after this call, so setting it up here on a worker is safe.
  if (const CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    why = std::string("the web library cannot start: ") + curl.easy_strerror(code);
    return false;
  }
  return true;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& why) {
  static CurlLibrary curl;
  static std::string failure;
  static bool ok = false;
  static std::once_flag once;
  std::call_once(once, [] { ok = Open(curl, failure); });
  if (!ok) why = failure;
  return ok ? &curl : nullptr;
}
