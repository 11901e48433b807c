#!/usr/bin/env python3
"""The proofs model the code as it is: every line a script quotes after
'#> ' must stand in the code of the source it names, its comments left
out, so a change to a modelled line fails until its proof is done again,
even where the old text is kept in a comment.  (proof_steps.py and
proof_free.py check that the code computes what the scripts define.)

usage: proof_code.py SOURCE SCRIPT...
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from proof_model import strip_comments  # noqa: E402


def main():
    source, scripts = sys.argv[1], sys.argv[2:]
    with open(source) as f:
        code = [line.strip() for line in strip_comments(f.read()).splitlines()]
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
