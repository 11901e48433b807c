"""The shared libraries each program asks for: the C library alone.

usage: needed.py PROGRAM...
"""
import re
import subprocess
import sys

ALLOWED = {"libc.so.6"}


def main():
    failed = 0
    for prog in sys.argv[1:]:
        out = subprocess.run(["readelf", "-d", prog], capture_output=True, text=True, check=True).stdout
        needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]", out))
        if needed != ALLOWED:
            failed += 1
            print("FAIL %s needs %s" % (prog, " ".join(sorted(needed))))
    print("needed: %d passed, %d failed" % (len(sys.argv) - 1 - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
