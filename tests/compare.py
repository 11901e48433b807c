"""Run one table of inputs through the programs of several builds and
require the same standard output, standard error and exit status from
each.

usage: compare.py BUILD_DIR... [--emulator QEMU DIR] [--windows WINE DIR]

--emulator adds the programs in DIR (one of each edition of e2e.EDITIONS,
as a tarball's bin/ holds them) built for another processor, run through
QEMU.  --windows adds the .exe programs in DIR (as the .zip holds them),
run through WINE; the answers are then compared with
CRLF read as LF (e2e.plain), and the number MinGW's library misreads
(e2e.HUGE_EXPONENT) is left out.

The table: the inputs of the end-to-end table, the equations of the
property test, and seeded random spellings over the whole exponent range
and beyond (zeros, signs, subnormals, infinities, NaNs, hex floats), and
near-double roots.
Each input goes to every edition with commas and with its own separator.
"""
import math
import os
import random
import sys
from concurrent.futures import ThreadPoolExecutor

import e2e
import property as prop

SEED, COUNT = 5, 200


def number(rng):
    r = rng.random()
    if r < 0.06:
        return rng.choice(["0", "-0", "0.0", "-0e-400"])
    if r < 0.12:
        return rng.choice(["inf", "-inf", "nan", "-nan", "INF", "Infinity", "NaN", "1e400", "-1e999"])
    if r < 0.18:
        return "%s%de-%d" % (rng.choice("-+"), rng.randrange(1, 10**6), rng.randrange(308, 330))
    if r < 0.24:
        return "%s0x%xp%d" % (rng.choice(["", "-"]), rng.randrange(1, 1 << 53), rng.randrange(-1100, 1000))
    return "%s%de%d" % (rng.choice(["", "-"]), rng.randrange(1, 10 ** rng.randrange(1, 18)),
                        rng.randrange(-340, 309))


def drawn():
    """the equations property.py draws with its default seed"""
    rng = random.Random(20240)
    for i in range(300):
        abc = (0.0, 0.0, 0.0)
        while abc[0] == abc[1] == 0 or not all(map(math.isfinite, abc)):
            abc = prop.KINDS[i % len(prop.KINDS)](rng)
        yield ",".join(map(repr, abc)) + "\n"


def squared(rng):
    """a (x - r)^2 multiplied out in doubles: d is rounding noise, where
    a fused multiply-add would change the case"""
    a, r = prop.anyexp(rng, -300, 300), prop.anyexp(rng, -150, 150)
    return ",".join(map(repr, (a, -2 * a * r, a * r * r))) + "\n"


def table():
    rng = random.Random(SEED)
    texts = [row[1] for row in e2e.ROWS]
    texts += drawn()
    texts += [",".join(number(rng) for _ in "abc") + "\n" for _ in range(COUNT)]
    texts += [squared(rng) for _ in range(COUNT)]
    cases = {}
    for t in texts:
        for p, e in e2e.EDITIONS.items():
            cases[p, t, t] = cases[p, t.replace(",", e.sep), t] = True
    return list(cases)


def main():
    builds, runners = sys.argv[1:], []
    for option, suffix in (("--emulator", ""), ("--windows", ".exe")):
        if option in builds:
            i = builds.index(option)
            runners.append((builds[i + 1], builds[i + 2], suffix))
            builds = builds[:i] + builds[i + 3:]
    windows = "--windows" in sys.argv
    names = {p: e.name for p, e in e2e.EDITIONS.items()}
    progs = {p: [["%s/%s/%s" % (b, n, n)] for b in builds] for p, n in names.items()}
    for runner, d, suffix in runners:
        builds.append(d)
        for p, n in names.items():
            progs[p].append([runner, "%s/%s%s" % (d, n, suffix)])
    cases = table()
    if windows:
        cases = [c for c in cases if c[2] != e2e.HUGE_EXPONENT]
    cases = list(dict.fromkeys(c[:2] for c in cases))
    jobs = [(prog, x) for p, x in cases for prog in progs[p]]
    with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        got = list(pool.map(lambda j: e2e.execute(j[0], j[1], retry=len(j[0]) > 1), jobs))
    if windows:
        got = [tuple(e2e.plain(t) if isinstance(t, str) else t for t in g) for g in got]

    failed = 0
    for i, (p, x) in enumerate(cases):
        seen = got[i * len(builds):(i + 1) * len(builds)]
        if any(s != seen[0] for s in seen):
            failed += 1
            print("FAIL %s %r" % (p, x if len(x) < 200 else x[:100] + "..."))
            for b, s in zip(builds, seen):
                print("  %s: %r" % (b, s))
    print("compare: %d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
