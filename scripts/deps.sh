#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
# Sourced by scripts/play and scripts/test.
SPINNER_PACKAGES=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libcli11-dev
  libgtest-dev libbenchmark-dev libcpp-httplib-dev
)
# The memory checker and the fuzzing compiler (the fuzzer's runtime is only recommended by clang-14);
# openssl makes the certificate of the secure-redirect test.
SPINNER_TEST_PACKAGES=(xvfb xdotool imagemagick valgrind clang-14 libclang-rt-14-dev openssl)

# The browser build (scripts/web) and its tests in a real browser.
SPINNER_WEB_PACKAGES=(emscripten nodejs cmake ninja-build nlohmann-json3-dev fonts-dejavu-core python3
  debian-archive-keyring)
SPINNER_BROWSER_TEST_PACKAGES=(chromium)

# The sanitized build (build-asan/): clang with AddressSanitizer and
# UndefinedBehaviorSanitizer for the whole suite, and the fuzz targets in the
# same tree. It optimises less: half the compile time, and the checks need no more.
SPINNER_SANITIZED_OPTIONS=(-DCMAKE_CXX_COMPILER=clang++-14 -DSPINNER_SANITIZE=ON -DSPINNER_FUZZ=ON
  -DSPINNER_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")

# The thread-checked build (build-tsan/): clang with ThreadSanitizer for the
# suite, since preference writes, downloads, music and art are made on threads.
SPINNER_THREAD_CHECKED_OPTIONS=(-DCMAKE_CXX_COMPILER=clang++-14 -DSPINNER_TSAN=ON -DSPINNER_BENCH=OFF
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")

spinner_install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The locales the date-time test reads and writes in besides C: Debian
# generates none by itself, and without them that test can only skip.
SPINNER_TEST_LOCALES=(en_US.UTF-8 de_DE.UTF-8)

spinner_generate_missing_locales() {
  local missing=() installed
  installed=$(locale -a 2>/dev/null || true)
  for l in "$@"; do
    # `locale -a` spells en_US.UTF-8 as en_US.utf8.
    grep -qixF "${l%%.*}.utf8" <<<"$installed" || missing+=("$l")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  spinner_install_missing locales  # the locale sources localedef compiles
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for l in "${missing[@]}"; do
    echo "Generating the locale $l" >&2
    $sudo localedef -i "${l%%.*}" -f UTF-8 "$l" ||
      echo "cannot generate the locale $l: the date-time test of other locales will skip" >&2
  done
}

spinner_configure_and_build() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  fi
  cmake --build "$dir" -j"$(nproc)"
}
