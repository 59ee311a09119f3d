// libcurl, opened on the first web transfer instead of at process start.
// Linked directly, libcurl and the thirty-odd libraries it pulls in (TLS,
// Kerberos, LDAP, compression) cost about 6 ms of every start, before the
// first frame, for a library the game needs only once the menu asks for its
// promotions. Opened and set up once, by the first worker thread that needs it.
#pragma once
#include <curl/curl.h>

#include <string>

struct CurlLibrary {
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;

  // The library, opened and initialised on the first call (from any thread);
  // null when it cannot be had, with the reason in `why`.
  static const CurlLibrary* Get(std::string& why);
};
