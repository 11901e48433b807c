"""Pack DIR (a folder in PARENT) into ZIP as the same bytes every time:
names in order, every date SOURCE_DATE_EPOCH's, no owner, a program's mode
755 and a text's 644.

usage: zip.py ZIP PARENT DIR EPOCH
"""
import os
import sys
import time
import zipfile


def main():
    out, parent, top, epoch = sys.argv[1:]
    # dates in a .zip begin in 1980
    when = time.gmtime(max(int(epoch), 315532800))[:6]
    names = sorted(os.path.relpath(os.path.join(d, f), parent)
                   for d, _, files in os.walk(os.path.join(parent, top)) for f in files)
    with zipfile.ZipFile(out, "w") as z:
        for n in names:
            path = os.path.join(parent, n)
            info = zipfile.ZipInfo(n.replace(os.sep, "/"), when)
            info.external_attr = (0o100755 if os.access(path, os.X_OK) else 0o100644) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
    return 0


if __name__ == "__main__":
    sys.exit(main())
