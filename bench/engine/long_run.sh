#!/usr/bin/env bash
# Runs ten simulated minutes headless at 100 frames a second and reports the wall time and
# the peak memory; run it twice with different lengths to see that memory stays flat.
set -euo pipefail
program="${1:?usage: long_run.sh PATH/TO/lumenhold [SECONDS]}"
seconds="${2:-600}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait %s\nquit\n' "$seconds" > "$work/run.script"
/usr/bin/time -f "simulated ${seconds} s: %e s wall, %M KiB peak" \
  "$program" --headless --step 0.01 --data-dir "$work/data" --script "$work/run.script"
