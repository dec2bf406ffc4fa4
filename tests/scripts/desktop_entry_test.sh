#!/usr/bin/env bash
# The installed desktop entry starts the installed program and names an icon that is installed
# under that name: the picture the main window carries.
set -euo pipefail
build="$1"
root="$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

entry="$prefix/share/applications/vorblen.desktop"
[[ -f "$entry" ]] || { echo "no desktop entry installed" >&2; exit 1; }
[[ "$(head -n1 "$entry")" == "[Desktop Entry]" ]] || { echo "the entry's group is not first" >&2; exit 1; }
value() { sed -n "s/^$1=//p" "$entry"; }
[[ "$(value Type)" == Application ]] || { echo "Type is not Application" >&2; exit 1; }
[[ -n "$(value Name)" ]] || { echo "no Name" >&2; exit 1; }

program="$(value Exec | cut -d' ' -f1)"
[[ -x "$prefix/bin/$program" ]] || { echo "Exec names $program, which is not installed" >&2; exit 1; }

icon="$(value Icon)"
installed="$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
[[ -f "$installed" ]] || { echo "Icon names $icon, which is not installed" >&2; exit 1; }
cmp -s "$installed" "$root/src/resources/vorblen.svg" ||
  { echo "the installed icon is not the main window's picture" >&2; exit 1; }
