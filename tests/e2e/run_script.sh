#!/usr/bin/env bash
# Runs one scripted play of the game (headless, or in a window on SDL's off-screen video
# driver) and checks it against the script's header lines (see CMakeLists.txt).
# run_script.sh PROGRAM SCRIPT WORK [ARGUMENT...]: the arguments go after the script's own.
set -uo pipefail
program="$1"; script="$2"; work="$3"
shift 3

rm -rf "$work"; mkdir -p "$work/data" "$work/screenshots"
header() { sed -n "s/^# $1: //p" "$script"; }
args=$(header args | head -1)
expected_exit=$(header exit | head -1)
expected_exit=${expected_exit:-0}
content=$(header content | head -1)
extra=()
[ -n "$content" ] && extra=(--content "$(dirname "$script")/$content")
mode=(--headless)
if [ "$(header window | head -1)" = "yes" ]; then
  mode=()
  export SDL_VIDEODRIVER=offscreen
  # Under the sanitizers: SDL unloads the OpenGL driver when the window closes, and what
  # the driver kept for the process would then be reported as leaked by us.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi

# shellcheck disable=SC2086 # the args line is split into words on purpose
"$program" "${mode[@]}" "${extra[@]}" --data-dir "$work/data" --screenshots "$work/screenshots" --script "$script" $args "$@" \
  >"$work/stdout" 2>"$work/stderr"
code=$?
cat "$work/stderr" >&2

fail() { echo "run_script: $*" >&2; exit 1; }

[ "$code" -eq "$expected_exit" ] || fail "exit code $code, expected $expected_exit"

# Texts must appear in the stream in the order the header lists them.
check_in_order() {
  local stream="$1" key="$2" after=0 text found
  while IFS= read -r text; do
    found=$(tail -n +"$((after + 1))" "$work/$stream" | grep -nF -m1 -- "$text" | cut -d: -f1)
    [ -n "$found" ] || fail "$stream lacks (after line $after): $text"
    after=$((after + found))
  done < <(header "$key")
}
check_in_order stderr stderr
check_in_order stdout stdout

while IFS= read -r name; do
  [ -f "$work/data/$name" ] || fail "the data folder lacks $name"
done < <(header file)
exit 0
