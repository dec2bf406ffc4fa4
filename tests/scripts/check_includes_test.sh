#!/usr/bin/env bash
# The include-layer check passes on the project's own tree and on a small tree that keeps every
# rule, and names what breaks one: each folder that holds sources and that the map of the tree
# does not name, and the file and line of each include a lower folder makes of a higher one,
# that core code makes of a ui/ header, or that names a folder the layer table does not know.
set -euo pipefail
here="$(cd "$(dirname "$(readlink -f "$0")")" && pwd)"
root="$(cd "$here/../.." && pwd)"
check="$root/scripts/check_includes"
trees="$here/check_includes"

"$check" "$root"
"$check" "$trees/good"

# run_check <tree> <expected report>: the check fails on the tree with exactly that report.
run_check() {
  local status=0 out
  out=$("$check" "$trees/$1" 2>/dev/null) || status=$?
  if [[ $status -ne 1 ]]; then
    echo "the check exited with $status on the tree $1"
    echo "$out"
    exit 1
  fi
  if [[ "$out" != "$2" ]]; then
    echo "the check's report on the tree $1 differs:"
    diff <(echo "$2") <(echo "$out") || true
    exit 1
  fi
}

run_check unnamed_folder "\
src/link/later/: folder is missing from the map in docs/architecture.md
src/link/search/: folder is missing from the map in docs/architecture.md
src/shell/ui/panels/: folder is missing from the map in docs/architecture.md
src/stray/: folder is missing from the map in docs/architecture.md"

run_check upward_include "\
src/common/log/log_link.cpp:2: includes \"link/worker/work_thread.h\": link/ is on level 2, above common/ on level 1
src/link/worker/work_thread.cpp:2: includes \"shell/ui/main_frame.h\": core code includes a ui/ header
src/shell/menus.cpp:1: includes \"extra/thing.h\": folder extra/ is missing from the layer table
src/store/record.cpp:3: includes \"shell/commands.h\": shell/ is on level 3, above store/ on level 2"

echo "check_includes: ok"
