#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program against the fair floor, started side by side.

The floor (bench/floor/floor.cpp) is what any Traditional Chinese Qt Widgets
tray program pays: the main window's size and kinds of controls, Chinese texts
in regular and bold, a tray icon, two one-second ticks. The bare floor, an
empty window, runs beside it for reference. Ratios are to the fair floor.

Starts its own X server (1024x768), session bus and openbox as the window
manager (tests/e2e/harness.py). Each program is started --runs times,
interleaved; each start is timed from exec to the MapNotify of its main window
by mapwatch, an X event watcher. Five seconds after the window is mapped it
reads the RSS and PSS (/proc/PID/smaps_rollup), the shared libraries mapped and
the threads; in the first --wakeup-runs starts it then minimises the window and
counts the context switches of all its threads over --wakeup-seconds, scaled
to a minute. Then, for each program that is not the floor, --music-runs alarms:
the program starts under libfaketime fifteen seconds before its default target
with the music alarm ticked, repeat unticked and a ten-second tone as its
default sound, which plays once into a private PulseAudio null sink; RSS at
rest, while the tone plays, and five seconds after it ended. Last, memory at
rest by mapping (/proc/PID/smaps grouped: heap, anonymous, each library, the
fonts, ...), medians over the starts, the program beside the floor.

  app_bench.py BUILD_DIR [--runs N] [--wakeup-runs N] [--wakeup-seconds S]
               [--music-runs N] [--program LABEL=PATH ...]

Figures only: nothing here passes or fails.
"""
import argparse
import datetime
import glob
import os
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import harness  # noqa: E402

APP_TITLE = "定時關機"
FLOOR_TITLE = "floor"
BARE_TITLE = "bare floor"
TONE_SECONDS = 10
SETTLE_SECONDS = 5

SESSION = harness.Session(None, "bench-app")

# The program's goals as ratios to the fair floor.
GOALS = {"start": "≤ 1.15", "rss": "≤ 1.15", "pss": "≤ 1.2", "threads": "= 1", "cpu": "≤ 1.2"}


def mib(kib):
    return kib / 1024.0


def smaps(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0] in ("Rss:", "Pss:"):
                values[parts[0][:-1]] = int(parts[1])
    return values["Rss"], values["Pss"]


def mapping_group(path):
    """The group a mapping's memory is counted in."""
    if not path:
        return "anonymous"
    if path in ("[heap]", "[stack]"):
        return path
    if path.startswith("["):
        return "[kernel]"
    name = os.path.basename(path.replace(" (deleted)", ""))
    if path.startswith("/usr/share/fonts") or name.endswith((".ttf", ".ttc", ".otf", ".pcf.gz")):
        return "fonts"
    if path.startswith("/memfd:") or path.startswith("/dev/shm") or "SYSV" in path:
        return "shared memory"
    if name.endswith(".so") or ".so." in name:
        return name.split(".so")[0] + ".so"
    if "fontconfig" in path:
        return "fontconfig cache"
    return name


def mappings(pid):
    """RSS and PSS (KiB) by mapping group."""
    groups = {}
    group = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if "-" in parts[0] and not parts[0].endswith(":"):
                group = mapping_group(line.split(None, 5)[5].strip() if len(parts) >= 6 else "")
                groups.setdefault(group, {"rss": 0, "pss": 0})
            elif parts[0] == "Rss:":
                groups[group]["rss"] += int(parts[1])
            elif parts[0] == "Pss:":
                groups[group]["pss"] += int(parts[1])
    return groups


def libraries(pid):
    paths = set()
    with open(f"/proc/{pid}/maps") as f:
        for line in f:
            parts = line.split(None, 5)
            if len(parts) == 6:
                path = parts[5].strip()
                name = os.path.basename(path)
                if name.endswith(".so") or ".so." in name:
                    paths.add(path)
    return len(paths)


def threads(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


def switches(pid):
    """Context switches and CPU time (ms) of each live thread. The CPU time is
    the scheduler's own count where the kernel shows it (to the microsecond),
    else the clock ticks of /proc/PID/task/TID/stat (10 ms apiece)."""
    counts = {}
    cpu = {}
    ticks = os.sysconf("SC_CLK_TCK")
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                counts[task] = sum(int(line.split()[1]) for line in f if line.startswith(
                    ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))
            cpu[task] = None
            if os.path.exists(f"/proc/{pid}/task/{task}/sched"):
                with open(f"/proc/{pid}/task/{task}/sched") as f:
                    for line in f:
                        if line.startswith("se.sum_exec_runtime"):
                            cpu[task] = float(line.split(":")[1])
            if cpu[task] is None:
                with open(f"/proc/{pid}/task/{task}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                cpu[task] = (int(fields[11]) + int(fields[12])) * 1000.0 / ticks
        except FileNotFoundError:
            counts.pop(task, None)
            cpu.pop(task, None)
    return counts, cpu


def switched(before, after):
    """What was counted between two samples; a thread that ended in between
    counts for nothing, one that started counts from zero."""
    return sum(count - before.get(task, 0) for task, count in after.items())


def start(mapwatch, title, program, env=None):
    watcher = SESSION.spawn([mapwatch, title, program], stdout=subprocess.PIPE, text=True, env=env)
    line = watcher.stdout.readline().split()
    if len(line) != 3:
        raise SystemExit(f"app_bench: {program} did not map its window")
    return watcher, int(line[0]), line[1], float(line[2])


def stop(watcher, pid):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    try:
        watcher.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.kill(pid, signal.SIGKILL)
        watcher.wait()
    SESSION.stop(watcher)


def app_dir(tmp, name, program, sound=None):
    """A copy of the program with its data files, as installed."""
    return harness.copy_program(program, os.path.join(tmp, name), sound)


def click(wid, xy):
    SESSION.run(["xdotool", "mousemove", "--window", wid, str(xy[0]), str(xy[1]), "click", "1"],
                check=True, timeout=10)
    time.sleep(0.3)


def measure_start(mapwatch, title, program, wakeup_seconds):
    watcher, pid, wid, ms = start(mapwatch, title, program)
    time.sleep(SETTLE_SECONDS)
    rss, pss = smaps(pid)
    row = {"start": ms, "rss": mib(rss), "pss": mib(pss), "libs": libraries(pid),
           "threads": threads(pid), "mappings": mappings(pid)}
    if wakeup_seconds:
        SESSION.run(["xdotool", "windowminimize", "--sync", wid], check=False, timeout=10)
        time.sleep(1)
        before, cpu_before = switches(pid)
        time.sleep(wakeup_seconds)
        after, cpu_after = switches(pid)
        row["wakeups"] = switched(before, after) * 60.0 / wakeup_seconds
        row["cpu"] = switched(cpu_before, cpu_after) * 60.0 / wakeup_seconds
    stop(watcher, pid)
    return row


def measure_music(mapwatch, program, tone, pulse, tmp, index):
    appdir = app_dir(tmp, f"music-{index}", program, tone)
    faketime = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")[0]
    today = datetime.date.today().isoformat()
    # Fifteen seconds before the default target 23:55:55.
    env = dict(SESSION.env, LD_PRELOAD=faketime, FAKETIME=f"@{today} 23:55:40",
               FAKETIME_DONT_FAKE_MONOTONIC="1", TZ="UTC", PULSE_SERVER=pulse)
    watcher, pid, wid, _ = start(mapwatch, APP_TITLE, appdir, env)
    mapped = time.monotonic()
    click(wid, harness.control("MusicCkbox"))
    click(wid, harness.control("Recbk"))
    click(wid, harness.control("ImgBtn2"))
    time.sleep(max(0.0, mapped + SETTLE_SECONDS - time.monotonic()))
    if SESSION.streams(pulse):
        raise SystemExit("app_bench: sound before the target")
    rest = mib(smaps(pid)[0])
    deadline = time.monotonic() + 30
    while not SESSION.streams(pulse):
        if time.monotonic() > deadline:
            raise SystemExit("app_bench: the alarm did not play")
        time.sleep(0.05)
    began = time.monotonic()
    time.sleep(TONE_SECONDS / 2)
    playing = mib(smaps(pid)[0])
    time.sleep(max(0.0, began + TONE_SECONDS + SETTLE_SECONDS - time.monotonic()))
    after = mib(smaps(pid)[0])
    stop(watcher, pid)
    return {"music_rest": rest, "music_playing": playing, "music_after": after}


def median(rows, key):
    values = [r[key] for r in rows if key in r]
    return statistics.median(values) if values else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--wakeup-runs", type=int, default=3)
    parser.add_argument("--wakeup-seconds", type=float, default=60)
    parser.add_argument("--music-runs", type=int, default=3)
    parser.add_argument("--program", action="append", default=[],
                        help="LABEL=PATH of another build of the program to compare")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    mapwatch = os.path.join(build, "bench", "app", "mapwatch")
    programs = [("this program", os.path.join(build, "bin", "timed-shutdown"), APP_TITLE)]
    for spec in args.program:
        label, path = spec.split("=", 1)
        programs.append((label, os.path.abspath(path), APP_TITLE))
    programs.append(("floor", os.path.join(build, "bench", "app", "floor"), FLOOR_TITLE))
    programs.append(("bare floor", os.path.join(build, "bench", "app", "bare-floor"), BARE_TITLE))

    tmp = SESSION.dir
    SESSION.start_x("1024x768x24")
    SESSION.start_session_bus()
    SESSION.start_wm()

    copies = [(label, app_dir(tmp, f"start-{n}", path) if title == APP_TITLE else path, title)
              for n, (label, path, title) in enumerate(programs)]
    rows = {label: [] for label, _, _ in programs}
    for run in range(args.runs):
        order = copies if run % 2 == 0 else list(reversed(copies))
        for label, path, title in order:
            wakeups = args.wakeup_seconds if run < args.wakeup_runs else 0
            rows[label].append(measure_start(mapwatch, title, path, wakeups))
        print(f"run {run + 1}/{args.runs}", file=sys.stderr, flush=True)

    if args.music_runs:
        tone = os.path.join(tmp, "tone-10s.wma")
        SESSION.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                     f"sine=frequency=660:duration={TONE_SECONDS}", "-c:a", "wmav2", tone],
                    check=True)
        pulse = SESSION.start_pulseaudio()
        for run in range(args.music_runs):
            for n, (label, path, title) in enumerate(programs):
                if title == APP_TITLE:
                    rows[label].append(measure_music(mapwatch, path, tone, pulse, tmp, f"{run}-{n}"))
            print(f"music run {run + 1}/{args.music_runs}", file=sys.stderr, flush=True)

    measures = [
        ("start, exec to window mapped (ms)", "start", "{:.0f}"),
        ("RSS 5 s after start (MiB)", "rss", "{:.1f}"),
        ("PSS 5 s after start (MiB)", "pss", "{:.1f}"),
        ("shared libraries mapped", "libs", "{:.0f}"),
        ("threads 5 s after start", "threads", "{:.0f}"),
        ("wakeups/min, minimised", "wakeups", "{:.0f}"),
        ("CPU ms/min, minimised", "cpu", "{:.2f}"),
        ("RSS at rest before the alarm (MiB)", "music_rest", "{:.1f}"),
        ("RSS while the tone plays (MiB)", "music_playing", "{:.1f}"),
        ("RSS 5 s after the tone ended (MiB)", "music_after", "{:.1f}"),
    ]
    labels = [label for label, _, _ in programs]
    others = [label for label in labels if label != "floor"]
    mine = [label for label in others if label != "bare floor"]
    header = ["measure"] + labels + [f"{label} / floor" for label in others] + ["goal"]
    print(f"\nMedians of {args.runs} interleaved starts each ({args.wakeup_runs} minimised for "
          f"{args.wakeup_seconds:g} s), {args.music_runs} alarms each.\n")
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for name, key, form in measures:
        values = {label: median(rows[label], key) for label in labels}
        cells = [name] + [form.format(values[l]) if values[l] is not None else "–" for l in labels]
        floor = values["floor"]
        for label in others:
            value = values[label]
            cells.append(f"{value / floor:.2f}" if value is not None and floor else "–")
        cells.append(GOALS.get(key, ""))
        print("| " + " | ".join(cells) + " |")
    print_mappings(rows, mine + ["floor"])


def print_mappings(rows, labels):
    """Median RSS and PSS by mapping group, largest difference to the floor
    first; groups under 0.1 MiB everywhere are left out."""
    medians = {}
    for label in labels:
        samples = [r["mappings"] for r in rows[label] if "mappings" in r]
        names = set().union(*samples) if samples else set()
        medians[label] = {
            name: {key: statistics.median(s.get(name, {}).get(key, 0) for s in samples)
                   for key in ("rss", "pss")} for name in names}
    names = set().union(*medians.values())

    def size(label, name, key):
        return mib(medians[label].get(name, {}).get(key, 0))

    first = labels[0]
    names = sorted(names, key=lambda n: size("floor", n, "rss") - size(first, n, "rss"))
    header = ["mapping"] + [f"{label} {key}" for label in labels for key in ("RSS", "PSS")] + \
             [f"{first} − floor RSS"]
    print("\nMemory at rest by mapping (MiB, medians of the starts).\n")
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    totals = {(label, key): 0.0 for label in labels for key in ("rss", "pss")}
    for name in names:
        values = [size(label, name, key) for label in labels for key in ("rss", "pss")]
        for label in labels:
            for key in ("rss", "pss"):
                totals[(label, key)] += size(label, name, key)
        if max(values) < 0.1:
            continue
        diff = size(first, name, "rss") - size("floor", name, "rss")
        print("| " + " | ".join([name] + [f"{v:.2f}" for v in values] + [f"{diff:+.2f}"]) + " |")
    cells = ["all"] + [f"{totals[(label, key)]:.2f}" for label in labels for key in ("rss", "pss")]
    cells.append(f"{totals[(first, 'rss')] - totals[('floor', 'rss')]:+.2f}")
    print("| " + " | ".join(cells) + " |")


if __name__ == "__main__":
    with SESSION:
        main()
