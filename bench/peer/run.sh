#!/usr/bin/env bash
# The peer benchmark: the same generated world in our engine (bench_peer) and in the
# peer engine (Godot 3 from Debian), alternating in one run, logic only (tier A,
# headless) and rendered (tier B, under Xvfb through the same OpenGL driver, Mesa
# llvmpipe on one thread). Prints one table: CPU per frame, instructions per frame in
# each program's own code (its main thread, callgrind; rendered: the GL driver left
# out), launch to first update and to first drawn frame, peak RSS, and our figure / the
# peer's.
#
#   bench/peer/run.sh [--build DIR] [--gen FILE] [--work DIR] [-- PEERBENCH OPTIONS]
#
#   --build DIR  the release build holding bench/peer/bench_peer (default build/release)
#   --gen FILE   the world generator (default ../shared/peer-bench/gen.py beside the
#                repository)
#   --work DIR   where the world, the peer's project and the profiles go (default a
#                new temporary folder)
#   options after -- go to peerbench.py: --sizes 0,200,1000 --tiers AB --repeats 3
#   --cpu 2 --frames-a 60,6060 --frames-b 60,660 --callgrind-a 60,660 --callgrind-b 60,360 --no-callgrind
#
# The rendered profiles take longest (the peer's at N = 1000 about half an hour under
# valgrind); the peer's start-up work varies from run to run by millions of
# instructions, so a window of 300 frames keeps its per-frame figure steady.
#
# Installs the peer, Xvfb and valgrind from Debian when they are missing.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="$repo/build/release"
gen="$repo/../shared/peer-bench/gen.py"
work=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --gen) gen="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

ours="$build/bench/peer/bench_peer"
[[ -x "$ours" ]] || { echo "run.sh: no $ours; build the target bench_peer first" >&2; exit 2; }
[[ -f "$gen" ]] || { echo "run.sh: no world generator at $gen (use --gen)" >&2; exit 2; }

missing=()
command -v godot3-server >/dev/null || missing+=(godot3-server)
command -v godot3-runner >/dev/null || missing+=(godot3-runner)
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v valgrind >/dev/null || missing+=(valgrind)
[[ -x /usr/bin/time ]] || missing+=(time)
if [[ ${#missing[@]} -gt 0 ]]; then
  as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
fi

[[ -n "$work" ]] || work="$(mktemp -d /tmp/peerbench.XXXXXX)"
mkdir -p "$work/home" "$work/mesa-cache"
work="$(cd "$work" && pwd)"
python3 "$gen" "$work" >/dev/null

# The peer imports its pictures once per project; our sprites are the same pictures,
# each with its pivot where the peer's offset puts the picture (at the feet).
HOME="$work/home" godot3-server --path "$work/proj" --editor --quit >"$work/import.log" 2>&1 || true
mkdir -p "$work/content/sprites"
python3 - "$work" <<'EOF'
import json, shutil, sys
work = sys.argv[1]
layout = json.load(open(f"{work}/layout_0.json"))
pivot_y = 0.5 + layout["sprite_offset_y"] / layout["sprite_size"][1]
for name in ["prop0", "prop1", "prop2", "prop3", "hero"]:
    shutil.copy(f"{work}/proj/{name}.png", f"{work}/content/sprites/{name}.png")
    json.dump({"picture": name, "pivot": [0.5, pivot_y]}, open(f"{work}/content/sprites/{name}.json", "w"))
EOF

display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1

echo "world: $work   display: $display   ours: $ours   peer: $(godot3-server --version 2>/dev/null | tail -n 1)"
python3 "$here/peerbench.py" --ours "$ours" --work "$work" --display "$display" "$@"
