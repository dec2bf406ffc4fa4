#!/usr/bin/env bash
# The include-layer check passes on the project's own tree and names the file and line of an
# include that breaks the table: a lower folder including a higher one, core code including a
# ui/ header, and a folder the table does not know.
set -euo pipefail
root="$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)"
check="$root/scripts/check_includes"

"$check" "$root"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/docs" "$tree/src/common/log" "$tree/src/link/worker" "$tree/src/shell/ui" "$tree/src/extra"
cp "$root/docs/architecture.md" "$tree/docs/"
printf '#pragma once\n' > "$tree/src/link/worker/work_thread.h"
printf '#pragma once\n' > "$tree/src/shell/ui/main_frame.h"
printf '#pragma once\n' > "$tree/src/extra/thing.h"
printf '#include <vector>\n#include "link/worker/work_thread.h"\n' > "$tree/src/common/log/log.cpp"
printf '#include "shell/ui/main_frame.h"\n' > "$tree/src/link/worker/work_thread.cpp"
printf '#include "common/log/log.h"\n#include "extra/thing.h"\n' > "$tree/src/shell/ui/main_frame.cpp"

status=0
out=$("$check" "$tree" 2>&1) || status=$?
expect() {
  grep -qF "$1" <<<"$out" || { echo "missing from the check's report: $1"; echo "$out"; exit 1; }
}
[[ $status -eq 1 ]] || { echo "the check exited with $status on a tree that breaks the table"; exit 1; }
expect 'src/common/log/log.cpp:2: includes "link/worker/work_thread.h"'
expect 'src/link/worker/work_thread.cpp:1: includes "shell/ui/main_frame.h": core code includes a ui/ header'
expect 'src/shell/ui/main_frame.cpp:2: includes "extra/thing.h": folder extra/ is missing from the layer table'
[[ $(grep -c '^src/' <<<"$out") -eq 3 ]] || { echo "the check reported includes that follow the table:"; echo "$out"; exit 1; }
echo "check_includes: ok"
