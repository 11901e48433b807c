"""Replay inputs through the programs of a build, one of each edition,
and check that each
answer has one of the shapes the programs may give.

usage: check.py BUILD_DIR FILE_OR_DIRECTORY...

A shape: the prompts and then the case line and root lines (a quiet
edition: the root lines only, maybe none), nothing on standard error, status 0; or the
prompts, the edition's refusal (or that of UTF-16) on standard error,
status 1.  A root is
whatever %g prints.  Anything else, a signal, a sanitizer report, or a run
of more than ten seconds is a failure.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from e2e import EDITIONS, NO, ONE, PROMPT, REFUSED, TWO, UTF16, one, two  # noqa: E402

R1, R2 = (re.escape(s).replace("%s", r"(\S+)") for s in (one("%s"), two("%s", "%s")))
CASES = "(?:%s|%s%s|%s%s)" % (re.escape(NO), re.escape(ONE), R1, re.escape(TWO), R2)
QUIET = "(?:%s|%s)?" % (R1, R2)
SHAPE = {p: re.compile(re.escape(PROMPT[p]) + (QUIET if e.quiet else CASES) + r"\Z")
         for p, e in EDITIONS.items()}


def root(s):
    if s in ("inf", "-inf", "nan"):  # a NaN prints without its sign
        return True
    try:
        return "%g" % float(s) == s
    except ValueError:
        return False


def well_formed(p, out, err, status):
    if status == 1 and err in (REFUSED[p], UTF16[p]):
        return out == PROMPT[p]
    m = SHAPE[p].match(out)
    return status == 0 and err == "" and m is not None and all(
        root(r) for r in m.groups() if r is not None)


def files(args):
    for a in args:
        if os.path.isdir(a):
            for f in sorted(os.listdir(a)):
                if os.path.isfile(os.path.join(a, f)) and f != "README.txt":
                    yield os.path.join(a, f)
        else:
            yield a


def main():
    build = sys.argv[1]
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "halt_on_error=1:abort_on_error=1")
    env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:abort_on_error=1")
    n = failed = 0
    for f in files(sys.argv[2:]):
        data = open(f, "rb").read()
        for p, name in ((p, e.name) for p, e in EDITIONS.items()):
            n += 1
            try:
                r = subprocess.run(["%s/%s/%s" % (build, name, name)], input=data, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
                got = (r.stdout.decode("latin-1"), r.stderr.decode("latin-1"), r.returncode)
            except subprocess.TimeoutExpired:
                got = ("", "timed out", None)
            if not well_formed(p, *got):
                failed += 1
                print("FAIL %s %s %r\n  got %r" % (name, f, data[:200], got))
    print("check: %d passed, %d failed" % (n - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
