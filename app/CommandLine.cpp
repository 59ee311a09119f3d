/*
 * Turns the command line into LaunchOptions, or into an exit status and a message. Switches are
 * bound straight to the parser, while flags with values come from one table that holds each flag's
 * help text, its accepted form and its reading function. ParseCommandLine first refuses switches
 * written with a value, then lets the parser collect raw texts, then handles help, version and
 * leftovers, and last runs the table's readers. The first problem met ends the work, so one run
 * reports one refusal.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/device/Clock.h"
#include "platform/net/HttpAddress.h"

// Every value is taken as text and checked here, so that each refusal is one
// line naming the flag and what it accepts, and every bad command line exits 2.

namespace {

constexpr int kBadCommandLine = 2;

// Both bounds are included, and out changes only on success. The end check refuses "12x", where
// reading stops before the last character, and ec catches a number too large for long long. A
// leading plus sign or space is refused too, because from_chars does not accept them.
bool WholeNumber(const std::string& text, long long min, long long max, long long& out) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || v < min || v > max) return false;
  out = v;
  return true;
}

bool ReadSize(const std::string& text, LaunchOptions& o) {
  // For "1280x720" the x is at index 4, giving "1280" and "720". In "1280x720x2" the second part
  // is "720x2", which is not a whole number, so the text is refused.
  const auto x = text.find_first_of("xX");
  long long w = 0, h = 0;
  if (x == std::string::npos || !WholeNumber(text.substr(0, x), 16, 16384, w) ||
      !WholeNumber(text.substr(x + 1), 16, 16384, h))
    return false;
  // Set only after both halves pass, so a bad height never leaves a new width behind.
  o.width = static_cast<int>(w), o.height = static_cast<int>(h);
  return true;
}

bool ReadRemote(const std::string& pair, LaunchOptions& o) {
  // The first equals sign divides the pair: "block_ad=true" stores true under "block_ad", while
  // "a=b=true" has the value "b=true" and is refused. An empty key is refused as well.
  const auto eq = pair.find('=');
  if (eq == 0 || eq == std::string::npos) return false;
  const std::string value = pair.substr(eq + 1);
  if (value != "true" && value != "false") return false;
  // A key given again replaces its earlier value.
  o.remote[pair.substr(0, eq)] = value == "true";
  return true;
}

bool OneOf(const std::string& text, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (text == w) return true;
  return false;
}

// One value the command line reads: its flag, what it accepts (said when a
// value is refused), what it sets with its default (for --help), and how it
// goes into the options.
struct ValueOption {
  const char* flag;
  const char* valueName;
  const char* accepts;
  std::string description;
  // Returns false to refuse. Some readers store the text before judging it, which does no harm
  // because ParseCommandLine then returns no options at all. It is a plain function pointer, so
  // the lambdas in the table cannot capture anything.
  bool (*read)(const std::string& value, LaunchOptions& o);
};

std::vector<ValueOption> ValueOptions() {
  // A default-constructed set of options supplies the defaults quoted in the help, so those texts
  // follow the real defaults when they change.
  const LaunchOptions d;
  return {
      {"--data-dir", "DIR", "a folder name",
       "persistent data folder: preferences, caches, log (default " + Paths::DefaultDataDir() + ")",
       [](const std::string& v, LaunchOptions& o) { return o.dataDir = v, !v.empty(); }},
      {"--script", "FILE", "a script file of at most 4 MiB, or \"-\" for standard input",
       "automation commands; \"-\" reads standard input (default: commands are read live from standard input)",
       [](const std::string& v, LaunchOptions& o) { return o.scriptFile = v, !v.empty(); }},
      {"--size", "WxH", "WIDTHxHEIGHT in pixels, each from 16 to 16384, such as 1280x720",
       "screen size in pixels (default " + std::to_string(d.width) + "x" + std::to_string(d.height) + ")", ReadSize},
      {"--fps", "N", "a whole number from 1 to 1000",
       "headless frame rate (default " + std::to_string(d.fps) + ")",
       [](const std::string& v, LaunchOptions& o) {
         long long fps = 0;
         // The field is assigned only if the number passes; the comma expression then makes the
         // whole result true.
         return WholeNumber(v, 1, 1000, fps) && (o.fps = static_cast<int>(fps), true);
       }},
      {"--seed", "N", "a whole number from 0 to 4294967295",
       "random seed (default: every run differs)",
       [](const std::string& v, LaunchOptions& o) {
         long long seed = 0;
         // The upper bound is 2^32 - 1, the largest value a 32-bit unsigned holds, so the cast
         // loses nothing.
         return WholeNumber(v, 0, 4294967295LL, seed) && (o.seed = static_cast<unsigned>(seed), true);
       }},
      {"--now", "\"YYYY-MM-DD HH:MM:SS\"", "a valid date and time \"YYYY-MM-DD HH:MM:SS\" such as \"2024-03-01 09:30:00\"",
       "the local clock at start (default: the system's local time)",
       [](const std::string& v, LaunchOptions& o) { return o.now = v, LocalDateTime::ParseIso(v).has_value(); }},
      {"--remote", "KEY=true|false", "KEY=true or KEY=false",
       "a remote-settings value (repeatable), e.g. --remote block_ad=true (default: none)", ReadRemote},
      {"--ads-fill", "LETTERS", "letters from A to E (or \"\" for none)",
       "which simulated networks have advertisements to give (default " + d.adsFill + ")",
       [](const std::string& v, LaunchOptions& o) {
         o.adsFill = v;
         // Empty text contains no wrong letter, so it passes and means no network has anything to
         // give.
         return v.find_first_not_of("ABCDE") == std::string::npos;
       }},
      {"--ads-reward", "finished|skipped|failed", "finished, skipped or failed",
       "how simulated rewarded videos end (default " + d.adsReward + ")",
       [](const std::string& v, LaunchOptions& o) {
         return o.adsReward = v, OneOf(v, {"finished", "skipped", "failed"});
       }},
      {"--analytics-file", "FILE", "a file name",
       "each analytics text appended as a line (default: analytics off)",
       [](const std::string& v, LaunchOptions& o) { return o.analyticsFile = v, !v.empty(); }},
      {"--promo-url", "URL", "an http:// or https:// address",
       "the promotion descriptor's address (default: none; the built-in list is shown)",
       [](const std::string& v, LaunchOptions& o) { return o.promoUrl = v, HttpAddress::IsAllowed(v); }},
      {"--renderer", "auto|gpu|software", "auto, gpu or software",
       "how the window draws (default " + d.renderer + ")",
       [](const std::string& v, LaunchOptions& o) { return o.renderer = v, OneOf(v, {"auto", "gpu", "software"}); }},
  };
}

// Returns the status so that callers can report and set it in one statement; the message goes to
// standard error, apart from help and version output.
int Refuse(const std::string& line) {
  std::cerr << line << std::endl;
  return kBadCommandLine;
}

// Arguments nothing took: an unknown flag, or a word where none belongs.
int RefuseExtra(const std::string& word) {
  if (!word.empty() && word.front() == '-') return Refuse("unknown option " + word + "; --help lists the options");
  return Refuse("unexpected argument \"" + word + "\"; --help lists the options");
}

// The parser would read "--headless=no" as a switch turned on or off; a
// switch takes no value, so any is refused.
std::optional<std::string> SwitchWithValue(int argc, char** argv, const std::vector<const char*>& switches) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // What follows a bare "--" is positional by convention, so it is not examined as switches.
    if (arg == "--") break;
    for (const char* name : switches)
      if (arg.rfind(std::string(name) + "=", 0) == 0) return std::string(name);
  }
  return std::nullopt;
}

}  // namespace

// An empty result means the program should end with exitStatus, which is 0 after help or version
// and 2 after a refusal. When options are returned, exitStatus is left untouched.
std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, int& exitStatus) {
  LaunchOptions o;
  CLI::App app{"Spinner: flick the spinner, score while it turns, collect skins."};
  app.allow_extras();  // reported below, in the same form as every other refusal
  app.get_formatter()->column_width(36);
  app.footer(
      "Without --script the headless game reads commands from standard input as it runs, "
      "until quit, the end of the input or a signal.");
  bool version = false;
  app.add_flag("--version", version, "print the version and exit");
  app.add_flag("--headless", o.headless, "no window, no audio device; frames as fast as possible");
  app.add_flag("--offline", o.offline, "the device reports no internet connection");
  app.add_flag("--fps-counter", o.fpsCounter, "show the frame-rate display");
  // Has to run before the parser, which would otherwise accept such a value and leave no trace of
  // it.
  if (auto name = SwitchWithValue(argc, argv, {"--version", "--headless", "--offline", "--fps-counter", "--help"})) {
    exitStatus = Refuse(*name + ": takes no value");
    return std::nullopt;
  }

  const std::vector<ValueOption> options = ValueOptions();
  // Sized once, before the loop: the parser keeps references to these inner vectors until parse
  // fills them, so the outer one must not grow in between. Index i means the same flag in options
  // and values.
  std::vector<std::vector<std::string>> values(options.size());
  for (size_t i = 0; i < options.size(); ++i) {
    // Zero or one value each time, so that a missing value is refused below
    // in the words of the flag, not in the parser's own.
    app.add_option(options[i].flag, values[i], options[i].description)
        ->type_name(options[i].valueName)
        ->expected(0, 1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    exitStatus = 0;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    exitStatus = Refuse(std::string(e.what()) + "; --help lists the options");
    return std::nullopt;
  }
  // Comes before the leftovers and the value checks, so "--version --fps 0" prints the version and
  // exits 0.
  if (version) {
    std::cout << "spinner " << SPINNER_VERSION << std::endl;
    exitStatus = 0;
    return std::nullopt;
  }
  if (!app.remaining().empty()) {
    // Only the first leftover is named, even when there are several.
    exitStatus = RefuseExtra(app.remaining().front());
    return std::nullopt;
  }
  // Every value given is checked; of a flag given twice, the last one counts
  // (--remote gathers them all).
  for (size_t i = 0; i < options.size(); ++i) {
    // Values are read in the order given, each overwriting the last: "--fps 30 --fps 60" ends at
    // 60, but "--fps 0 --fps 60" is refused at the 0. Between different flags, the table's order
    // decides which refusal is reported.
    for (const std::string& value : values[i]) {
      if (options[i].read(value, o)) continue;
      const std::string got = value.empty() ? "nothing" : "\"" + value + "\"";
      exitStatus = Refuse(std::string(options[i].flag) + ": expects " + options[i].accepts + "; got " + got);
      return std::nullopt;
    }
  }
  return o;
}
