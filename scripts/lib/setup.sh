# shellcheck shell=bash
# Shared by scripts/run and scripts/test: installs what the build needs and builds a tree.
# Sourced, not run.

VORBLEN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

VORBLEN_PACKAGES=(
  qt6-base-dev qt6-svg-dev libqt6opengl6-dev qt6-image-formats-plugins qt6-translations-l10n
  libhidapi-dev libgcab-dev zlib1g-dev libgl1-mesa-dri xvfb xauth
  cmake ninja-build g++ libgtest-dev ccache locales clang libclang-rt-dev cabextract gcab
)

# Installs the packages that are missing; a machine that has them all is left alone.
vorblen_install_packages() {
  local missing=() package
  for package in "${VORBLEN_PACKAGES[@]}"; do
    [[ "$(dpkg -s "$package" 2>/dev/null)" == *"Status: install ok installed"* ]] || missing+=("$package")
  done
  ((${#missing[@]} == 0)) && return 0

  local sudo=()
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# vorblen_build <dir> [cmake options...] [-- build targets...]
# Configures and builds <dir> (relative to the project root) with every core.
# Ninja is the generator: it starts the next compile as soon as one ends and checks a tree that
# is up to date in a blink. A tree an older script configured for make is configured anew.
vorblen_build() {
  local dir="$VORBLEN_ROOT/$1" options=() targets=() target
  shift
  while (($#)) && [[ "$1" != "--" ]]; do options+=("$1"); shift; done
  (($#)) && shift
  for target in "$@"; do targets+=(--target "$target"); done
  if [[ -f "$dir/CMakeCache.txt" ]] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=Ninja" "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
  cmake -S "$VORBLEN_ROOT" -B "$dir" -G Ninja "${options[@]}"
  cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}

# vorblen_ctest <dir>: runs every test of a build tree once, in a new order each run. The tests
# of the machine link talk to the simulated controller over pseudo-terminals; their time-outs
# run on a clock the line holds while a thread waits for a processor, so a loaded machine makes
# them slower, never wrong. A test that fails once fails the run: nothing is tried again.
vorblen_ctest() {
  ctest --test-dir "$VORBLEN_ROOT/$1" -j "$(nproc)" --timeout 120 --output-on-failure \
    --schedule-random
}

# vorblen_comma_locale: makes a comma-decimal locale (ru_RU.UTF-8) in the build folder for the
# tests that prove numbers in files ignore the user's locale, without changing the system.
vorblen_comma_locale() {
  export LOCPATH="$VORBLEN_ROOT/build/locale"
  [[ -d "$LOCPATH/ru_RU.UTF-8" ]] && return 0
  mkdir -p "$LOCPATH"
  localedef -i ru_RU -f UTF-8 "$LOCPATH/ru_RU.UTF-8" || echo "No comma-decimal locale: its tests will be skipped" >&2
}

# vorblen_start_gl_display: starts a virtual screen for the OpenGL views' tests and exports its
# display as VORBLEN_GL_DISPLAY; without one the tests start their own or are skipped.
vorblen_start_gl_display() {
  VORBLEN_GL_DIR="$(mktemp -d)"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$VORBLEN_GL_DIR/display" \
    2>"$VORBLEN_GL_DIR/xvfb.log" &
  VORBLEN_GL_XVFB=$!
  local _
  for _ in $(seq 100); do
    [[ -s "$VORBLEN_GL_DIR/display" ]] && break
    kill -0 "$VORBLEN_GL_XVFB" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -s "$VORBLEN_GL_DIR/display" ]]; then
    VORBLEN_GL_DISPLAY=":$(<"$VORBLEN_GL_DIR/display")"
    export VORBLEN_GL_DISPLAY
  else
    echo "No virtual screen for the OpenGL tests: they start their own or are skipped" >&2
  fi
}

# vorblen_stop_gl_display: ends the virtual screen vorblen_start_gl_display started.
vorblen_stop_gl_display() {
  if [[ -n "${VORBLEN_GL_XVFB:-}" ]]; then
    kill "$VORBLEN_GL_XVFB" 2>/dev/null || true
    wait "$VORBLEN_GL_XVFB" 2>/dev/null || true
    VORBLEN_GL_XVFB=
  fi
  if [[ -n "${VORBLEN_GL_DIR:-}" ]]; then rm -rf "$VORBLEN_GL_DIR"; fi
  return 0
}
