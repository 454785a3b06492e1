#!/usr/bin/env python3
"""Whole-process measures of the real game in a real X server (run under xvfb-run):
exec to first present, drag frames as the game shows them, peak memory after
playing all three levels, CPU while the title screen stands still, and, in the
desktop test scene, the time from a file chooser's exit to the picture on disk.

The game is driven with xdotool as a player would; progress is read from its
trace lines. Presents are timed by a preloaded probe (present_probe.cpp).
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

PIECE = re.compile(r"^F[A-Za-z]*0(\d+)$")


def fail(message):
    print(f"process_bench: {message}", file=sys.stderr)
    sys.exit(2)


def run(*argv):
    return subprocess.run(argv, check=True, capture_output=True, text=True).stdout


class Game:
    """One run of the game with the probe preloaded."""

    def __init__(self, args, work, tag, program=None, env=None, name="Cake Decorating"):
        self.out_path = os.path.join(work, f"{tag}.out")
        self.err_path = os.path.join(work, f"{tag}.err")
        self.probe_path = os.path.join(work, f"{tag}.probe")
        if os.path.exists(self.probe_path):
            os.remove(self.probe_path)  # a former run's figures must not pass for this one's
        self.name = name
        env = dict(os.environ, **(env or {}), SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
                   CAKE_PROBE_OUT=self.probe_path)
        if args.probe:
            env["LD_PRELOAD"] = args.probe
        self.out = open(self.out_path, "w")
        self.err = open(self.err_path, "w")
        # Nothing may be left open to the game: no dialog program, so a stray save could not block.
        env["CAKE_PROBE_T0_NS"] = str(time.time_ns())
        self.proc = subprocess.Popen([program or args.game], env=env, stdout=self.out, stderr=self.err, stdin=subprocess.DEVNULL)
        self.window = None
        self.geometry = None

    def alive(self):
        return self.proc.poll() is None

    def lines(self):
        with open(self.out_path) as f:
            return f.read().splitlines()

    def probe(self, key):
        try:
            with open(self.probe_path) as f:
                return [float(v) for k, v in (line.split() for line in f if line.strip()) if k == key]
        except FileNotFoundError:
            return []

    def wait_for(self, what, condition, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if condition():
                return
            if not self.alive():
                self.fail(f"the game ended while waiting for {what}")
            time.sleep(0.002)
        self.fail(f"no {what} after {timeout} s")

    def fail(self, message):
        with open(self.err_path) as f:
            err = f.read()
        self.stop()
        fail(f"{message}\n--- last trace lines:\n" + "\n".join(self.lines()[-10:]) + f"\n--- stderr:\n{err}")

    def find_window(self):
        ids = run("xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{self.name}$").split()
        if not ids:
            self.fail(f"no window named {self.name}")
        self.window = ids[0]
        geo = dict(line.split("=", 1) for line in run("xdotool", "getwindowgeometry", "--shell", self.window).split())
        self.geometry = tuple(int(geo[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def resize(self, size):
        """Sets the window to size (width, height) and waits for the game to draw it."""
        xdo("windowmove", "--sync", self.window, 0, 0)  # all of it on the screen, where xdotool can reach
        xdo("windowsize", "--sync", self.window, *size)
        self.find_window()
        end = time.monotonic() + 5
        while time.monotonic() < end and self.geometry[2:] != tuple(size):
            time.sleep(0.05)
            self.find_window()
        if self.geometry[2:] != tuple(size):
            self.fail(f"the window is {self.geometry[2]}x{self.geometry[3]}, not {size[0]}x{size[1]}")
        time.sleep(0.5)

    def screen(self, point):
        """The screen pixel of a stage point, through the window's letterbox."""
        x, y, w, h = self.geometry
        s = min(w / 1024, h / 600)
        bw, bh = round(1024 * s), round(600 * s)
        return (int(x + (w - bw) // 2 + point[0] * s), int(y + (h - bh) // 2 + point[1] * s))

    def status(self, key):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
        return 0

    def thread_cpu_ns(self):
        """CPU time of each thread so far, in ns (schedstat: finer than stat's clock ticks)."""
        times = {}
        for task in os.listdir(f"/proc/{self.proc.pid}/task"):
            try:
                with open(f"/proc/{self.proc.pid}/task/{task}/comm") as f:
                    name = f.read().strip()
                with open(f"/proc/{self.proc.pid}/task/{task}/schedstat") as f:
                    times[f"{name}[{task}]"] = int(f.read().split()[0])
            except FileNotFoundError:
                pass  # the thread just ended
        return times

    def stat_ticks(self):
        with open(f"/proc/{self.proc.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime, whole process

    def cpu_ns(self):
        return sum(self.thread_cpu_ns().values())

    def stop(self):
        if self.alive():
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.out.close()
        self.err.close()


def xdo(*commands):
    subprocess.run(["xdotool", *[str(c) for c in commands]], check=True)


def click(game, point):
    x, y = game.screen(point)
    xdo("mousemove", "--sync", x, y, "mousedown", 1, "sleep", 0.03, "mouseup", 1)


def drag(game, start, end, moves):
    x0, y0 = game.screen(start)
    x1, y1 = game.screen(end)
    commands = ["mousemove", "--sync", x0, y0, "mousedown", 1, "sleep", 0.03]
    for i in range(1, moves + 1):
        # Small steps a frame apart, as a hand moves.
        commands += ["mousemove", x0 + (x1 - x0) * i // moves, y0 + (y1 - y0) * i // moves, "sleep", 0.02]
    commands += ["mouseup", 1]
    xdo(*commands)


def advance(game, action, what):
    """Does the action until the game writes a new trace line (a frame was entered)."""
    for _ in range(3):
        before = len(game.lines())
        action()
        try:
            end = time.monotonic() + 2
            while time.monotonic() < end and len(game.lines()) == before:
                if not game.alive():
                    game.fail(f"the game ended at {what}")
                time.sleep(0.005)
            if len(game.lines()) > before:
                time.sleep(0.05)  # the rest of that frame's set-up and its redraw
                return
        except OSError:
            pass
    game.fail(f"nothing happened at {what} after three tries")


MILESTONES = ["startup_video_init_ms", "startup_window_made_ms", "startup_audio_open_ms",
              "startup_paint_begins_ms", "first_present_ms"]


def measure_startup(args, work):
    runs = []
    for i in range(args.startups + 1):
        game = Game(args, work, f"startup{i}")
        game.wait_for("first present", lambda: game.probe("first_present_ms"), 20)
        runs.append({m: (game.probe(m) or [None])[0] for m in MILESTONES})
        game.stop()
        time.sleep(0.2)
    # The first run reads everything from disk; a player's usual start finds it cached.
    warm = runs[1:]
    return {
        "cold_ms": runs[0]["first_present_ms"],
        "runs_ms": [r["first_present_ms"] for r in warm],
        "median_ms": statistics.median(r["first_present_ms"] for r in warm),
        "milestones_median_ms": {
            m: statistics.median(r[m] for r in warm) for m in MILESTONES if all(r[m] is not None for r in warm)
        },
    }


def play_all_levels(args, layout, work):
    game = Game(args, work, "play")
    game.wait_for("first present", lambda: game.probe("first_present_ms"), 20)
    game.find_window()
    game.wait_for("the title screen (trace f2)", lambda: "f2" in game.lines(), 20)
    time.sleep(0.5)
    if args.size:
        game.resize(args.size)

    # Idle: the title screen, the pointer resting on its backdrop.
    xdo("mousemove", "--sync", *game.screen((300, 560)))
    time.sleep(1.0)
    presents0 = len(game.probe("paint_ms"))
    t0, threads_before, ticks0 = time.monotonic(), game.thread_cpu_ns(), game.stat_ticks()
    time.sleep(args.idle_seconds)
    t1, threads_after, ticks1 = time.monotonic(), game.thread_cpu_ns(), game.stat_ticks()
    # Threads that came or went meanwhile count for what they used inside the window.
    used = {name: ns - threads_before.get(name, 0) for name, ns in threads_after.items()}
    idle = {
        "seconds": t1 - t0,
        "cpu_percent": 100.0 * sum(used.values()) / 1e9 / (t1 - t0),
        "stat_cpu_percent": 100.0 * (ticks1 - ticks0) / os.sysconf("SC_CLK_TCK") / (t1 - t0),
        "presents": len(game.probe("paint_ms")) - presents0,
        "threads_percent": {name: round(100.0 * ns / 1e9 / (t1 - t0), 3) for name, ns in used.items()},
        "rss_kB": game.status("VmRSS"),
    }
    # The same with the music off, to tell the music's share from the rest.
    click(game, layout["music_button"])
    time.sleep(1.0)
    t0, c0 = time.monotonic(), game.cpu_ns()
    time.sleep(args.idle_seconds / 2)
    t1, c1 = time.monotonic(), game.cpu_ns()
    idle["music_off_cpu_percent"] = 100.0 * (c1 - c0) / 1e9 / (t1 - t0)
    click(game, layout["music_button"])
    time.sleep(0.3)

    # Where the high-water mark rises: (what was just done, VmHWM in kB) when it does.
    rises = [("title screen", game.status("VmHWM"))]

    def note(what):
        hwm = game.status("VmHWM")
        if hwm > rises[-1][1]:
            rises.append((what, hwm))

    screens = layout["screens"]
    # The title and help screens write no trace: give each a moment to show.
    click(game, screens["SplashScreen"]["playBtn"])
    time.sleep(0.5)
    advance(game, lambda: click(game, screens["HelpScreen"]["help_btn"]), "the help screen")
    advance(game, lambda: click(game, screens["GamePlay"]["Panle_mc1"]), "level selection")

    for number, level in enumerate(layout["levels"], 1):
        steps = level["steps"]
        for frame, names in enumerate(steps, 1):
            pieces = sorted((int(m.group(1)), n) for n in names if (m := PIECE.match(n)))
            what = f"level {number} frame {frame}"
            if pieces:
                k = (frame % len(pieces)) + 1
                piece = next((n for i, n in pieces if i == k), pieces[0][1])

                def step(piece=piece, names=names):
                    drag(game, names[piece], level["cake"], args.moves)
                    time.sleep(0.05)
                    click(game, names["Next_btn"])

                advance(game, step, what)
            elif frame < len(steps):
                advance(game, lambda: click(game, level["host"]["Home_btn"]), what + " (Home)")
            else:
                advance(game, lambda: click(game, names["Next_btn"]), what + " (Next)")
            note(what)
    time.sleep(0.5)

    played = {
        "trace_lines": len(game.lines()),
        "reached_level_selection": game.lines()[-1:] == ["Level 1 tracing..."],
    }
    memory = {"peak_kB": game.status("VmHWM"), "rss_kB": game.status("VmRSS"), "threads": game.status("Threads"),
              "peak_rises_kB": rises}
    drags = sorted(game.probe("drag_motion_to_present_ms"))
    paints = sorted(game.probe("paint_ms"))
    game.stop()

    def spread(values):
        if not values:
            return None
        return {
            "count": len(values),
            "p50_ms": statistics.median(values),
            "p95_ms": values[min(len(values) - 1, int(0.95 * len(values)))],
            "max_ms": values[-1],
        }

    return {
        "idle": idle,
        "memory": memory,
        "played": played,
        "drag_frames": spread(drags),
        "paints": spread(paints),
        "window": game.geometry,
    }


CHOOSER = """#!/bin/sh
printf '%s\\n' "$BENCH_CHOICE"
date +%s%N >>"$BENCH_EXITS"
"""


def measure_save(args, work, saves=10):
    """From a stand-in file chooser's exit to the picture under its name, in the test scene."""
    standins = os.path.join(work, "chooser")
    os.makedirs(standins, exist_ok=True)
    chooser = os.path.join(standins, "zenity")
    with open(chooser, "w") as f:
        f.write(CHOOSER)
    os.chmod(chooser, 0o755)
    exits = os.path.join(work, "chooser-exits")
    # In memory (tmpfs), so the figure is the game's own delay, not the disk's sync time.
    saved = tempfile.mkdtemp(prefix="cake-bench-save-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    target = os.path.join(saved, "cake.png")
    if os.path.exists(exits):
        os.remove(exits)
    env = {"PATH": standins + ":" + os.environ["PATH"], "BENCH_CHOICE": target, "BENCH_EXITS": exits,
           "HOME": work}
    game = Game(args, work, "save", program=args.scene, env=env, name="Desktop Test Scene")
    game.wait_for("the scene", lambda: "activate" in game.lines(), 20)
    game.find_window()
    time.sleep(0.3)
    delays = []
    for i in range(1, saves + 1):
        click(game, (140, 200))
        game.wait_for("save complete", lambda: game.lines().count("save complete") >= i, 10)
        with open(exits) as f:
            exited_ms = int(f.read().split()[-1]) / 1e6
        delays.append(game.probe("picture_named_at_ms")[-1] - exited_ms)
        time.sleep(0.1)
    game.stop()
    shutil.rmtree(saved)
    delays.sort()
    return {"runs_ms": delays, "p50_ms": statistics.median(delays), "max_ms": delays[-1]}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--game", required=True, help="the cake-decorating executable")
    parser.add_argument("--layout", required=True, help="the cake_bench_layout program")
    parser.add_argument("--probe", required=True, help="the present probe to preload")
    parser.add_argument("--scene", required=True, help="the desktop-test-scene program")
    parser.add_argument("--work", required=True, help="a folder for logs")
    parser.add_argument("--out", required=True, help="where to write the figures (JSON)")
    parser.add_argument("--startups", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--moves", type=int, default=8, help="pointer moves per drag")
    parser.add_argument("--size", type=lambda v: tuple(int(n) for n in v.split("x")),
                        help="play in a window of this size, WIDTHxHEIGHT (the X screen must hold it)")
    parser.add_argument("--no-startup", action="store_true", help="skip the start-up runs")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        fail("no X server: run this under xvfb-run")
    os.makedirs(args.work, exist_ok=True)
    layout = json.loads(run(args.layout))
    figures = {} if args.no_startup else {"startup": measure_startup(args, args.work), "save": measure_save(args, args.work)}
    figures.update(play_all_levels(args, layout, args.work))
    with open(args.out, "w") as f:
        json.dump(figures, f, indent=1)
    if not figures["played"]["reached_level_selection"]:
        fail("the run did not end on level selection after level 3")


if __name__ == "__main__":
    main()
