# The steps of scripts/web, sourced by it (and by scripts/test through it).
# Each takes the web build's root folder (build-web/).

# The archive this machine installs its packages from, read from its own apt
# sources, so that the libraries' sources come from the same place.
spinner_web_archive() {
  local uri=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    uri=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    uri=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' /etc/apt/sources.list)
  fi
  [ -n "$uri" ] || { echo "scripts/web: no deb archive found in the machine's apt sources" >&2; return 1; }
  echo "$uri"
}

spinner_web_suite() {
  . /etc/os-release
  echo "${VERSION_CODENAME:-bookworm}"
}

# A private apt configuration under build-web/apt/ that knows the source
# index; the machine's own apt setup stays untouched.
spinner_web_apt() {
  local root="$1" apt="$1/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.d"
  local archive suite
  suite=$(spinner_web_suite)
  archive=$(spinner_web_archive) || return 1
  cat > "$apt/sources.new" <<EOF
Types: deb-src
URIs: $archive
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  if ! cmp -s "$apt/sources.new" "$apt/sources.d/debian.sources"; then
    mv "$apt/sources.new" "$apt/sources.d/debian.sources"
    rm -f "$apt/updated"
  else
    rm -f "$apt/sources.new"
  fi
  SPINNER_APT=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)")
  if [ ! -f "$apt/updated" ]; then
    apt-get "${SPINNER_APT[@]}" update -qq || return 1
    touch "$apt/updated"
  fi
}

# Downloads and unpacks a source package once; prints the unpacked folder.
spinner_web_source() {
  local root="$1" package="$2" src="$1/src"
  mkdir -p "$src"
  local unpacked
  unpacked=$(find "$src" -maxdepth 1 -name ".unpacked-$package" -printf '%f' | head -1)
  if [ -z "$unpacked" ]; then
    (cd "$src" && apt-get "${SPINNER_APT[@]}" source --download-only -qq "$package" >&2) || return 1
    local tarball top
    tarball=$(ls "$src"/"${package}"_*.orig.tar.* | grep -v '\.asc$' | head -1)
    [ -n "$tarball" ] || { echo "scripts/web: no source archive of $package" >&2; return 1; }
    top=$(tar -tf "$tarball" | head -1 | cut -d/ -f1)
    tar -xf "$tarball" -C "$src" || return 1
    echo "$top" > "$src/.unpacked-$package"
  fi
  echo "$src/$(cat "$src/.unpacked-$package")"
}

# Builds one library with emcmake and installs it into build-web/deps/,
# once: a stamp marks it done.
spinner_web_library() {
  local root="$1" package="$2"; shift 2
  local prefix="$root/deps" stamp="$root/deps/.built-$package"
  [ -f "$stamp" ] && return 0
  local dir
  dir=$(spinner_web_source "$root" "$package") || return 1
  echo "building $package for the web" >&2
  local build="$root/deps-build/$package"
  rm -rf "$build"
  mkdir -p "$root/deps-build"
  emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    "$@" > "$build.log" 2>&1 || { cat "$build.log" >&2; return 1; }
  { cmake --build "$build" -j"$(nproc)" && cmake --install "$build"; } >> "$build.log" 2>&1 \
    || { tail -40 "$build.log" >&2; return 1; }
  touch "$stamp"
}

spinner_web_dependencies() {
  local root="$1" prefix="$1/deps"
  mkdir -p "$prefix"
  local all=1
  for p in libsdl2 freetype box2d libsdl2-ttf libsdl2-image; do
    [ -f "$prefix/.built-$p" ] || all=0
  done
  [ "$all" = 1 ] && return 0
  spinner_web_apt "$root" || return 1
  spinner_web_library "$root" libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF || return 1
  spinner_web_library "$root" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || return 1
  spinner_web_library "$root" box2d -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF || return 1
  spinner_web_library "$root" libsdl2-ttf -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" || return 1
  # PNG and JPEG (downloaded promotion icons) through the built-in stb loader; SVG is built in.
  spinner_web_library "$root" libsdl2-image -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_SVG=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

# The game itself, with emcmake, into build-web/game/.
spinner_web_game() {
  local root="$1" build="$1/game"
  # nlohmann/json is header-only: the machine's copy serves the web build too.
  ln -sfn /usr/include/nlohmann "$root/deps/include/nlohmann"
  if [ ! -f "$build/build.ninja" ]; then
    emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DSPINNER_WEB_DEPS="$root/deps" > "$root/game-configure.log" 2>&1 \
      || { cat "$root/game-configure.log" >&2; return 1; }
  fi
  cmake --build "$build" -j"$(nproc)" || return 1
}

# The site: our page, the game's files, the manifest, the icon and the
# service worker, whose cache is named after the files' contents so that a
# new build replaces the cached one.
spinner_web_site() {
  local root="$1" site="$1/site" page="platform/web/site"
  mkdir -p "$site"
  cp "$root/game/spinner.js" "$root/game/spinner.wasm" "$root/game/spinner.data" "$site/"
  cp "$page/index.html" "$page/manifest.webmanifest" "$site/"
  cp assets/art/spinner_01.svg "$site/icon.svg"
  local version
  version=$(cat "$site/index.html" "$site/manifest.webmanifest" "$site/icon.svg" "$site/spinner.js" \
    "$site/spinner.wasm" "$site/spinner.data" "$page/sw.js" | sha256sum | cut -c1-16)
  sed "s/@VERSION@/$version/" "$page/sw.js" > "$site/sw.js"
}
