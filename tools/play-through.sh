#!/usr/bin/env bash
# Plays the whole story (tests/e2e/story_whole.script) headless in each language given
# (default: every language the game offers), side by side, and prints one line per language:
# passed, or failed with the reason (for a failed check, the script line).
#
#   tools/play-through.sh [LANGUAGE ...]
#
# Environment: PRESET (default debug) picks build/$PRESET/lumenhold; OUT (default
# build/play-through) gets a folder per language with the screenshots, the data folder
# and the run's stdout and stderr.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program="$root/build/${PRESET:-debug}/lumenhold"
script="$root/tests/e2e/story_whole.script"
out="${OUT:-$root/build/play-through}"
[ -x "$program" ] || { echo "play-through: no $program (build the lumenhold target)" >&2; exit 2; }

# The languages the game offers, from the list the settings screen shows.
mapfile -t available < <(grep '"AvailableLanguages"' "$root/content/config/TavrinSettings.json" |
  grep -o '"[A-Za-z]*"' | tr -d '"' | grep -vx AvailableLanguages)
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=("${available[@]}")
for language in "${languages[@]}"; do
  printf '%s\n' "${available[@]}" | grep -qx -- "$language" ||
    { echo "play-through: unknown language '$language' (one of: ${available[*]})" >&2; exit 2; }
done

header() { sed -n "s/^# $1: //p" "$script"; }
args=$(header args | head -1)

# One run: the game starts in the language because its settings say so, as it would for a
# player who chose it before. Both settings files name it (the framework's and the user
# record, which is applied last); the log line of the loaded texts proves it took.
play() {
  local language="$1" work="$out/$1" start code file
  rm -rf "$work"; mkdir -p "$work/data" "$work/screenshots"
  for file in settings.json Settings.json; do
    printf '{"MusicLevel":10,"SoundLevel":10,"CurrentLanguage":"%s"}\n' "$language" >"$work/data/$file"
  done
  start=$(date +%s)
  # shellcheck disable=SC2086 # the args line is split into words on purpose
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$program" --headless --data-dir "$work/data" \
    --screenshots "$work/screenshots" --script "$script" $args >"$work/stdout" 2>"$work/stderr"
  code=$?
  echo $(($(date +%s) - start)) >"$work/seconds"
  local reason=""
  if [ "$code" -ne 0 ]; then
    reason=$(grep '^lumenhold: ' "$work/stderr" | tail -1)
    reason=${reason:-"exit code $code"}
  else
    local text
    while IFS= read -r text; do
      grep -qF -- "$text" "$work/stdout" || { reason="stdout lacks: $text"; break; }
    done < <(header stdout)
    grep -q "LoadLocalization: $language!" "$work/data/lumenhold.log" ||
      reason=${reason:-"the game did not start in $language"}
  fi
  echo "$reason" >"$work/reason"
}

for language in "${languages[@]}"; do play "$language" & done
wait

failed=0
for language in "${languages[@]}"; do
  work="$out/$language"
  reason=$(cat "$work/reason")
  shots=$(find "$work/screenshots" -type f | wc -l)
  if [ -z "$reason" ]; then
    printf '%-11s passed  %4ss  %3s screenshots in %s\n' "$language" "$(cat "$work/seconds")" "$shots" "$work/screenshots"
  else
    printf '%-11s FAILED  %4ss  %s\n' "$language" "$(cat "$work/seconds")" "$reason"
    failed=1
  fi
done
exit "$failed"
