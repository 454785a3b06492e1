#!/usr/bin/env python3
"""Prints every benchmark figure beside its budget as a ratio (figure / budget),
then the figures that explain them. Exit status 1 when a budget is exceeded,
2 when a budgeted figure is missing.

  report.py RESULTS_DIR   (render.json, drag.json, save.json, startup.json,
                           process.json, process-WxH.json, memory-*.json, as bench/run.sh writes them)
"""
import json
import os
import sys


def load(results, name):
    path = os.path.join(results, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def benchmark(data, name):
    """The entry of one Google Benchmark run, by its full name."""
    if not data:
        return None
    return next((b for b in data["benchmarks"] if b["name"] == name), None)


def dig(data, *keys):
    for key in keys:
        if data is None:
            return None
        data = data.get(key)
    return data


def spread(entry):
    if not entry:
        return ""
    return f"  (p95 {entry['p95_ms']:.2f} ms, worst {entry['max_ms']:.2f} ms)"


def main():
    results = sys.argv[1]
    render, drag, save, startup = (load(results, f"{n}.json") for n in ("render", "drag", "save", "startup"))
    process = load(results, "process.json")
    # The whole game played again in larger windows; 1024x600 is process.json.
    sized = {size: load(results, f"process-{size}.json") for size in ("1920x1080", "2560x1440", "3840x2160")}
    sized["1024x600"] = process

    def peak_mib(size):
        kB = dig(sized[size], "memory", "peak_kB")
        return None if kB is None else kB / 1024

    redraw_small = benchmark(render, "BM_FullRedraw/1024/600/real_time")
    redraw_large = benchmark(render, "BM_FullRedraw/1920/1080/real_time")
    drag_small = benchmark(drag, "BM_DragFrame/1024/600/real_time")
    picture = benchmark(save, "BM_Picture/real_time")
    drags = dig(process, "drag_frames")
    art_check = benchmark(startup, "BM_ArtCheckSlices/iterations:5/real_time")

    # (what, figure, budget, unit, detail); a figure of None is missing.
    budgets = [
        ("full redraw 1024x600", dig(redraw_small, "p50_ms"), 3, "ms", spread(redraw_small)),
        ("full redraw 1920x1080", dig(redraw_large, "p50_ms"), 8, "ms", spread(redraw_large)),
        ("drag frame 1024x600 (pointer move + redraw)", dig(drag_small, "p50_ms"), 5, "ms", spread(drag_small)),
        ("drag frame, whole game (motion to present), 1024x600", dig(drags, "p50_ms"), 2, "ms", spread(drags)),
        ("drag frame, whole game (motion to present), 3840x2160",
         dig(sized["3840x2160"], "drag_frames", "p50_ms"), 3, "ms", spread(dig(sized["3840x2160"], "drag_frames"))),
        ("picture of the finished cake (Bitmap + encodePng)", dig(picture, "p50_ms"), 40, "ms", spread(picture)),
        ("first drawn frame after exec", dig(process, "startup", "median_ms"), 150, "ms",
         f"  (runs {dig(process, 'startup', 'runs_ms')}, first and cold {dig(process, 'startup', 'cold_ms')})"
         if process else ""),
        ("peak memory after all three levels, 1024x600", peak_mib("1024x600"), 50, "MiB", ""),
        ("peak memory after all three levels, 1920x1080", peak_mib("1920x1080"), 80, "MiB", ""),
        ("peak memory after all three levels, 3840x2160", peak_mib("3840x2160"), 120, "MiB", ""),
        ("longest idle slice of the SVG check (p95)", dig(art_check, "p95_ms"), 4, "ms", spread(art_check)),
        ("from the file chooser's exit to the picture on disk", dig(process, "save", "p50_ms"), 5, "ms",
         f"  (worst {dig(process, 'save', 'max_ms'):.1f} ms over {len(dig(process, 'save', 'runs_ms'))} saves)"
         if dig(process, "save") else ""),
        ("CPU on the idle title screen", dig(process, "idle", "cpu_percent"), 0.5, "%",
         f"  (over {dig(process, 'idle', 'seconds'):.0f} s; /proc/PID/stat ticks say "
         f"{dig(process, 'idle', 'stat_cpu_percent'):.2f} %)" if process else ""),
    ]

    status = 0
    print("Budgets (median figure / budget):")
    for what, figure, budget, unit, detail in budgets:
        if figure is None:
            print(f"  {what}: not measured / {budget:g} {unit}  MISSING")
            status = max(status, 2)
            continue
        ratio = figure / budget
        verdict = "ok" if ratio <= 1 else "OVER"
        if ratio > 1:
            status = max(status, 1)
        print(f"  {what}: {figure:.3g} {unit} / {budget:g} {unit} = {ratio:.2f}  {verdict}{detail}")

    print("\nWhat explains them (no budgets):")

    def line(text):
        print("  " + text)

    for name, label in [
        ("BM_NextStepRedraw/1024/600/real_time", "redraw after Next (new pieces and texts rasterised)"),
        ("BM_ColdRedraw/1024/600/real_time", "busiest screen drawn with nothing cached"),
    ]:
        if (e := benchmark(render, name)):
            line(f"{label}: {e['p50_ms']:.1f} ms")
    for e in (redraw_small, redraw_large):
        if e:
            line(f"{e['name'].split('/real')[0]}: raster cache {e['cache_MB']:.1f} MiB for the screen, "
                 f"{e['svg_renders_per_frame']:.2f} SVG renders a frame")
    for size in ("1920/1080", "2560/1440", "3840/2160"):
        if (e := benchmark(drag, f"BM_DragFrame/{size}/real_time")):
            line(f"drag frame {size.replace('/', 'x')} (pointer move + redraw): {e['p50_ms']:.2f} ms{spread(e)}")
    for size, run in sized.items():
        if run and size != "1024x600":
            line(f"whole game at {size}: drag frame {run['drag_frames']['p50_ms']:.2f} ms{spread(run['drag_frames'])}, "
                 f"peak memory {run['memory']['peak_kB'] / 1024:.1f} MiB, "
                 f"{run['idle']['rss_kB'] / 1024:.1f} MiB on the title screen")
    for size, run in sized.items():
        if rises := dig(run, "memory", "peak_rises_kB"):
            line(f"high-water mark at {size} rises at: " +
                 ", ".join(f"{what} {kB / 1024:.1f}" for what, kB in rises) + " MiB")
    for name, label in [
        ("BM_PictureDrawOnly/real_time", "picture: drawing into a new Bitmap (its own, empty renderer)"),
        ("BM_PictureEncodeOnly/real_time", "picture: encodePng alone"),
        ("BM_PictureWithLongLivedRenderer/rasters_kept:1/real_time",
         "picture through a long-lived renderer, rasters warm (draw + encode)"),
        ("BM_PictureWithLongLivedRenderer/rasters_kept:0/real_time",
         "picture through a long-lived renderer, only parsed SVGs kept"),
    ]:
        if (e := benchmark(save, name)):
            line(f"{label}: {e['p50_ms']:.1f} ms")
    if picture:
        line(f"picture size: {picture['width']:.0f} x {picture['height']:.0f}, PNG {picture['png_KB']:.0f} KiB")
    if (e := benchmark(startup, "BM_LibraryLoad/real_time")):
        line(f"Library::load of the real assets: {e['p50_ms']:.1f} ms ({e['symbols']:.0f} symbols)")
    if (e := benchmark(startup, "BM_FirstScreenDraw/iterations:20/real_time")):
        line(f"first screen (logo intro frame 1) drawn cold: {e['p50_ms']:.1f} ms; "
             f"the first in a process, one-time set-up included: {e['first_in_process_ms']:.1f} ms")
    if process:
        milestones = dig(process, "startup", "milestones_median_ms") or {}
        if milestones:
            line("start-up, median ms after exec: " +
                 ", ".join(f"{k.replace('startup_', '').replace('_ms', '')} {v:.0f}" for k, v in milestones.items()))
        if (p := dig(process, "paints")):
            line(f"whole game, every present's paint: median {p['p50_ms']:.2f} ms, p95 {p['p95_ms']:.2f} ms, "
                 f"worst {p['max_ms']:.1f} ms over {p['count']} presents (window {process['window'][2]}x"
                 f"{process['window'][3]})")
        idle = process["idle"]
        threads = ", ".join(f"{k} {v:.2f} %" for k, v in sorted(idle["threads_percent"].items()) if v > 0)
        line(f"idle title screen: {idle['presents']} presents; by thread: {threads}; "
             f"with the music off: {idle['music_off_cpu_percent']:.2f} %")
        line(f"memory: {idle['rss_kB'] / 1024:.1f} MiB on the title screen, "
             f"{process['memory']['rss_kB'] / 1024:.1f} MiB after the levels, {process['memory']['threads']} threads")
        line(f"levels played: {process['played']['trace_lines']} trace lines, back on level selection: "
             f"{process['played']['reached_level_selection']}")
    for name in sorted(os.listdir(results)):
        if name.startswith("memory-") and name.endswith(".json"):
            m = load(results, name)
            budget = m["budget_MB"] if m["budget_MB"] == "default" else f"{m['budget_MB']:g} MiB"
            line(f"whole game drawn in one renderer at {m['window'][0]}x{m['window'][1]}, raster budget {budget}: "
                 f"rasters peak {m['cache_MB_peak']:.1f} MiB, the busiest screen holds "
                 f"{m.get('busiest_screen_rasters_MB', 0):.1f} MiB, {m['svg_renders']} SVG renders, process high-water "
                 f"{m['hwm_kB'] / 1024:.1f} MiB (no window; {m['rss_without_renderer_kB'] / 1024:.1f} MiB "
                 f"once the renderer is gone)")
    return status


if __name__ == "__main__":
    sys.exit(main())
