#!/usr/bin/env bash
# Runs one scripted headless play of the game and checks its exit code and stderr
# against the script's header lines (see CMakeLists.txt).
set -uo pipefail
program="$1"; script="$2"; work="$3"

rm -rf "$work"; mkdir -p "$work/data" "$work/screenshots"
args=$(sed -n 's/^# args: //p' "$script" | head -1)
expected_exit=$(sed -n 's/^# exit: //p' "$script" | head -1)
expected_exit=${expected_exit:-0}

# shellcheck disable=SC2086 # the args line is split into words on purpose
"$program" --headless --data-dir "$work/data" --screenshots "$work/screenshots" --script "$script" $args \
  >"$work/stdout" 2>"$work/stderr"
code=$?
cat "$work/stderr" >&2

if [ "$code" -ne "$expected_exit" ]; then
  echo "run_script: exit code $code, expected $expected_exit" >&2
  exit 1
fi
while IFS= read -r text; do
  if ! grep -qF -- "$text" "$work/stderr"; then
    echo "run_script: stderr lacks: $text" >&2
    exit 1
  fi
done < <(sed -n 's/^# stderr: //p' "$script")
exit 0
