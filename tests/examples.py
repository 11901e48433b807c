"""The examples of the README and of the man pages, run.

The README's that feed a program, run as POSIX sh runs them (Debian's
sh is dash) and as bash does, must give the same whole answer, and
where the README says that one example "answers as" another does, so
must they.  Such an example is an inline code span that pipes echo or
printf into an edition, or gives an edition a file on standard input.
A man page's ("$ command" in a .nf block, then what it prints) must
print, run by sh, exactly the lines shown.

usage: examples.py SOURCE BUILD	(BUILD: a build folder, whose programs
				the examples run, and its man/ pages)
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


def man_examples(text):
    """(command, the lines it prints) of each "$ " line of a .nf block"""
    found, cmd, lines = [], None, []
    for line in text.split("\n"):
        line = line.replace("\\-", "-")
        if line.startswith("$ "):
            cmd, lines = line[2:], []
        elif line == ".fi" and cmd:
            found.append((cmd, "".join(s + "\n" for s in lines)))
            cmd = None
        elif cmd:
            lines.append(line)
    return found


def run(shell, cmd, path):
    p = subprocess.run([shell, "-c", cmd], capture_output=True, env=dict(os.environ, PATH=path), timeout=30)
    return p.stdout, p.stderr, p.returncode


def main():
    source, build = sys.argv[1:3]
    readme = os.path.join(source, "README.md")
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
    shown = []
    for page in (os.path.join(build, "man", n + ".1") for n in names):
        if os.path.exists(page):
            with open(page, encoding="utf-8") as f:
                found = man_examples(f.read())
            shown += found
            if not found:
                fails.append("%s: no example" % page)
    for cmd, want in shown:
        got = run("sh", cmd, path)
        if got[0].decode() != want:
            fails.append("%s (a man page's example)\n  want %r\n  got  %r" % (cmd, want, got[0].decode()))
    for f in fails:
        print("FAIL " + f)
    n = len(runs) + len(alike) + len(shown)
    print("examples: %d passed, %d failed" % (n - len(fails), len(fails)))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
