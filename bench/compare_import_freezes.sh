#!/usr/bin/env bash
# Runs the import-freezes benchmark of two builds one after the other and
# prints their figures side by side, with the ratio new/base of each.
#
#   bench/compare_import_freezes.sh BASE_BENCH NEW_BENCH
#
# BASE_BENCH and NEW_BENCH are velmora_bench binaries (the base commit's,
# built in a build folder of its own, and this tree's).  Asks nothing.
set -euo pipefail

base_bench="${1:?the velmora_bench of the base build}"
new_bench="${2:?the velmora_bench of this build}"

run() {
    "$1" import-freezes 2>/dev/null | grep -E '^[a-z_0-9]+=' || true
}

echo "load_before=$(cut -d' ' -f1-3 /proc/loadavg)"
base_out="$(run "$base_bench")"
new_out="$(run "$new_bench")"
echo "load_after=$(cut -d' ' -f1-3 /proc/loadavg)"

printf '%-28s %12s %12s %10s\n' figure base new new/base
while IFS='=' read -r key base_value; do
    [ -z "$key" ] && continue
    new_value="$(printf '%s\n' "$new_out" | sed -n "s/^${key}=//p" | head -n1)"
    ratio="$(awk -v a="$base_value" -v b="$new_value" 'BEGIN {
        if (a ~ /^[0-9.]+$/ && b ~ /^[0-9.]+$/ && a + 0 > 0) printf "%.2f", b / a; else print "-" }')"
    printf '%-28s %12s %12s %10s\n' "$key" "$base_value" "${new_value:--}" "$ratio"
done <<<"$base_out"
