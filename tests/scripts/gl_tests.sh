#!/usr/bin/env bash
# Runs the OpenGL window tests (the binary and its arguments) on an X display: the one the test
# run shares (VORBLEN_GL_DISPLAY, started by scripts/test), or else a virtual screen of its own
# for this run. Where neither can be had the tests are skipped (exit 77) with the reason.
set -uo pipefail

if [[ -n "${VORBLEN_GL_DISPLAY:-}" ]]; then
  DISPLAY="$VORBLEN_GL_DISPLAY" exec "$@"
fi
if ! command -v Xvfb >/dev/null; then
  echo "Skipped: no display for the OpenGL tests (VORBLEN_GL_DISPLAY unset and no Xvfb)."
  exit 77
fi
dir="$(mktemp -d)"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  [[ -s "$dir/display" ]] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -s "$dir/display" ]]; then
  echo "Skipped: no display for the OpenGL tests (Xvfb did not start):"
  cat "$dir/xvfb.log"
  exit 77
fi
DISPLAY=":$(<"$dir/display")" "$@"
