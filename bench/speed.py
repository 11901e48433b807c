#!/usr/bin/env python3
"""The core's time per solve against the textbook formula, by core_bench.

    python3 bench/speed.py check [--cpu N]        # CI: build, measure, hold the bounds
    python3 bench/speed.py noise ROUNDS [--cpu N] # the ratios' spread over ROUNDS runs
    python3 bench/speed.py doc [--before REV] [--after REV] [--rounds N] [--cpu N]
                                                  # docs/benchmarks.md's tables, one run

Each build is a plain Release build of core_bench alone in a folder of its
own, build/bench-NAME: g++ and clang, each with the fused path (the
default) and without it (-DSQEQ_FMA=OFF). Each run pins core_bench to one
CPU and runs the three mixes and their textbook loops in one process,
the repetitions of all interleaved at random; a ratio is the median
time per solve of sqeq_roots over that of sqeq_textbook on the same mix
in the same process, and a directed one sqeq_roots' time in a directed
rounding mode over its time to nearest on the same mix. A run's path is the one its sqeq_roots takes, as
core_bench reports it (sqeq_fused): fused where the build has the fused
path and the processor FMA, else unfused, held to the unfused bounds
whatever the build. `check` runs each build once and fails, printing
the figures, where a ratio is over its bound in bench/bounds.txt by more
than the margin there. `doc` builds the commits REV (default: before
947f616, after HEAD) from git worktrees under build/, runs every build
ROUNDS times, the builds taking turns, and writes the tables between
the markers of the time per solve in docs/benchmarks.md.
"""
import argparse
import json
import os
import platform
import re
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BOUNDS = os.path.join(ROOT, "bench", "bounds.txt")
DOC = os.path.join(ROOT, "docs", "benchmarks.md")
BEGIN = "<!-- bench/speed.py doc: from here -->"
END = "<!-- bench/speed.py doc: to here -->"
MIXES = [("plain", "ordinary"), ("scaled", "rescaled"), ("near", "near-double")]
MODES = ["upward", "downward", "towardzero"]  # core_bench's run_in rows
COMPILERS = [("gcc", "g++", "gcc", "g++"), ("clang", "clang", "clang", "clang++")]
REPS, MIN_TIME = 10, 0.1  # per run: repetitions, seconds at least each


def builds(fma_option=True):
	"""(name, shown as, C compiler, C++ compiler, extra cache entries)"""
	out = [(n, shown, cc, cxx, []) for n, shown, cc, cxx in COMPILERS]
	if fma_option:
		out += [(n + "-nofma", shown + ", -DSQEQ_FMA=OFF", cc, cxx, ["-DSQEQ_FMA=OFF"])
			for n, shown, cc, cxx in COMPILERS]
	return out


def sh(cmd, **kw):
	p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)
	if p.returncode:
		sys.stdout.write(p.stdout)
		sys.exit(f"speed: {' '.join(cmd)} failed with status {p.returncode}")
	return p.stdout


def build(src, folder, cc, cxx, extra):
	sh(["cmake", "-S", src, "-B", folder, "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF",
		f"-DCMAKE_C_COMPILER={cc}", f"-DCMAKE_CXX_COMPILER={cxx}"] + extra)
	sh(["cmake", "--build", folder, "--target", "core_bench", "-j6"])
	exe = os.path.join(folder, "bench", "core_bench")
	if not os.path.exists(exe):
		sys.exit(f"speed: no {exe}: is Google Benchmark (libbenchmark-dev) installed?")
	return exe


def run(exe, cpu, filt="^run"):
	"""One process: ("fused" or "unfused", the path its sqeq_roots takes,
	{benchmark name: median seconds per solve (run) or per step})."""
	out = sh(["taskset", "-c", str(cpu), exe, f"--benchmark_filter={filt}",
		f"--benchmark_repetitions={REPS}", "--benchmark_enable_random_interleaving=true",
		f"--benchmark_min_time={MIN_TIME}", "--benchmark_format=json"])
	got, times = json.loads(out), {}
	kind = "fused" if got["context"].get("sqeq_fused") == "1" else "unfused"
	for b in got["benchmarks"]:
		if b.get("run_type") != "iteration":
			continue
		t = b["per_solve"] if "per_solve" in b else b["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3}[b["time_unit"]]
		times.setdefault(b["run_name"], []).append(t)
	return kind, {k: statistics.median(v) for k, v in times.items()}


def ratios(t):
	"""{mix: (textbook s, sqeq_roots s, ratio)}"""
	return {m: (t["run/textbook_" + m], t["run/roots_" + m], t["run/roots_" + m] / t["run/textbook_" + m])
		for m, _ in MIXES}


def directed(t):
	"""{(mix, mode): (to nearest s, in the mode s, ratio)}"""
	return {(m, d): (t["run/roots_" + m], t[f"run_in/roots_{m}_{d}"], t[f"run_in/roots_{m}_{d}"] / t["run/roots_" + m])
		for m, _ in MIXES for d in MODES}


def read_bounds():
	bounds, margin = {}, None
	with open(BOUNDS) as f:
		for line in f:
			w = line.split("#", 1)[0].split()
			if len(w) == 2 and w[0] == "margin":
				margin = float(w[1])
			elif len(w) == 3:
				bounds[w[0], w[1]] = float(w[2])
	return bounds, margin


def build_all():
	"""Build each variant of this tree: [(name, core_bench)]."""
	return [(name, build(ROOT, os.path.join(ROOT, "build", "bench-" + name), cc, cxx, extra))
		for name, shown, cc, cxx, extra in builds()]


def check(args):
	bounds, margin = read_bounds()
	made = build_all()
	print(f"time per solve, {cpu_model()}, CPU {args.cpu}, medians of {REPS} repetitions "
		f"interleaved; fails over bound x {margin} (bench/bounds.txt)")
	print(f"{'build':<24} {'path':<8} {'mix':<12} {'textbook':>9} {'sqeq_roots':>11} {'ratio':>6} {'bound':>6}")
	print(f"{'':<24} {'(mode)':<8} {'':<12} {'(nearest)':>9} {'(the mode)':>11}")
	bad, held = [], 0
	for name, exe in made:
		kind, t = run(exe, args.cpu)
		for m, (tb, tr, r) in ratios(t).items():
			bound = bounds.get((kind, m))
			over = bound is not None and r > bound * margin
			mark = "  OVER" if over else ""
			shown_bound = f"{bound:g}" if bound is not None else "-"
			print(f"{name:<24} {kind:<8} {m:<12} {tb * 1e9:7.2f}ns {tr * 1e9:9.2f}ns {r:6.2f} {shown_bound:>6}{mark}")
			held += bound is not None and not over
			if over:
				bad.append(f"{name}: sqeq_roots on the {m} mix takes {r:.2f} times the textbook formula, "
					f"over its bound {bound:g} x {margin}")
		for (m, d), (tn, td, r) in directed(t).items():
			bound = bounds.get(("directed", m))
			over = bound is not None and r > bound * margin
			print(f"{name:<24} {d:<8} {m:<12} {tn * 1e9:7.2f}ns {td * 1e9:9.2f}ns {r:6.2f} "
				f"{bound if bound is not None else '-':>6}{'  OVER' if over else ''}")
			held += bound is not None and not over
			if over:
				bad.append(f"{name}: sqeq_roots on the {m} mix {d} takes {r:.2f} times its time to nearest, "
					f"over its bound {bound:g} x {margin}")
	for b in bad:
		print("speed: " + b)
	print(f"speed: {held} passed, {len(bad)} failed")
	return 1 if bad else 0


def noise(args):
	made = build_all()
	got = {}
	for _ in range(args.rounds):
		for name, exe in made:
			kind, t = run(exe, args.cpu)
			for m, (tb, tr, r) in ratios(t).items():
				got.setdefault((name, kind, m), []).append(r)
	print(f"ratio over {args.rounds} runs, CPU {args.cpu}: least, median, most; most/least; most/median")
	for (name, kind, m), rs in got.items():
		med = statistics.median(rs)
		print(f"{name:<12} {kind:<8} {m:<7} {min(rs):6.3f} {med:6.3f} {max(rs):6.3f}  "
			f"{max(rs) / min(rs):6.3f}  {max(rs) / med:6.3f}")
	return 0


def worktree(rev):
	"""A checkout of REV under build/, made once."""
	full = sh(["git", "-C", ROOT, "rev-parse", "--verify", rev + "^{commit}"]).strip()
	path = os.path.join(ROOT, "build", "bench-src-" + full[:7])
	if not os.path.exists(path):
		sh(["git", "-C", ROOT, "worktree", "add", "--detach", path, full])
	elif sh(["git", "-C", path, "rev-parse", "HEAD"]).strip() != full:
		sys.exit(f"speed: {path} is not at {full}")
	return path, full[:7]


def version(cmd):
	return sh([cmd, "--version"]).splitlines()[0]


def cpu_model():
	"""The processor as /proc/cpuinfo names it: model name (family F, model M)."""
	info = {}
	with open("/proc/cpuinfo") as f:
		for line in f:
			k, _, v = line.partition(":")
			info.setdefault(k.strip(), v.strip())
	if "model name" not in info:
		return platform.machine()
	return f"{info['model name']} (family {info.get('cpu family', '?')}, model {info.get('model', '?')})"


def ns(x):
	return f"{x * 1e9:.2f}"


def span(xs, f):
	lo, hi = f(min(xs)), f(max(xs))
	return lo if lo == hi else f"{lo}–{hi}"


def doc(args):
	old, old_rev = worktree(args.before)
	new, new_rev = worktree(args.after)
	made = []
	for label, src, rev in (("before", old, old_rev), ("after", new, new_rev)):
		with open(os.path.join(src, "CMakeLists.txt")) as f:
			vs = builds("option(SQEQ_FMA " in f.read())
		for name, shown, cc, cxx, extra in vs:
			exe = build(src, os.path.join(ROOT, "build", f"bench-{rev}-{name}"), cc, cxx, extra)
			made.append((f"{shown}, {label} ({rev})", exe))
	got, kinds = {}, {}
	for _ in range(args.rounds):
		for row, exe in made:
			kinds[row], t = run(exe, args.cpu, ".")
			got.setdefault(row, []).append(t)
	bounds, margin = read_bounds()

	out = [BEGIN, "",
		f"{cpu_model()}, {os.cpu_count()} CPUs; "
		f"{version('g++')}; {version('clang++')}. Made by",
		"",
		f"    python3 bench/speed.py doc --before {args.before} --after {args.after} --rounds {args.rounds} --cpu {args.cpu}",
		"",
		f"which builds each commit from a git worktree under `build/` (`cmake -DCMAKE_BUILD_TYPE=Release`, "
		f"with g++ and clang, and where the commit has the option also `-DSQEQ_FMA=OFF`), then runs the {len(made)} `core_bench` "
		f"pinned to CPU {args.cpu} in turn, {args.rounds} rounds: each run the medians of {REPS} "
		f"repetitions of {MIN_TIME} s at least, interleaved at random. Per solve, nanoseconds, the median "
		"over the rounds; a ratio is `sqeq_roots` over `sqeq_textbook` in the same run, the median and "
		"the range over the rounds; the path is what the core computes with (fused: the build has the "
		"fused path and the processor FMA); the bound, bench/bounds.txt's for that path "
		f"(`.ci/bench.sh` fails over bound × {margin}).", ""]
	for m, title in MIXES:
		out += [f"{title}:", "", "| build | path | textbook | `sqeq_roots` | ratio | ratio's range | bound |",
			"|---|---|---|---|---|---|---|"]
		for row, exe in made:
			rs = [ratios(t)[m] for t in got[row]]
			bound = bounds.get((kinds[row], m))
			out.append(f"| {row} | {kinds[row]} | {ns(statistics.median(r[0] for r in rs))} "
				f"| {ns(statistics.median(r[1] for r in rs))} | {statistics.median(r[2] for r in rs):.2f} "
				f"| {span([r[2] for r in rs], lambda x: f'{x:.2f}')} | {f'{bound:g}' if bound else '–'} |")
		out.append("")
	out += ["In the directed rounding modes (`run_in` rows: the mode set around the loop), `sqeq_roots`' "
		"time per solve in the mode over its time to nearest on the same mix, the median over the rounds "
		f"(bench/bounds.txt's target {bounds.get(('directed', 'plain'), '-')}):", "",
		"| build | mix | " + " | ".join(MODES) + " |", "|---|---|" + "---|" * len(MODES)]
	for row, exe in made:
		if f"run_in/roots_plain_{MODES[0]}" not in got[row][0]:
			continue
		for m, title in MIXES:
			out.append(f"| {row} | {title} | " + " | ".join(
				f"{statistics.median(directed(t)[m, d][2] for t in got[row]):.2f}" for d in MODES) + " |")
	out.append("")
	out += ["The exact step alone (`exact_step`: a root of x² − x − 1 from one ulp off; `exact_step_far`: "
		"from the smallest subnormal, 2^62 doubles off), the same runs, the median over the rounds:", "",
		"| build | path | `exact_step` | `exact_step_far` |", "|---|---|---|---|"]
	for row, exe in made:
		e = [statistics.median(t[k] for t in got[row]) for k in ("exact_step", "exact_step_far")]
		out.append(f"| {row} | {kinds[row]} | {e[0] * 1e9:.0f} ns | {e[1] * 1e6:.1f} µs |")
	out += ["", END]

	with open(args.file) as f:
		text = f.read()
	if BEGIN not in text or END not in text:
		sys.exit(f"speed: {args.file} lacks the markers {BEGIN} and {END}")
	head, rest = text.split(BEGIN, 1)
	tail = rest.split(END, 1)[1]
	with open(args.file, "w") as f:
		f.write(head + "\n".join(out) + tail)
	print("\n".join(out))
	return 0


def main():
	global REPS, MIN_TIME
	common = argparse.ArgumentParser(add_help=False)
	common.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)),
		help="the CPU core_bench runs on (default: the last this process may use)")
	common.add_argument("--reps", type=int, default=REPS, help=f"repetitions per run ({REPS})")
	common.add_argument("--min-time", type=float, default=MIN_TIME,
		help=f"seconds at least per repetition ({MIN_TIME})")
	p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
	sub = p.add_subparsers(dest="what", required=True)
	sub.add_parser("check", parents=[common])
	n = sub.add_parser("noise", parents=[common])
	n.add_argument("rounds", type=int)
	d = sub.add_parser("doc", parents=[common])
	d.add_argument("--before", default="947f616")
	d.add_argument("--after", default="HEAD")
	d.add_argument("--rounds", type=int, default=3)
	d.add_argument("--file", default=DOC)
	args = p.parse_args()
	REPS, MIN_TIME = args.reps, args.min_time
	return {"check": check, "noise": noise, "doc": doc}[args.what](args)


if __name__ == "__main__":
	sys.exit(main())
