"""Accuracy of the roots: the correct significant digits of each root from
the textbook formula and from the core, to every digit (%.17g) and as
printed (%g, six digits), against the exact roots of the equation.

usage: accuracy.py BUILD_DIR     writes docs/accuracy.md and docs/accuracy.png

Of docs/accuracy.md it writes the report, from its heading (MEASURED) on,
and keeps the text above it.

The exact roots are those of the given doubles, with the exact
discriminant b*b - 4*a*c: rationals from tests/exact.py's integer square
root brackets, no floating-point formula.  A root has p correct digits
when it and the exact root agree rounded to p significant digits (the
largest such p, up to 17 or the 6 printed); a wrong count, sign or
infinity has none.
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile
from decimal import Decimal
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests"))
import exact  # noqa: E402

FAMILIES = [
    ("1, 10^k, 1: one root tiny beside the other",
     [("1 1e%d 1" % k) for k in range(1, 151)]),
    ("near-double roots 1 and 1+10^-j: 1, -(2+10^-j), 1+10^-j",
     ["1 %r %r" % (-(2 + 10.0 ** -j), 1 + 10.0 ** -j) for j in (2, 4, 6, 8, 10, 12, 14)]
     + ["1 -2 1", "1 %r %r" % (-(2 + 2.0 ** -51), 1 + 2.0 ** -51),
        "1 -1304.6210146682886 425508.99797852867"]),
    ("coefficients beyond 1e154",
     ["1e155 3e155 2e155", "1e200 3e200 2e200", "1e300 -3e300 2e300",
      "1 1e155 1", "1 1e200 1", "1e300 1 -1e300", "1 -1e300 -1e300"]),
    ("coefficients below 1e-154",
     ["1e-155 3e-155 2e-155", "1e-200 3e-200 2e-200", "1e-300 -3e-300 2e-300",
      "1e-300 1 1e-300", "1 1e-200 -1e-300", "1e-200 0 -1e-300"]),
]


def roots(a, b, c):
    """the exact real roots, x1 the one (-b - sqrt(d))/(2a) names: [] or [x1, x2]"""
    fa, fb, fc = map(Fraction, (a, b, c))
    d = fb * fb - 4 * fa * fc
    if d < 0:
        return []
    if d == 0:
        return [-fb / (2 * fa)] * 2
    s = exact.sqrt_bounds(d, 400)[0]
    q = -(fb + s) / 2 if b >= 0 else (s - fb) / 2
    xa, xc = q / fa, fc / q
    return [xc, xa] if b < 0 else [xa, xc]


def rounded(x, p):
    """x rounded to p significant digits, half even"""
    e = math.floor(math.log10(abs(x))) if x else 0
    while abs(x) >= Fraction(10) ** (e + 1):
        e += 1
    while abs(x) < Fraction(10) ** e:
        e -= 1
    unit = Fraction(10) ** (e - p + 1)
    return round(x / unit) * unit


def digits(text, r, most):
    try:
        x = Fraction(Decimal(text))
    except (ArithmeticError, ValueError):
        return 0                          # inf, nan
    if x == r or most == 17 and float(text) == exact.round_double(r):
        return most
    if x == 0 or r == 0 or (x < 0) != (r < 0):
        return 0
    return max([p for p in range(1, most + 1) if rounded(x, p) == rounded(r, p)], default=0)


def score(texts, exact_roots, most):
    """digits of each computed root; all of them for no root where there is none"""
    if not exact_roots:
        return [most if not texts else 0] * 2
    if len(texts) == 1:
        texts = texts * 2
    if len(texts) != 2:
        return [0, 0]
    return [digits(t, r, most) for t, r in zip(texts, exact_roots)]


def dump(build, lines):
    out = subprocess.run([os.path.join(build, "bench", "roots_dump")], input=" 0\n".join(lines) + " 0\n",
                         capture_output=True, text=True, check=True).stdout
    for row in out.splitlines():
        f = ["%.17g" % float.fromhex(x) if "x" in x else x for x in row.split()]
        yield [f[1:1 + min(2, int(f[0]))], f[4:4 + min(2, int(f[3]))]]


def printed(build, line):
    out = subprocess.run([os.path.join(build, "rootspace", "rootspace")], input=line + "\n",
                         capture_output=True, text=True).stdout.splitlines()
    return [t.rstrip(":").split("=")[-1] for t in out[2:]]


def g(texts):
    return ["%g" % float(t) for t in texts]


def measure(build, lines):
    for line, (core, text) in zip(lines, dump(build, lines)):
        r = roots(*map(float, line.split()))
        yield line, r, (score(text, r, 17), score(core, r, 17),
                        score(g(text), r, 6), score(printed(build, line), r, 6))


MEASURED = "## Measured against the exact roots\n"
INTRO = """Correct significant digits of each root, x1 / x2, against the exact roots
of the given doubles: from the textbook formula (`sqeq_textbook`) and from
the core (`sqeq_roots`) to every digit (`%.17g`), and as printed (`%g`) by
the textbook formula and by `rootspace`.  17 means that the double and
the exact root agree to 17 significant digits, 6 that all six printed
digits are right, 0 a wrong count, sign, infinity or NaN.  The core's
two roots are the correctly rounded ones, and here they agree with the
exact roots to 17 digits in every row.  Near a double root the textbook
formula loses digits to the rounding error e of d = b*b - 4*a*c, which
moves the roots by about sqrt(e)/2|a|.  Where d rounds to zero (1e-8 to 1e-12 below) the answer is one root,
-b/(2a), correctly rounded, and its digits are those the two exact roots share.
Made by `python3 bench/accuracy.py build/ci`.
"""


def table(build):
    head = ("| a b c | exact x1, x2 | textbook %.17g | core %.17g | textbook %g | rootspace |\n"
            "|---|---|---|---|---|---|")
    out = [MEASURED, INTRO]
    for title, lines in FAMILIES:
        if title.startswith("1, 10^k"):
            lines = [l for l in lines if int(l.split()[1][2:]) in (1, 4, 8, 12, 16, 20, 50, 100, 150)]
        out += ["### " + title, "", head]
        for line, r, cols in measure(build, lines):
            ex = ", ".join("%.6g" % r_ for r_ in r) if r else "none"
            out.append("| `%s` | %s | %s |" % (line, ex, " | ".join("%d / %d" % tuple(c) for c in cols)))
        out.append("")
    out.append("![correct digits of the small root of 1, 10^k, 1](accuracy.png)\n")
    return "\n".join(out)


PLOT = """set terminal pngcairo size 960,420 font ",11"
set output '%s'
set multiplot layout 1,2 title "Small root of x^2 + 10^k x + 1 = 0: correct significant digits"
set xlabel "k"; set ylabel "correct digits"; set xrange [1:150]; set logscale x
set key center right opaque box
set title "to every digit (%%.17g)"; set yrange [-0.5:17.5]
plot '%s' u 1:2 w lp pt 7 ps 0.4 lw 2 t "textbook", '' u 1:3 w l lw 2 t "core"
set title "as printed (%%g)"; set yrange [-0.5:6.5]
plot '%s' u 1:4 w lp pt 7 ps 0.4 lw 2 t "textbook", '' u 1:5 w l lw 2 t "rootspace"
unset multiplot
"""


def plot(build, png):
    lines = FAMILIES[0][1]
    with tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False) as f:
        for k, (line, r, cols) in enumerate(measure(build, lines), 1):
            f.write("%d %d %d %d %d\n" % (k, *(c[1] for c in cols)))
    try:
        subprocess.run(["gnuplot"], input=PLOT % (png, f.name, f.name), text=True, check=True)
    finally:
        os.unlink(f.name)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: " + __doc__.split("usage: ")[1].split("\n")[0])
    build = sys.argv[1]
    missing = [p for p in ("bench/roots_dump", "rootspace/rootspace")
               if not os.access(os.path.join(build, p), os.X_OK)]
    if missing:
        sys.exit("accuracy.py: %s not built in %s (cmake --build --preset ci)" % (" and ".join(missing), build))
    if not shutil.which("gnuplot"):
        sys.exit("accuracy.py: gnuplot is missing (Debian: apt-get install gnuplot-nox)")
    docs = os.path.join(ROOT, "docs")
    md, png = os.path.join(docs, "accuracy.md"), os.path.join(docs, "accuracy.png")
    # both files in full beside the old ones first, then put in place
    above = "# Accuracy of the roots\n\n"
    if os.path.exists(md):
        with open(md) as f:
            old = f.read()
        if MEASURED in old:
            above = old[:old.index(MEASURED)]
    with open(md + ".new", "w") as f:
        f.write(above + table(build))
    try:
        plot(build, png + ".new")
    except (OSError, subprocess.CalledProcessError) as e:
        for f in (md + ".new", png + ".new"):
            if os.path.exists(f):
                os.unlink(f)
        sys.exit("accuracy.py: the plot failed: %s" % e)
    os.replace(md + ".new", md)
    os.replace(png + ".new", png)


if __name__ == "__main__":
    main()
