#!/usr/bin/env python3
"""Runs the benchmark suite and prints its table: the windows measured from outside on virtual
X displays against a bare Qt window, the pure rules against the standard library, and, when the
repository has it, the batch converter against awk. Writes every figure as JSON too.

Usage: run_bench.py [--build DIR] [--runs N] [--out FILE]   (make bench runs it)
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start_display():
    """An Xvfb of its own, on a display number it picks; gives (process, ":N")."""
    read, write = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-dpi", "96",
         "-nolisten", "tcp"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        process.kill()
        sys.exit("bench: Xvfb did not start")
    return process, ":" + number


def run_windows(build, runs, displays):
    places = os.path.join(build, "places.txt")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with open(places, "w") as out:
        subprocess.run([os.path.join(build, "bench", "tolvane_control_places")], stdout=out,
                       stderr=subprocess.DEVNULL, env=env, check=True)
    command = [os.path.join(build, "bench", "tolvane_xprobe"), "--places", places,
               "--program", os.path.join(build, "shell", "tolvane"),
               "--reference", os.path.join(build, "bench", "tolvane_reference"),
               "--display-a", displays[0], "--display-b", displays[1], "--runs", str(runs)]
    result = subprocess.run(command + ["startup", "opening", "answer", "memory"],
                            stdout=subprocess.PIPE, check=True, text=True)
    windows = json.loads(result.stdout)
    # The memory once more without glibc's per-thread cache of freed blocks, which fills during
    # the first hundred or so openings (a bounded cache, not the program's): what is left is
    # the program's own.
    env = dict(os.environ, GLIBC_TUNABLES="glibc.malloc.tcache_count=0")
    result = subprocess.run(command + ["memory"], stdout=subprocess.PIPE, check=True, text=True,
                            env=env)
    windows["memory_without_tcache"] = json.loads(result.stdout)["memory"]
    return windows


def run_core(build):
    # Repetitions interleaved at random, so that both sides of a ratio meet the same load.
    command = [os.path.join(build, "bench", "tolvane_core_bench"), "--benchmark_format=json",
               "--benchmark_repetitions=9", "--benchmark_report_aggregates_only=true",
               "--benchmark_enable_random_interleaving=true", "--benchmark_min_time=0.2"]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            check=True, text=True)
    medians = {}
    for b in json.loads(result.stdout)["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"]
        scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        if "items_per_second" in b:
            medians[name] = 1e9 / b["items_per_second"]  # ns per value
        else:
            medians[name] = b["real_time"] * scale  # ns per call
    return medians


def run_batch():
    """The batch converter's own comparison, when the repository has it: its output as it
    printed it, and any JSON object lines it printed as figures."""
    script = os.path.join(ROOT, "bench", "batch_vs_awk.sh")
    result = subprocess.run([script], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, cwd=ROOT)
    figures = []
    for line in result.stdout.splitlines():
        line = line.strip()
        if line.startswith("{"):
            try:
                figures.append(json.loads(line))
            except ValueError:
                pass
    return {"status": result.returncode, "output": result.stdout, "figures": figures}


def median(values):
    return statistics.median(v for v in values if v >= 0)


def row(figure, ours, reference, unit, target, limit, group=None):
    ratio = ours / reference if reference else None
    met = None
    if limit is not None:
        met = (ratio if reference else ours) <= limit
    return {"figure": figure, "tolvane": ours, "reference": reference, "unit": unit,
            "ratio": ratio, "target": target, "met": met, "group": group or figure}


def build_rows(windows, core):
    rows = []
    start = windows["startup"]
    rows.append(row("exec → first paint of the main window",
                    median(start["program"]["drawn_ms"]), median(start["reference"]["drawn_ms"]),
                    "ms", "≤ 1.10", 1.10))
    rows.append(row("resident memory after start",
                    median(start["program"]["rss_kb"]) / 1024,
                    median(start["reference"]["rss_kb"]) / 1024, "MB", "≤ 1.10", 1.10))
    for name, what in (("frm11", "click 実行 → frm11 painted (vs empty modal dialog)"),
                       ("frm21", "click 実行 → frm21 painted (vs empty modal dialog)"),
                       ("frm03", "click ヘルプ → frm03 painted (vs empty modal dialog)")):
        o = windows["opening"][name]
        rows.append(row(what, median(o["program_ms"]), median(o["reference_ms"]), "ms", "≤ 1.5",
                        1.5))
    messages = []
    for window, cases in windows["answer"].items():
        for case, a in cases.items():
            ours, ref = median(a["program_ms"]), median(a["reference_ms"])
            if case == "message":
                messages.append(row(f"click 実行 in {window} → message box painted (vs idle button)",
                                ours, ref, "ms", "—", None,
                                "click 実行 → message box painted, frm11 / frm21 (vs idle button)"))
            else:
                rows.append(row(f"click 実行 in {window} ({case}) → results written "
                                "(vs idle button)", ours, ref, "ms", "≤ 1.25", 1.25,
                                f"click 実行 in {window} → results written, every case "
                                "(vs idle button)"))
    rows += messages
    memory = windows["memory"]
    for name, m in memory.items():
        rows.append(row(f"resident memory growth over {m['openings']} openings of {name}",
                        m["after_kb"] - m["before_kb"], None, "kB", "≤ 100 kB", 100,
                        "resident memory growth over 200 openings, " + " / ".join(memory)))
    for name, m in memory.items():
        rows.append(row(f"{name}: the same over the next {m['openings']} openings",
                        m["later_kb"] - m["after_kb"], None, "kB", "≤ 100 kB", 100,
                        "the same over the next 200 openings"))
    for name, m in windows["memory_without_tcache"].items():
        rows.append(row(f"{name}: the first 200 without glibc's per-thread malloc cache",
                        m["after_kb"] - m["before_kb"], None, "kB", "≤ 100 kB", 100,
                        "the first 200 without glibc's per-thread malloc cache"))
    for name, ns in sorted(core.items()):  # the run interleaves them at random
        if name.startswith("Execute"):
            window = "frm11" if name.startswith("ExecuteDecimal") else "frm21"
            arithmetic = ", exact arithmetic" if "Exact/" in name else ""
            rows.append(row(f"pure {name}, per call", ns / 1000, None, "µs", "< 2 µs", 2,
                            f"pure Execute of {window}{arithmetic}, per call, every case"))
    rows.append(row("SingleToText per value (vs std::to_chars shortest)", core["SingleToText"],
                    core["ToCharsShortest"], "ns", "≤ 3", 3))
    rows.append(row("TryTextToSingle per number text (vs std::from_chars)",
                    core["TryTextToSingle/number"], core["FromChars/number"], "ns", "≤ 2", 2))
    rows.append(row("TryTextToSingle per text that is not a number (vs std::from_chars)",
                    core["TryTextToSingle/not_a_number"], core["FromChars/not_a_number"], "ns",
                    "≤ 2", 2))
    return rows


def batch_rows(batch):
    rows = []
    for f in batch["figures"]:
        if "figure" in f:
            rows.append({"figure": f["figure"], "tolvane": f.get("tolvane", f.get("value")),
                         "reference": f.get("reference"), "unit": f.get("unit", ""),
                         "ratio": f.get("ratio"), "target": f.get("target", "—"),
                         "met": f.get("met")})
    return rows


def number(value):
    if value is None:
        return "—"
    if float(value).is_integer():
        return str(int(value))
    if abs(value) >= 100:
        return f"{value:.0f}"
    if abs(value) >= 10:
        return f"{value:.1f}"
    return f"{value:.2f}"


def summary(rows):
    """The rows of one group merged into one, each figure as the range it spans."""
    merged = {}
    for r in rows:
        merged.setdefault(r["group"], []).append(r)
    out = []
    for group, members in merged.items():
        if len(members) == 1:
            out.append(members[0])
            continue

        def span(key):
            values = [m[key] for m in members if m[key] is not None]
            return (min(values), max(values)) if values else None

        mets = [m["met"] for m in members if m["met"] is not None]
        out.append({"figure": group, "tolvane": span("tolvane"), "reference": span("reference"),
                    "unit": members[0]["unit"], "ratio": span("ratio"),
                    "target": members[0]["target"], "met": all(mets) if mets else None})
    return out


def text(value, decimals=None):
    """A figure or a range of them; ratios below 10 with `decimals` decimals, so that one just
    over its target does not read as on it."""
    def one(v):
        if decimals is None or v is None or v >= 10:
            return number(v)
        return f"{v:.{decimals}f}"

    if isinstance(value, tuple):
        low, high = value
        return one(low) if one(low) == one(high) else f"{one(low)}–{one(high)}"
    return one(value)


def table(rows):
    lines = ["| figure | Tolvane | reference | ratio | target | met |",
             "|---|---|---|---|---|---|"]
    for r in rows:
        unit = " " + r["unit"] if r["unit"] else ""
        ours = text(r["tolvane"]) + unit if r["tolvane"] is not None else "—"
        ref = text(r["reference"]) + unit if r["reference"] is not None else "—"
        met = {True: "yes", False: "**no**", None: "—"}[r["met"]]
        lines.append(f"| {r['figure']} | {ours} | {ref} | {text(r['ratio'], 3)} | "
                     f"{r['target']} | {met} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "bench"))
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--out")
    args = parser.parse_args()
    out = args.out or os.path.join(args.build, "results.json")

    servers = [start_display(), start_display()]
    try:
        began = time.time()
        print("bench: windows, from outside (startup, opening, answer, memory)...", flush=True)
        windows = run_windows(args.build, args.runs, [d for _, d in servers])
    finally:
        for process, _ in servers:
            process.terminate()
            process.wait()
    print("bench: pure rules (Google Benchmark)...", flush=True)
    core = run_core(args.build)
    rows = build_rows(windows, core)
    batch = None
    if os.access(os.path.join(ROOT, "bench", "batch_vs_awk.sh"), os.X_OK):
        print("bench: batch converter against awk (bench/batch_vs_awk.sh)...", flush=True)
        batch = run_batch()
        rows += batch_rows(batch)

    result = {"runs": args.runs, "seconds": round(time.time() - began), "rows": rows,
              "windows": windows, "core_ns": core, "batch": batch}
    with open(out, "w") as f:
        json.dump(result, f, indent=1, ensure_ascii=False)
    print()
    print(table(rows))
    print("\nIn short:\n")
    print(table(summary(rows)))
    if batch is not None and not batch["figures"]:
        print("\nbench/batch_vs_awk.sh said:\n" + batch["output"].rstrip())
    print(f"\nmedians of {args.runs} alternating runs; every figure in {out}")


if __name__ == "__main__":
    main()
