"""The core's constants that the tests need, read from sqeq/core.h, where
each stands once: a line `constexpr TYPE NAME = VALUE;`, the value a
decimal or hexadecimal number.

usage: core_h.py NAME	(prints the value as Python's repr gives it)
"""
import os
import re
import sys

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sqeq", "core.h")


def constant(name, header=HEADER):
    """the value of NAME in the header, a float or an int"""
    with open(header) as f:
        m = re.search(r"^constexpr\s+(\w+)\s+%s\s*=\s*([^;]+);" % re.escape(name), f.read(), re.M)
    if not m:
        raise LookupError("no constexpr %s in %s" % (name, header))
    kind, value = m.group(1), m.group(2).strip()
    if kind in ("double", "float"):
        return float.fromhex(value) if "0x" in value.lower() else float(value)
    return int(value, 0)


QUIET_TOLERANCE = constant("quiet_tolerance")  # rootquiet's: d below it counts as zero
TOLERANCES = (0.0, QUIET_TOLERANCE)  # the announcing editions' and the quiet one's
BAND = constant("band_bits")  # the ordinary path's coefficients: [2^-BAND, 2^BAND)

if __name__ == "__main__":
    print(repr(constant(sys.argv[1])))
