#!/usr/bin/env python3
"""Measures the game's figures against their targets and prints the tables.

Called by scripts/bench after the release build: BUILD is that build folder.
With --web, only the browser figures (bench/web.mjs, on the site scripts/web
built in build-web/site/) are measured and their table written.
In-process figures come from Google Benchmark (GameBench), whole-process ones
from /usr/bin/time -v, windowed ones from the game and the bare SDL loop
(BareLoop) run one after the other under the same Xvfb in the same run.
Writes the table between the figure markers of docs/performance.md.
"""
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SESSION = ROOT / "bench" / "session.txt"
DOC = ROOT / "docs" / "performance.md"
BEGIN, END = "<!-- figures:begin -->", "<!-- figures:end -->"
WEB_BEGIN, WEB_END = "<!-- web-figures:begin -->", "<!-- web-figures:end -->"
SITE = ROOT / "build-web" / "site"
MENU = "Canvas/Menus/MainMenu/ButtonsHolder/AnimationHolder/"
ACCEPT = "tap Canvas/PopUps/PrivacyDialog/Dialog/AnimationHolder/Body/ButtonAccept"
# A closed port on this machine: the promotion downloads fail at once, as
# offline, while the advertising stand-ins keep their fill.
GAME_FLAGS = ["--seed", "1", "--promo-url", "http://127.0.0.1:1/promo.json"]
FLICK = "press 760 360\nmove 740 300\nmove 700 250\nrelease 640 200\n"


def log(text):
    print(text, file=sys.stderr, flush=True)


class Timed:
    """One whole-process run under /usr/bin/time -v."""

    def __init__(self, argv, env=None, stdin=None):
        with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
            start = time.monotonic()
            done = subprocess.run(["/usr/bin/time", "-v", "-o", report.name] + argv, env=env, input=stdin,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            self.wall = time.monotonic() - start
            text = Path(report.name).read_text()
        self.status = done.returncode
        self.stdout = done.stdout
        self.stderr = done.stderr
        self.cpu = self._field(text, "User time") + self._field(text, "System time")
        self.rss_mb = self._field(text, "Maximum resident set size") / 1024
        if self.status != 0:
            raise RuntimeError(f"{argv[0]} exited {self.status}: {self.stderr[-2000:]}")

    @staticmethod
    def _field(text, name):
        match = re.search(re.escape(name) + r"[^:]*:\s*([0-9.]+)", text)
        return float(match.group(1)) if match else 0.0


def game(build, data, *extra):
    return [str(build / "spinner"), "--data-dir", str(data)] + GAME_FLAGS + list(extra)


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def write(folder, name, text):
    path = folder / name
    path.write_text(text)
    return path


# ------------------------------------------------------------------ headless

def headless_session(build, work):
    runs = []
    for i in range(3):
        runs.append(Timed(game(build, fresh(work / "session"), "--headless", "--script", str(SESSION))))
    return statistics.median(r.wall for r in runs), max(r.rss_mb for r in runs)


def long_session(build, work, minutes):
    """Boot once, then the session's play part over and over to `minutes`."""
    lines = SESSION.read_text().splitlines()
    play_from = next(i for i, l in enumerate(lines) if l.startswith("# the settings"))
    idle_from = next(i for i, l in enumerate(lines) if l.startswith("# the rest of the ten minutes"))
    boot, play = lines[:play_from], lines[play_from:idle_from]
    seconds = sum(float(l.split()[1]) for l in play if l.startswith("wait "))
    rounds = max(1, round(minutes * 60 / seconds))
    script = "\n".join(boot + play * rounds + ["quit"]) + "\n"
    path = write(work, f"session-{minutes}.txt", script)
    run = Timed(game(build, fresh(work / f"long-{minutes}"), "--headless", "--script", str(path)))
    return run.rss_mb


def google_bench(build):
    out = subprocess.run([str(build / "bench" / "GameBench"), "--benchmark_format=json"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=True)
    results = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        results[b["name"].split("/")[0]] = b
    return results


# ------------------------------------------------------------------ windowed

class Display:
    def __init__(self):
        self.number = next(n for n in range(90, 200) if not Path(f"/tmp/.X11-unix/X{n}").exists()
                           and not Path(f"/tmp/.X{n}-lock").exists())
        self.process = subprocess.Popen(["Xvfb", f":{self.number}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if Path(f"/tmp/.X11-unix/X{self.number}").exists():
                break
            time.sleep(0.05)
        self.env = dict(os.environ, DISPLAY=f":{self.number}", LP_NUM_THREADS="0", SDL_AUDIODRIVER="dummy")

    def close(self):
        self.process.terminate()
        self.process.wait()


def to_spinning():
    # The main menu shows an interstitial three seconds after it arrives; a tap
    # during its three seconds would hit the advertisement, not the button.
    return f"wait 2\n{ACCEPT}\nwait 9\ntap {MENU}FreeSpin\nwait 5\n"


# Each flick is four lines of one frame each, then 26 frames of spinning.
FRAMES_PER_CYCLE = 30


def spin_script(cycles):
    # A dump before and after the measured frames marks them; the frames
    # after the last keep the program running while its CPU time is read.
    return to_spinning() + "dump\n" + (FLICK + "frames 26\n") * cycles + "dump\nframes 60\nquit\n"


def idle_script(seconds):
    return f"wait 2\n{ACCEPT}\nwait 6\ndump\nwait {seconds}\ndump\nwait 1\nquit\n"


class Marked:
    """One run whose CPU time, wall time and peak memory are read at each
    line of its output naming `marker`: what lies between two marks leaves
    out the start (the art drawn at boot, which varies from run to run by
    more than a whole measurement) and the shutdown."""

    def __init__(self, argv, env, marker):
        self.marks = []  # (wall s, CPU s, peak MB) at each marked line
        self.lines = []
        ticks = os.sysconf("SC_CLK_TCK")
        process = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for line in process.stdout:
            self.lines.append(line)
            if marker in line:
                now = time.monotonic()
                stat = Path(f"/proc/{process.pid}/stat").read_text()
                fields = stat[stat.rindex(")") + 2:].split()
                cpu = (int(fields[11]) + int(fields[12])) / ticks  # utime and stime, all threads
                status = Path(f"/proc/{process.pid}/status").read_text()
                peak = int(re.search(r"VmHWM:\s*(\d+)", status).group(1)) / 1024
                self.marks.append((now, cpu, peak))
        status = process.wait()
        if status != 0 or len(self.marks) < 2:
            raise RuntimeError(f"{argv[0]} exited {status} with {len(self.marks)} marks: {''.join(self.lines)[-300:]}")
        self.stdout = "".join(self.lines)

    def cpu_between(self, first=0, last=-1):
        return self.marks[last][1] - self.marks[first][1]

    def wall_between(self, first=0, last=-1):
        return self.marks[last][0] - self.marks[first][0]

    @property
    def peak_mb(self):
        return self.marks[-1][2]


def check_spinning(run):
    """The spinning figures mean nothing unless the run was in the play scene."""
    if '"scene":"GamePlay"' not in run.stdout.replace(" ", ""):
        raise RuntimeError("the spinning run never reached the play scene: " + run.stdout[-300:])
    return run


def windowed_game(build, work, display, name, script, marker):
    path = write(work, name + ".txt", script)
    return Marked(game(build, fresh(work / name), "--script", str(path)), display.env, marker)


def windowed_bare(build, display, frames):
    return Marked([str(build / "bench" / "BareLoop"), str(frames)], display.env, "frame ")


def line_times(argv, env, wanted):
    """Seconds from the process start to each stdout line containing each of `wanted`."""
    found = {key: [] for key in wanted}
    start = time.monotonic()
    process = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    for line in process.stdout:
        for key in wanted:
            if key in line:
                found[key].append(time.monotonic() - start)
    process.wait()
    return found


def start_figures(build, work, display):
    # A dump follows every frame. The first follows the first presented
    # frame; the first naming the main menu follows the frame at whose end the
    # menu was loaded, so the menu is first on screen at the next one.
    script = write(work, "start.txt", "frames 1\ndump\n" * 150 + "quit\n")
    firsts, menus, bares = [], [], []
    for _ in range(5):
        found = line_times(game(build, fresh(work / "start"), "--script", str(script)), display.env,
                           ["scene", '"scene":"MainScene"'])
        firsts.append(found["scene"][0])
        menus.append(found['"scene":"MainScene"'][1])
        bares.append(line_times([str(build / "bench" / "BareLoop"), "5"], display.env, ["presented"])["presented"][0])
    return statistics.median(firsts), statistics.median(menus), statistics.median(bares)


# Rounds of the windowed runs, game and floor in turn: on a shared machine one
# run of either can be off by a third; the median of each is kept.
WINDOWED_ROUNDS = 3
SPIN_CYCLES = 20
BARE_FRAMES = SPIN_CYCLES * FRAMES_PER_CYCLE  # measured after the first hundred
IDLE_SECONDS = 10


def windowed_round(build, work, display):
    spin = check_spinning(windowed_game(build, work, display, "spin", spin_script(SPIN_CYCLES), '"scene":"GamePlay"'))
    # Marks every hundred frames: the measured ones start after the first hundred, and end a hundred before the last.
    bare = windowed_bare(build, display, BARE_FRAMES + 300)
    first, last = 0, BARE_FRAMES // 100
    idle = windowed_game(build, work, display, "idle", idle_script(IDLE_SECONDS), '"scene":"MainScene"')
    return {
        "spin_ms": spin.cpu_between() / (SPIN_CYCLES * FRAMES_PER_CYCLE) * 1000,
        "bare_ms": bare.cpu_between(first, last) / BARE_FRAMES * 1000,
        "idle_share": idle.cpu_between() / idle.wall_between(),
        "bare_share": bare.cpu_between(first, last) / bare.wall_between(first, last),
        "game_rss": max(spin.peak_mb, idle.peak_mb),
        "bare_rss": bare.peak_mb,
    }


def windowed(build, work):
    display = Display()
    try:
        rounds = [windowed_round(build, work, display) for _ in range(WINDOWED_ROUNDS)]
        starts = start_figures(build, work, display)
    finally:
        display.close()
    figures = {key: statistics.median(r[key] for r in rounds) for key in rounds[0]}
    figures["game_rss"] = max(r["game_rss"] for r in rounds)  # the peak is the highest seen
    figures["bare_rss"] = max(r["bare_rss"] for r in rounds)
    figures.update(first_frame=starts[0], menu=starts[1], bare_first=starts[2])
    return figures


# ------------------------------------------------------------------ size

def installed_mb(build, work):
    prefix = fresh(work / "install")
    subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)], check=True,
                   stdout=subprocess.DEVNULL)
    total = sum(p.stat().st_size for p in prefix.rglob("*") if p.is_file())
    return total / 1e6


# ------------------------------------------------------------------ report

def cpu_model():
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            return line.split(":", 1)[1].strip()
    return platform.processor() or "unknown"


def row(name, value, target, verdict, floor=""):
    met = "—" if verdict is None else ("yes" if verdict else "**no**")
    return f"| {name} | {value} | {target} | {floor} | {met} |"


def table(f):
    w = f["window"]
    rows = [
        "| figure | measured | target | against the floor | met |",
        "|---|---|---|---|---|",
        row("10-minute headless session, whole process", f"{f['session_s']:.3f} s ({600 / f['session_s']:.0f}x real time)",
            "< 0.5 s", f["session_s"] < 0.5),
        row("play scene frame at top speed, logic (headless)", f"{f['play_us']:.1f} µs", "< 20 µs", f["play_us"] < 20),
        row("idle main menu frame, logic (headless)", f"{f['menu_us']:.1f} µs", "—", None),
        row("session frames: mean / 99th percentile", f"{f['mean_us']:.1f} µs / {f['p99_us']:.1f} µs", "—", None),
        row("worst frame of the session, saves included", f"{f['worst_us'] / 1000:.2f} ms", "< 1 ms", f["worst_us"] < 1000),
        row("&nbsp;&nbsp;of which: worst frame that builds a scene", f"{f['worst_load_us'] / 1000:.2f} ms", "< 1 ms",
            f["worst_load_us"] < 1000),
        row("&nbsp;&nbsp;of which: worst other frame (saves, pop-ups, play)", f"{f['worst_other_us'] / 1000:.2f} ms",
            "< 1 ms", f["worst_other_us"] < 1000),
        row("window: CPU per frame, spinner at top speed", f"{w['spin_ms']:.2f} ms", "≤ 2x floor",
            w["spin_ms"] <= 2 * w["bare_ms"], f"{w['spin_ms'] / w['bare_ms']:.2f}x ({w['bare_ms']:.2f} ms)"),
        row("window: CPU share idle in the main menu at 60 fps", f"{100 * w['idle_share']:.1f} %", "≤ 1.2x floor",
            w["idle_share"] <= 1.2 * w["bare_share"], f"{w['idle_share'] / w['bare_share']:.2f}x ({100 * w['bare_share']:.1f} %)"),
        row("window: peak memory", f"{w['game_rss']:.1f} MB", "≤ floor + 25 MB",
            w["game_rss"] - w["bare_rss"] <= 25, f"{w['game_rss'] - w['bare_rss']:+.1f} MB ({w['bare_rss']:.1f} MB)"),
        row("start to the first presented frame", f"{1000 * w['first_frame']:.0f} ms", "≤ floor + 40 ms",
            w["first_frame"] - w["bare_first"] <= 0.040,
            f"{1000 * (w['first_frame'] - w['bare_first']):+.0f} ms ({1000 * w['bare_first']:.0f} ms)"),
        row("start to an interactive main menu", f"{1000 * w['menu']:.0f} ms", "≤ 1100 ms", w["menu"] <= 1.1),
        row("headless peak resident memory (10-minute session)", f"{f['rss_mb']:.1f} MB", "< 25 MB", f["rss_mb"] < 25),
        row("growth over a 30-minute headless session", f"{f['rss_30'] - f['rss_10']:+.1f} MB "
            f"({f['rss_10']:.1f} → {f['rss_30']:.1f} MB)", "none (< 1 MB)", f["rss_30"] - f["rss_10"] < 1),
        row("installed size (cmake --install)", f"{f['size_mb']:.2f} MB", "< 15 MB", f["size_mb"] < 15),
    ]
    machine = f"{os.cpu_count()} cores, {cpu_model()}; {time.strftime('%Y-%m-%d')}"
    return f"Machine: {machine}. Floor: bench/BareLoop in the same run, same Xvfb.\n\n" + "\n".join(rows)


def write_doc(text, begin=BEGIN, end=END):
    DOC.parent.mkdir(parents=True, exist_ok=True)
    block = f"{begin}\n{text}\n{end}"
    old = DOC.read_text() if DOC.exists() else f"# Performance\n\n{begin}\n{end}\n"
    if begin in old and end in old:
        new = old[:old.index(begin)] + block + old[old.index(end) + len(end):]
    else:
        new = old.rstrip() + "\n\n" + block + "\n"
    DOC.write_text(new)


# ------------------------------------------------------------------ browser

def web_figures():
    """bench/web.mjs's figures: it drives headless Chromium with tests/web's puppeteer-core."""
    done = subprocess.run(["node", str(ROOT / "bench" / "web.mjs"), str(SITE)], stdout=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"bench/web.mjs exited {done.returncode}")
    return json.loads(done.stdout)


def web_table(w):
    spins, floors = w["spins"], w["floors"]
    dropped = statistics.median(s["dropped"] for s in spins)
    frames = statistics.median(s["frames"] for s in spins)
    floor_dropped = statistics.median(f["dropped"] for f in floors)
    floor_frames = statistics.median(f["frames"] for f in floors)
    work = statistics.median(s["workMean"] for s in spins)
    p99 = max(s["workP99"] for s in spins)
    worst = max(s["workWorst"] for s in spins)
    over = max(s["workOverTarget"] for s in spins)
    memory_mb = max(s["memory"] for s in spins) / 2**20
    top_rpm = min(s["topSpeedRpm"] for s in spins)
    download_mb = w["downloadGzip"] / 1e6
    rows = [
        "| figure | measured | target | against the floor | met |",
        "|---|---|---|---|---|",
        row("everything the page downloads, gzip-compressed", f"{download_mb:.2f} MB ({w['downloadRaw'] / 1e6:.2f} MB as "
            f"served, {len(w['files'])} files)", "≤ 4 MB", download_mb <= 4),
        row("navigation to the first drawn frame", f"{w['firstFrame']:.0f} ms", "≤ 1500 ms", w["firstFrame"] <= 1500),
        row("navigation to an interactive main menu (boot bar included)", f"{w['menu']:.0f} ms", "≤ 2500 ms",
            w["menu"] <= 2500),
        row("&nbsp;&nbsp;the same two, the browser just launched", f"{w['coldFirstFrame']:.0f} ms / {w['coldMenu']:.0f} ms",
            "—", None),
        row(f"spinning at top speed ({top_rpm:.0f} rpm), frames dropped over 10 s",
            f"{dropped:.0f} of {frames:.0f} ({', '.join(str(s['dropped']) for s in spins)})", "none",
            dropped == 0, f"{floor_dropped:.0f} of {floor_frames:.0f} ({', '.join(str(f['dropped']) for f in floors)})"),
        row("&nbsp;&nbsp;typical frame interval / longest", f"{statistics.median(s['interval'] for s in spins):.1f} ms / "
            f"{max(s['longest'] for s in spins):.0f} ms", "—", None,
            f"{statistics.median(f['interval'] for f in floors):.1f} ms / {max(f['longest'] for f in floors):.0f} ms"),
        row("the game's own work per frame, spinning: mean", f"{work:.2f} ms", "< 2 ms", work < 2),
        row("&nbsp;&nbsp;99th percentile / worst frame / frames of 2 ms or more",
            f"{p99:.1f} ms / {worst:.1f} ms / {100 * over:.1f} %", "—", None),
        row("WebAssembly memory peak", f"{memory_mb:.1f} MB", "≤ 64 MB", memory_mb <= 64),
    ]
    machine = f"{os.cpu_count()} cores, {cpu_model()}; {w['chromium']} headless, SwiftShader; {time.strftime('%Y-%m-%d')}"
    return (f"Machine: {machine}. Floor: bench/web-floor.html in the same browser, the same rounds.\n\n"
            + "\n".join(rows))


def measure_web():
    log("in the browser (bench/web.mjs) ...")
    text = web_table(web_figures())
    print(text)
    write_doc(text, WEB_BEGIN, WEB_END)


def main():
    if sys.argv[1:] == ["--web"]:
        return measure_web()
    build = Path(sys.argv[1]).resolve()
    work = Path(tempfile.mkdtemp(prefix="spinner-bench-"))
    try:
        f = {}
        log("headless session ...")
        f["session_s"], f["rss_mb"] = headless_session(build, work)
        log("in-process frames (GameBench) ...")
        b = google_bench(build)
        f["play_us"] = b["BM_PlaySceneTopSpeedFrame"]["real_time"]
        f["menu_us"] = b["BM_MainMenuIdleFrame"]["real_time"]
        f["mean_us"] = b["BM_SessionFrames"]["mean_us"]
        f["p99_us"] = b["BM_SessionFrames"]["p99_us"]
        f["worst_us"] = b["BM_SessionFrames"]["worst_us"]
        f["worst_load_us"] = b["BM_SessionFrames"]["worst_load_us"]
        f["worst_other_us"] = b["BM_SessionFrames"]["worst_other_us"]
        log("long headless sessions ...")
        f["rss_10"] = long_session(build, work, 10)
        f["rss_30"] = long_session(build, work, 30)
        log("windowed, under Xvfb ...")
        f["window"] = windowed(build, work)
        f["size_mb"] = installed_mb(build, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    text = table(f)
    print(text)
    write_doc(text)
    measure_web()


if __name__ == "__main__":
    main()
