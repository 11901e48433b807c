#!/usr/bin/env python3
"""The proofs model the code as it is: every line a script quotes after
'#> ' must stand in the source it names, so a change to a modelled line
fails until its proof is done again.

usage: proof_code.py SOURCE SCRIPT...
"""
import sys


def main():
    source, scripts = sys.argv[1], sys.argv[2:]
    with open(source) as f:
        code = [line.strip() for line in f]
    bad = 0
    for script in scripts:
        with open(script) as f:
            quoted = [line[3:].strip() for line in f if line.startswith("#> ")]
        if not quoted:
            print(f"{script}: quotes no line of {source}")
            bad += 1
        for q in quoted:
            if not any(q in line for line in code):
                print(f"{script}: not in {source}: {q}")
                bad += 1
    print(f"proof_code: {len(scripts)} scripts, {bad} failures")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
