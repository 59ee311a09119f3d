#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
    return false;
  if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  width = w, height = h;
  return true;
}

bool ParseRemote(const std::vector<std::string>& pairs, LaunchOptions& o, std::string& bad) {
  for (const auto& pair : pairs) {
    auto eq = pair.find('=');
    std::string key = pair.substr(0, eq), value = eq == std::string::npos ? "" : pair.substr(eq + 1);
    if (key.empty() || (value != "true" && value != "false")) return bad = pair, false;
    o.remote[key] = value == "true";
  }
  return true;
}

}  // namespace

std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, int& exitStatus) {
  LaunchOptions o;
  CLI::App app{"Spinner: flick the spinner, score while it turns, collect skins."};
  std::string size, now, reward = o.adsReward;
  std::vector<std::string> remote;
  unsigned seed = 0;
  app.add_flag("--headless", o.headless, "no window, no audio device; frames as fast as possible");
  app.add_option("--data-dir", o.dataDir, "persistent data folder (preferences, caches, log)");
  app.add_option("--script", o.scriptFile, "automation commands; \"-\" reads standard input");
  app.add_option("--size", size, "screen size in pixels, WxH");
  app.add_option("--fps", o.fps, "headless frame rate")->check(CLI::Range(1, 1000));
  auto* seedOption = app.add_option("--seed", seed, "random seed");
  auto* nowOption = app.add_option("--now", now, "the local clock at start, \"YYYY-MM-DD HH:MM:SS\"");
  app.add_flag("--offline", o.offline, "the device reports no internet connection");
  app.add_option("--remote", remote, "a remote-settings value, KEY=true|false (repeatable)");
  app.add_option("--ads-fill", o.adsFill, "which simulated networks have advertisements (letters A-E)");
  app.add_option("--ads-reward", reward, "how simulated rewarded videos end")
      ->check(CLI::IsMember({"finished", "skipped", "failed"}));
  app.add_option("--analytics-file", o.analyticsFile, "append each analytics text to this file");
  app.add_option("--promo-url", o.promoUrl, "the promotion descriptor's address");
  app.add_flag("--fps-counter", o.fpsCounter, "show the frame-rate display");
  app.add_option("--renderer", o.renderer, "how the window draws: auto, gpu or software")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitStatus = app.exit(e);
    return std::nullopt;
  }
  std::string bad;
  if (!size.empty() && !ParseSize(size, o.width, o.height)) {
    std::fprintf(stderr, "--size: expected WxH such as 1280x720, got \"%s\"\n", size.c_str());
    exitStatus = 2;
    return std::nullopt;
  }
  if (!ParseRemote(remote, o, bad)) {
    std::fprintf(stderr, "--remote: expected KEY=true or KEY=false, got \"%s\"\n", bad.c_str());
    exitStatus = 2;
    return std::nullopt;
  }
  for (char c : o.adsFill) {
    if (c < 'A' || c > 'E') {
      std::fprintf(stderr, "--ads-fill: letters A to E only, got \"%s\"\n", o.adsFill.c_str());
      exitStatus = 2;
      return std::nullopt;
    }
  }
  o.adsReward = reward;
  if (*seedOption) o.seed = seed;
  if (*nowOption) o.now = now;
  return o;
}
