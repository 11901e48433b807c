"""The README's examples that feed a program, run as POSIX sh runs them
(Debian's sh is dash) and as bash does: both must give the same whole
answer, and where the README says that one example "answers as" another
does, so must they.

usage: readme_sh.py README BUILD	(BUILD: a build folder, whose
					programs the examples run)

An example is an inline code span that pipes echo or printf into an
edition, or gives an edition a file on standard input.
"""
import os
import re
import subprocess
import sys


def examples(text, names):
    """the README's examples, and the pairs it says answer alike"""
    spans = re.findall(r"`([^`\n]+)`", text)
    prog = r"(%s)" % "|".join(map(re.escape, names))
    feeds = re.compile(r"^((echo|printf) .*\| *%s|%s < \S+)$" % (prog, prog))
    runs = [s for s in dict.fromkeys(spans) if feeds.match(s)]
    alike = re.findall(r"`([^`\n]+)` answers as\s+`([^`\n]+)` does", text)
    return runs, alike


def run(shell, cmd, path):
    p = subprocess.run([shell, "-c", cmd], capture_output=True, env=dict(os.environ, PATH=path), timeout=30)
    return p.stdout, p.stderr, p.returncode


def main():
    readme, build = sys.argv[1:3]
    with open(os.path.join(build, "editions.txt")) as f:
        names = f.read().split()
    with open(readme, encoding="utf-8") as f:
        runs, alike = examples(f.read(), names)
    path = os.pathsep.join([os.path.join(build, n) for n in names] + [os.environ.get("PATH", "")])
    fails = []
    if not runs or not alike:
        fails.append("no examples found: %d runs, %d alike" % (len(runs), len(alike)))
    for cmd in runs:
        sh, bash = run("sh", cmd, path), run("bash", cmd, path)
        if sh != bash:
            fails.append("%s\n  sh   %r\n  bash %r" % (cmd, sh, bash))
    for a, b in alike:
        got, want = run("sh", a, path), run("sh", b, path)
        if got != want:
            fails.append("%s answers not as %s\n  want %r\n  got  %r" % (a, b, want, got))
    for f in fails:
        print("FAIL " + f)
    n = len(runs) + len(alike)
    print("readme_sh: %d passed, %d failed" % (n - len(fails), len(fails)))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
