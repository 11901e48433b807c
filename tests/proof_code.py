#!/usr/bin/env python3
"""The proofs model the code as it is: every line a script quotes after
'#> ' must stand in the code of the source it names, its comments and
its dead code left out (#if 0, if (0)), so a change to a modelled line
fails until its proof is done again, even where the old text is kept in
a comment or a branch that never runs.  (proof_steps.py and
proof_free.py check that the code computes what the scripts define.)

usage: proof_code.py SOURCE SCRIPT...
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from proof_model import strip_comments  # noqa: E402


def live(lines):
    """the lines that can run: none inside #if 0 (or #if false) up to its
    #else or #endif, and no statement behind if (0) or if (false); every
    branch of any other #if counts as live"""
    out, dead = [], []  # for each open #if: its branch is one that never compiles
    for line in lines:
        if re.match(r"#\s*if", line):
            dead.append(bool(re.match(r"#\s*if\s+(0|false)\b", line)))
            continue
        if re.match(r"#\s*(else|elif)", line) and dead:
            dead[-1] = False  # after #if 0 what follows can compile; after any other #if, both can
            continue
        if re.match(r"#\s*endif", line) and dead:
            dead.pop()
            continue
        if any(dead) or re.match(r"(else\s+)?if\s*\(\s*(0|false)\s*\)", line):
            continue
        out.append(line)
    return out


def main():
    source, scripts = sys.argv[1], sys.argv[2:]
    with open(source) as f:
        code = live([line.strip() for line in strip_comments(f.read()).splitlines()])
    bad = 0
    for script in scripts:
        with open(script) as f:
            quoted = [line[3:].strip() for line in f if line.startswith("#> ")]
        if not quoted:
            print(f"{script}: quotes no line of {source}")
            bad += 1
        for q in quoted:
            if not any(q in line for line in code):
                print(f"{script}: not in the code of {source}: {q}")
                bad += 1
    print(f"proof_code: {len(scripts)} scripts, {bad} failures")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
