// What the command line asked for, kept class-wide so that the services it
// configures (remote settings, simulated ad networks, analytics, promotion)
// read it wherever they live. Tests set the fields directly.
#pragma once
#include <map>
#include <optional>
#include <string>

struct LaunchOptions {
  bool headless = false;
  std::string dataDir;  // empty: the default data folder
  std::string scriptFile;  // empty: none; "-": standard input
  int width = 1280;
  int height = 720;
  int fps = 60;
  std::optional<unsigned> seed;
  std::optional<std::string> now;
  bool offline = false;
  std::map<std::string, bool> remote;
  std::string adsFill = "ABCDE";
  std::string adsReward = "finished";
  std::string analyticsFile;
  std::string promoUrl;
  bool fpsCounter = false;
  std::string renderer = "auto";  // auto, gpu or software (the window's drawing)

  static LaunchOptions& Current();
  static void Reset();
};
