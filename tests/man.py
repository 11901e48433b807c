"""The man pages format without a single warning for each terminal
device man may pick, the C locale's ascii included.

usage: man.py PAGE...
"""
import os
import shutil
import subprocess
import sys


def main():
    if not shutil.which("groff"):
        print("FAIL groff not found (Debian's groff-base)")
        return 1
    env = dict(os.environ, LC_ALL="C")
    failed = 0
    for page in sys.argv[1:]:
        for dev in ("ascii", "latin1", "utf8"):
            p = subprocess.run(["groff", "-man", "-ww", "-z", "-T" + dev, page],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
            if p.returncode or p.stdout or p.stderr:
                failed += 1
                print("FAIL %s -T%s status %d\n%s" % (page, dev, p.returncode, p.stderr.decode("latin-1")))
    print("man: %d failed" % failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
