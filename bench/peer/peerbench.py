#!/usr/bin/env python3
"""Runs the peer benchmark: our bench_peer and the peer engine on the same generated
world, alternating, and prints one table of our figure, the peer's, and ours / peer's.

run.sh prepares everything (the world, the peer's imported project, a display) and
calls this; see run.sh for the options."""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from callgrind_split import split  # noqa: E402

OURS, PEER = "ours", "godot"


def command(program, tier, n, args):
    if program == OURS:
        rendered = ["--rendered"] if tier == "B" else []
        return [args.ours] + rendered + [f"{args.work}/layout_{n}.json", f"{args.work}/content"]
    peer = ["godot3-server"] if tier == "A" else ["godot3-runner", "--video-driver", "GLES2"]
    return peer + ["--path", f"{args.work}/proj", "--fixed-fps", "60", f"res://scene_{n}.tscn"]


def environment(tier, frames, args):
    env = dict(os.environ, FRAMES=str(frames), HOME=f"{args.work}/home")
    if tier == "B":
        # Ours draws a window with its own OpenGL device; both go through Mesa's llvmpipe.
        env.update(DISPLAY=args.display, LP_NUM_THREADS="0", MESA_SHADER_CACHE_DIR=f"{args.work}/mesa-cache",
                   DRI_PRIME="0")
    else:
        env.pop("DISPLAY", None)
    return env


def timed_run(program, tier, n, frames, args):
    """One run pinned to one core under /usr/bin/time -v, its marker lines timed as they
    arrive (stdbuf makes the peer's stdout line-buffered into the pipe, as ours is)."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        cmd = ["taskset", "-c", str(args.cpu), "/usr/bin/time", "-v", "-o", report.name,
               "stdbuf", "-oL"] + command(program, tier, n, args)
        start = time.monotonic()
        process = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   env=environment(tier, frames, args), text=True)
        marks, done = {}, ""
        for line in process.stdout:
            now = (time.monotonic() - start) * 1000.0
            word = line.split(" ", 1)[0]
            if word in ("FIRST_PROCESS_US", "FIRST_DRAWN_US", "DONE") and word not in marks:
                marks[word] = now
            if word == "DONE":
                done = line.strip()
        # The time program's usage holds the program's, which it waited for, to the microsecond.
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        text = report.read()
    if process.returncode != 0 or not done:
        sys.exit(f"peerbench: {' '.join(cmd)} failed (exit {process.returncode})")
    rss = re.search(r"Maximum resident set size \(kbytes\):\s*(\d+)", text)
    return {"cpu": usage.ru_utime + usage.ru_stime, "rss": int(rss.group(1)) / 1024.0,
            "update": marks.get("FIRST_PROCESS_US"), "drawn": marks.get("FIRST_DRAWN_US"), "done": done}


def callgrind_run(program, tier, n, frames, args):
    """The main thread's instructions (the driver's left out when rendered). Other threads
    work by the wall clock, not by the frame (the peer's audio thread mixes in real
    time), and under valgrind the wall clock is anything but steady."""
    out = f"{args.work}/callgrind/{program}.{tier}.{n}.{frames}.out"
    cmd = ["valgrind", "--tool=callgrind", "--separate-threads=yes", f"--callgrind-out-file={out}"] + command(program, tier, n, args)
    result = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment(tier, frames, args))
    if result.returncode != 0:
        sys.exit(f"peerbench: {' '.join(cmd)} failed (exit {result.returncode})")
    total, own, _ = split(f"{out}-01")
    return own if tier == "B" else total


def measure_times(tier, n, args, results):
    low_frames, high_frames = args.frames_a if tier == "A" else args.frames_b
    runs = {OURS: {}, PEER: {}}
    # One run of each first, untimed, so that both start with the driver's shader cache
    # and the system's file cache as warm as in the timed runs.
    for program in (OURS, PEER):
        timed_run(program, tier, n, low_frames, args)
    for repeat in range(args.repeats):
        order = (OURS, PEER) if repeat % 2 == 0 else (PEER, OURS)
        for program in order:
            for frames in (low_frames, high_frames):
                runs[program].setdefault(frames, []).append(timed_run(program, tier, n, frames, args))
    for program, by_frames in runs.items():
        low, high = by_frames[low_frames], by_frames[high_frames]
        per_frame = [(h["cpu"] - l["cpu"]) / (high_frames - low_frames) * 1000.0 for l, h in zip(low, high)]
        row = results.setdefault((tier, n, program), {})
        row["cpu"] = statistics.median(per_frame)
        row["rss"] = statistics.median(r["rss"] for r in high)
        row["update"] = statistics.median(r["update"] for r in low + high)
        if tier == "B":
            row["drawn"] = statistics.median(r["drawn"] for r in low + high)
        row["done"] = high[-1]["done"]


def measure_instructions(args, results):
    jobs = {}
    os.makedirs(f"{args.work}/callgrind", exist_ok=True)
    # The driver's shader cache is filled first, so that no profile compiles shaders
    # another one finds ready.
    for n in args.sizes:
        for program in (OURS, PEER):
            if "B" in args.tiers:
                timed_run(program, "B", n, 2, args)
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for tier in args.tiers:
            low, high = args.callgrind_a if tier == "A" else args.callgrind_b
            for n in args.sizes:
                for program in (OURS, PEER):
                    for frames in (low, high):
                        jobs[(tier, n, program, frames)] = pool.submit(callgrind_run, program, tier, n, frames, args)
    for (tier, n, program, frames), job in jobs.items():
        low, high = args.callgrind_a if tier == "A" else args.callgrind_b
        if frames == high:
            own = (job.result() - jobs[(tier, n, program, low)].result()) / (high - low)
            results.setdefault((tier, n, program), {})["instructions"] = own


ROWS = [
    ("A", "cpu", "tier A CPU per frame (ms)", "{:.4f}"),
    ("A", "instructions", "tier A instructions per frame", "{:,.0f}"),
    ("A", "update", "tier A launch to first update (ms)", "{:.1f}"),
    ("A", "rss", "tier A peak RSS (MB)", "{:.1f}"),
    ("B", "cpu", "tier B CPU per frame, driver included (ms)", "{:.3f}"),
    ("B", "instructions", "tier B own code instructions per frame", "{:,.0f}"),
    ("B", "update", "tier B launch to first update (ms)", "{:.1f}"),
    ("B", "drawn", "tier B launch to first drawn frame (ms)", "{:.1f}"),
    ("B", "rss", "tier B peak RSS (MB)", "{:.1f}"),
]


def print_table(args, results):
    head = "| |" + "".join(f" N={n} ours | N={n} Godot | N={n} ours/Godot |" for n in args.sizes)
    print(head)
    print("|---|" + "---|---|---|" * len(args.sizes))
    for tier, key, label, form in ROWS:
        if tier not in args.tiers:
            continue
        cells = []
        for n in args.sizes:
            ours = results.get((tier, n, OURS), {}).get(key)
            peer = results.get((tier, n, PEER), {}).get(key)
            if ours is None or peer is None:
                cells += ["", "", ""]
                continue
            ratio = f"{ours / peer:.3f}" if peer > 0 else "n/a"
            cells += [form.format(ours), form.format(peer), ratio]
        print(f"| {label} | " + " | ".join(cells) + " |")
    print()
    for (tier, n, program), row in sorted(results.items()):
        if "done" in row:
            print(f"checksum tier {tier} N={n} {program}: {row['done']}")


def pair(text):
    low, high = (int(v) for v in text.split(","))
    return low, high


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--ours", required=True, help="the bench_peer program")
    parser.add_argument("--work", required=True, help="the generated world (gen.py's OUTDIR, prepared by run.sh)")
    parser.add_argument("--display", default=":0")
    parser.add_argument("--sizes", type=lambda t: [int(v) for v in t.split(",")], default=[0, 200, 1000])
    parser.add_argument("--tiers", default="AB")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--cpu", type=int, default=2, help="the core timed runs are pinned to")
    parser.add_argument("--frames-a", type=pair, default=(60, 6060), help="LOW,HIGH frames of the timed headless runs")
    parser.add_argument("--frames-b", type=pair, default=(60, 660), help="LOW,HIGH frames of the timed rendered runs")
    parser.add_argument("--callgrind-a", type=pair, default=(60, 660))
    parser.add_argument("--callgrind-b", type=pair, default=(60, 360))
    parser.add_argument("--no-callgrind", action="store_true")
    parser.add_argument("--jobs", type=int, default=max(1, min(8, (os.cpu_count() or 2) - 2)))
    args = parser.parse_args()

    results = {}
    if not args.no_callgrind:
        measure_instructions(args, results)
    for tier in args.tiers:
        for n in args.sizes:
            measure_times(tier, n, args, results)
    print_table(args, results)


if __name__ == "__main__":
    main()
