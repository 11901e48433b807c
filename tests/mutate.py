"""Mutation testing of the core: one-line mutants of its sources, each
judged by `cmake --workflow --preset ci` in a copy of the tree.  Not a
test CI runs: a run over every mutant takes a quarter of an hour.

usage: mutate.py [--jobs N] [--timeout S] [--work DIR] [--list]
                 [--only REGEX] [--skip REGEX]
                 [--mutant 'FILE[:LINE]: OLD => NEW']... [FILE...]

FILE... are the sources to mutate (default: sqeq/*.cpp and sqeq/core.h).
On each line of code (comments, strings and preprocessor lines left
alone) each operator and literal gives its mutants, one a mutant:
- a comparison flipped at its bound: < and <=, > and >=, == and !=;
- && and ||, + and - (binary), * and /;
- an integer n as n + 1 and n - 1, a hexadecimal float's binary
  exponent one up and one down, and its last digit that is not 0 one up
  and one down; a decimal float's last digit one up;
- a ! dropped.
--mutant adds a mutant by hand: OLD is text on LINE (or once in FILE),
replaced by NEW.  --only keeps the mutants whose description matches.
--list prints the mutants and stops.  --skip leaves out the tests whose
names match (default ^proof_: the Gappa proofs read no C++ source); with
--skip '' each mutant is judged by the workflow itself.

Each of the N workers (default: half the processors) keeps a copy of the
tree in DIR/N (default build/mutate/N), so that a mutant rebuilds only
what it touches.  A mutant is killed when a test fails or the workflow
takes more than S seconds (default 300: it hangs); stillborn when it
does not build (-Werror included); it survives when every test passes.
The report: one line a mutant, with the tests that failed, and the
survivors again at the end.
"""
import argparse
import concurrent.futures
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FLIP = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==",
        "&&": "||", "||": "&&", "+": "-", "-": "+", "*": "/", "/": "*"}
TYPES = {"bool", "char", "const", "double", "int", "void", "int64_t", "uint32_t", "uint64_t",
         "coef", "term"}
TOKEN = re.compile(r"""
    (?P<str>"(\\.|[^"\\])*"|'(\\.|[^'\\])*')
  | (?P<hexf>0[xX][0-9a-fA-F.]+[pP][-+]?\d+)
  | (?P<dec>(\d+\.\d*|\.\d+|\d+)[eE][-+]?\d+|\d+\.\d*|\.\d+)
  | (?P<int>0[xX][0-9a-fA-F]+[uUlL]*|\d+[uUlL]*)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<op><<=|>>=|<<|>>|->|\+\+|--|\+=|-=|\*=|/=|&&|\|\||<=|>=|==|!=|[-+*/<>!])
  | (?P<other>.)
""", re.X)


def code_lines(text):
    """(line number, line with its comments blanked) for each line of code"""
    out, block = [], False
    for n, line in enumerate(text.split("\n"), 1):
        s = list(line)
        i = 0
        while i < len(s):
            if block:
                end = line.find("*/", i)
                stop = len(s) if end < 0 else end + 2
                s[i:stop] = " " * (stop - i)
                block, i = end < 0, stop
            elif line.startswith("//", i):
                s[i:] = " " * (len(s) - i)
                break
            elif line.startswith("/*", i):
                block = True
            elif line[i] in "\"'":
                m = TOKEN.match(line, i)
                i = m.end()
            else:
                i += 1
        s = "".join(s)
        if s.strip() and not s.lstrip().startswith("#"):
            out.append((n, s))
    return out


def mutants_of(line):
    """(column, old, new) of each mutant of one line of code"""
    out, prev, last = [], None, None
    for m in TOKEN.finditer(line):
        kind, tok, col = m.lastgroup, m.group(), m.start()
        if kind == "op":
            binary = prev in ("word", "int", "dec", "hexf", ")", "]")
            if tok in ("<", ">", "<=", ">=", "==", "!=", "&&", "||"):
                out.append((col, tok, FLIP[tok]))
            elif tok in "+-*/" and binary and not (tok == "*" and last in TYPES):
                out.append((col, tok, FLIP[tok]))
            elif tok == "!" and line[m.end():m.end() + 1] != "=":
                out.append((col, tok, ""))
        elif kind == "int":
            body = re.match(r"(0[xX][0-9a-fA-F]+|\d+)(.*)", tok)
            v, suffix = int(body.group(1), 0), body.group(2)
            hexa = body.group(1).lower().startswith("0x")
            for w in (v + 1, v - 1):
                if w >= 0:
                    out.append((col, tok, (hex(w) if hexa else str(w)) + suffix))
        elif kind == "hexf":
            mant, e = re.match(r"(.*[pP])([-+]?\d+)$", tok).groups()
            for w in (int(e) + 1, int(e) - 1):
                out.append((col, tok, "%s%d" % (mant, w)))
            d = re.search(r"[1-9a-fA-F](?=0*[pP])", tok)  # the last digit that is not 0
            if d and "." in tok[:d.start()]:
                for w in (int(d.group(), 16) + 1, int(d.group(), 16) - 1):
                    if 0 <= w < 16:
                        out.append((col, tok, tok[:d.start()] + "%x" % w + tok[d.end():]))
        elif kind == "dec":
            d = re.search(r"\d(?=[eE]|$)", tok) or re.search(r"\d", tok)
            if d and d.group() != "9":
                out.append((col, tok, tok[:d.start()] + str(int(d.group()) + 1) + tok[d.end():]))
        if kind != "other" or tok not in " \t":
            prev, last = (kind if kind != "other" else tok), tok
    return out


def generate(files):
    """(file, line number, column, old, new) of every mutant of files"""
    out = []
    for f in files:
        with open(os.path.join(ROOT, f)) as fh:
            text = fh.read()
        for n, line in code_lines(text):
            out += [(f, n, col, old, new) for col, old, new in mutants_of(line)]
    return out


def by_hand(given):
    """--mutant 'FILE[:LINE]: OLD => NEW' as a mutant"""
    m = re.match(r"([^:]+)(?::(\d+))?:\s?(.*?) => (.*)$", given)
    if not m:
        sys.exit("mutate: not FILE[:LINE]: OLD => NEW: %r" % given)
    f, n, old, new = m.groups()
    with open(os.path.join(ROOT, f)) as fh:
        lines = fh.read().split("\n")
    where = [i + 1 for i, s in enumerate(lines) if old in s and (n is None or i + 1 == int(n))]
    if len(where) != 1 or lines[where[0] - 1].count(old) != 1:
        sys.exit("mutate: %r is not on one line of %s once" % (old, f))
    return f, where[0], lines[where[0] - 1].index(old), old, new


def described(line):
    """a mutant from a line of the report, FILE:LINE:COLUMN: OLD => NEW"""
    m = re.search(r"(\S+):(\d+):(\d+): (.*?) => (.*?)(  \[.*|  \(.*)?$", line)
    f, n, col, old, new = m.groups()[:5]
    return f, int(n), int(col) - 1, old, "" if new == "(nothing)" else new


def describe(m):
    f, n, col, old, new = m
    return "%s:%d:%d: %s => %s" % (f, n, col + 1, old, new or "(nothing)")


def sync(dst):
    """dst made a copy of the tree without its builds and git: files
    copied where they differ, so the build there redoes only what changed"""
    skip = {"build", ".git", "__pycache__"}
    for d, dirs, names in os.walk(ROOT):
        dirs[:] = [x for x in dirs if x not in skip]
        to = os.path.join(dst, os.path.relpath(d, ROOT))
        os.makedirs(to, exist_ok=True)
        for x in names:
            src, out = os.path.join(d, x), os.path.join(to, x)
            with open(src, "rb") as fh:
                data = fh.read()
            if os.path.exists(out):
                with open(out, "rb") as fh:
                    if fh.read() == data:
                        continue
            shutil.copy2(src, out)
            os.utime(out)


def judge(m, slots, timeout, skip):
    """('killed'|'survived'|'stillborn', failed tests, seconds) of mutant m"""
    slot = slots.get()
    f, n, col, old, new = m
    path = os.path.join(slot, f)
    with open(path) as fh:
        original = fh.read()
    lines = original.split("\n")
    line = lines[n - 1]
    assert line[col:col + len(old)] == old, describe(m)
    lines[n - 1] = line[:col] + new + line[col + len(old):]
    start = time.monotonic()
    try:
        with open(path, "w") as fh:
            fh.write("\n".join(lines))
        if skip:  # the workflow's steps, the test step without the tests skipped
            cmd = ["sh", "-c", 'cmake --preset ci && cmake --build --preset ci && '
                   'echo "step 3 of 3" && ctest --preset ci -E "$0"', skip]
        else:
            cmd = ["cmake", "--workflow", "--preset", "ci"]
        p = subprocess.Popen(cmd, cwd=slot, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             start_new_session=True)
        try:
            out = p.communicate(timeout=timeout)[0].decode("utf-8", "replace")
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.communicate()
            return "killed", ["timeout %ds" % timeout], time.monotonic() - start
        secs = time.monotonic() - start
        if p.returncode == 0:
            return "survived", [], secs
        if "step 3 of 3" not in out:
            return "stillborn", [], secs
        failed = re.findall(r"^\s*\d+ - (\S+) \(", out, re.M)
        return "killed", failed or ["?"], secs
    finally:
        with open(path, "w") as fh:
            fh.write(original)
        slots.put(slot)


def equations(count):
    """core_exact.py's equations, with count draws of each kind, as
    roots_dump reads them"""
    sys.path.insert(0, os.path.join(ROOT, "tests"))
    import core_exact  # noqa: E402
    import core_h  # noqa: E402
    abcs = core_exact.grid() + core_exact.drawn(count) + core_exact.tiny(count)
    return "".join("%s %s %s %s\n" % (*map(float.hex, abc), float.hex(tol))
                   for abc in abcs for tol in core_h.TOLERANCES)


def dump(src, out, text, timeout):
    """roots_dump built from the core in src, fed text: its output, or None
    where it does not build or answer"""
    cxx = os.environ.get("CXX", "c++")
    cmd = [cxx, "-std=c++17", "-O2", "-ffp-contract=off", "-I" + os.path.join(src, "sqeq"),
           *(os.path.join(src, "sqeq", f) for f in ("solve.cpp", "nearest.cpp")),
           os.path.join(src, "bench", "roots_dump.cpp"), "-o", out]
    if subprocess.run(cmd, capture_output=True).returncode:
        return None
    try:
        return subprocess.run([out], input=text, capture_output=True, text=True,
                              timeout=timeout).stdout.splitlines()
    except subprocess.TimeoutExpired:
        return None


def differ(survivors, count, timeout, work):
    """each survivor of solve.cpp or nearest.cpp against the core as it
    is, through roots_dump on core_exact.py's equations with count draws
    of each kind: the first equation where the roots differ, if any"""
    text = equations(count)
    lines = text.splitlines()
    want = dump(ROOT, os.path.join(work, "roots_dump"), text, timeout)

    def one(m):
        d = os.path.join(work, "differ%d" % survivors.index(m))
        shutil.rmtree(d, ignore_errors=True)
        for sub in ("sqeq", "bench"):
            shutil.copytree(os.path.join(ROOT, sub), os.path.join(d, sub))
        f, n, col, old, new = m
        with open(os.path.join(d, f)) as fh:
            rows = fh.read().split("\n")
        rows[n - 1] = rows[n - 1][:col] + new + rows[n - 1][col + len(old):]
        with open(os.path.join(d, f), "w") as fh:
            fh.write("\n".join(rows))
        got = dump(d, os.path.join(d, "roots_dump"), text, timeout)
        shutil.rmtree(d, ignore_errors=True)
        if got is None:
            return "no answer"
        for i, (w, g) in enumerate(zip(want, got)):
            if w.split()[:3] != g.split()[:3]:  # the core's count and roots
                return "differs: %s  want %s  got %s" % (lines[i], " ".join(w.split()[:3]),
                                                        " ".join(g.split()[:3]))
        return "same on %d equations" % len(lines)

    core = [m for m in survivors if m[0] in ("sqeq/solve.cpp", "sqeq/nearest.cpp")]
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        for m, verdict in zip(core, pool.map(one, core)):
            print("DIFFER %s: %s" % (describe(m), verdict), flush=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("files", nargs="*")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--timeout", type=int, default=300)
    ap.add_argument("--work", default=os.path.join(ROOT, "build", "mutate"))
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--only")
    ap.add_argument("--skip", default="^proof_")
    ap.add_argument("--mutant", action="append", default=[])
    ap.add_argument("--again")
    ap.add_argument("--differ", type=int, default=0)
    ap.add_argument("--differ-only", action="store_true")
    args = ap.parse_args()
    files = args.files or ["sqeq/solve.cpp", "sqeq/nearest.cpp", "sqeq/console.cpp", "sqeq/core.h"]
    ms = [by_hand(s) for s in args.mutant]
    if args.again:
        with open(args.again) as fh:
            ms += [described(x) for x in fh if " => " in x]
    if not (args.mutant or args.again) or args.files:
        ms += generate(files)
    if args.only:
        ms = [m for m in ms if re.search(args.only, describe(m))]
    if args.list:
        for m in ms:
            print(describe(m))
        print("mutate: %d mutants" % len(ms))
        return 0
    os.makedirs(args.work, exist_ok=True)
    if args.differ_only:
        differ(ms, args.differ or 2000, args.timeout, args.work)
        return 0
    slots = queue.Queue()
    for i in range(args.jobs):
        d = os.path.join(args.work, str(i))
        sync(d)
        slots.put(d)
    count = {"killed": 0, "survived": 0, "stillborn": 0}
    survivors = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = {pool.submit(judge, m, slots, args.timeout, args.skip): m for m in ms}
        for done in concurrent.futures.as_completed(jobs):
            m = jobs[done]
            verdict, failed, secs = done.result()
            count[verdict] += 1
            if verdict == "survived":
                survivors.append(m)
            print("%-9s %s%s  (%.0f s)" % (verdict, describe(m),
                                           "  [" + " ".join(failed) + "]" if failed else "", secs),
                  flush=True)
    for m in sorted(survivors):
        print("SURVIVED", describe(m))
    if args.differ:
        differ(sorted(survivors), args.differ, args.timeout, args.work)
    print("mutate: %d killed, %d survived, %d stillborn" % (
        count["killed"], count["survived"], count["stillborn"]))
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
