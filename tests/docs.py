"""The docs' tables of what the programs print hold exactly the lines
e2e.py's table has the programs print (e2e.printed), no more and no
fewer; and every link in a Markdown file resolves, file and anchor.

usage: docs.py --source DIR		the source's README.md, docs/*.md,
					packaging/README-windows.txt, man/*.1.in
       docs.py [--doc DIR]... [--md FILE]... [--txt FILE]... [--man FILE]...
					as shipped (a page may be gzipped); a
					package's doc folder DIR: its README.md,
					and the links of every .md under it

- Markdown (README.md): the table under "### What they print", its first
  column; *R*, *R1*, *R2* and *reason* stand for what the programs fill in.
- Text (README.txt): the lines under "What they print", indented by two
  (their meanings by eight); R, R1, R2 and reason stand in the same way.
- A man page NAME.1: the .B and .BI lines of DIAGNOSTICS, edition NAME's
  lines on standard error; the italic parts stand in.  And every line it
  shows between .nf and .fi, but a command ("$ ..."), is one edition NAME
  prints, with anything in place of its roots and reasons.
Both tables hold every edition's lines.
"""
import glob
import gzip
import os
import re
import sys

import e2e

SLOT = "%s"  # where a root or a reason goes, as e2e.printed gives it


def all_lines():
    lines = set()
    for p in e2e.EDITIONS:
        out, err = e2e.printed(p)
        lines.update(out, err)
    return lines


def read(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as f:
        return f.read()


def md_table(text):
    """the first column of the table under ### What they print"""
    lines = text.split("\n")
    if "### What they print" not in lines:
        return None
    rows = []
    for line in lines[lines.index("### What they print"):]:
        if line.startswith("|"):
            rows.append(line.split("|")[1].strip())
        elif rows:
            break
    cells = rows[2:]  # the header and its rule
    return [re.sub(r"`([^`]*)`|\*([^*]+)\*", lambda m: SLOT if m.group(2) else m.group(1), c) for c in cells]


def txt_table(text):
    """the lines indented by two under What they print"""
    lines = text.replace("\r\n", "\n").split("\n")
    if "What they print" not in lines:
        return None
    got = []
    for line in lines[lines.index("What they print"):]:
        if line.startswith("  ") and line[2:8].strip():
            got.append(line[2:])
        elif got and not line.strip():
            break
    return [re.sub(r": reason$", ": " + SLOT, re.sub(r"=(R|R1|R2)(?=:|$)", "=" + SLOT, s)) for s in got]


def man_diagnostics(text):
    """the .B and .BI lines after .TP in DIAGNOSTICS"""
    lines = text.split("\n")
    if ".SH DIAGNOSTICS" not in lines:
        return None
    got = []
    body = lines[lines.index(".SH DIAGNOSTICS") + 1:]
    for prev, line in zip(body, body[1:]):
        if line.startswith(".SH"):
            break
        if prev != ".TP" or not re.match(r"\.BI? ", line):
            continue
        macro, rest = line.split(" ", 1)
        rest = rest.replace("\\-", "-").replace("\\ ", "\0")
        args = [a or b for a, b in re.findall(r'"([^"]*)"|(\S+)', rest)]
        if macro == ".B":
            got.append(" ".join(args))
        else:
            got.append("".join(a if i % 2 == 0 else SLOT for i, a in enumerate(args)))
    return [g.replace("\0", " ") for g in got]


def man_shown(text):
    """the lines between .nf and .fi but the commands, as printed"""
    got, shown = [], False
    for line in text.split("\n"):
        if line in (".nf", ".fi"):
            shown = line == ".nf"
        elif shown and not line.startswith("$ "):
            got.append(re.sub(r"\\f[IB](.*?)\\f[PR]", SLOT, line).replace("\\-", "-"))
    return got


def unprinted(shown, printed):
    """the lines shown that no line printed, its slots anything, matches"""
    forms = [re.compile("^" + re.escape(p).replace(re.escape(SLOT), ".+") + "$") for p in printed]
    return [s for s in shown if not any(f.match(s.replace(SLOT, "R")) for f in forms)]


def slug(title):
    """a heading's anchor, as GitHub makes it"""
    return re.sub(r"[^\w\- ]", "", title.strip().lower()).replace(" ", "-")


def anchors(path):
    return {slug(m) for m in re.findall(r"^#+ (.*)$", read(path), re.M)}


def dead_links(path):
    """the links of a Markdown file that do not resolve"""
    dead = []
    here = os.path.dirname(path)
    for target in re.findall(r"\]\(([^)\s]+)\)", read(path)):
        if re.match(r"[a-z]+:", target):
            continue  # another site's
        name, _, anchor = target.partition("#")
        where = os.path.normpath(os.path.join(here, name)) if name else path
        if not os.path.exists(where):
            dead.append(target)
        elif anchor and where.endswith(".md") and anchor not in anchors(where):
            dead.append(target)
    return dead


def compare(path, got, want):
    """why got, the lines a doc's table holds, is not want; or None"""
    if got is None:
        return "%s: no table of what the programs print" % path
    missing, extra = sorted(want - set(got)), sorted(set(got) - want)
    twice = sorted({g for g in got if got.count(g) > 1})
    if not (missing or extra or twice):
        return None
    return "%s: printed but not in its table %r; in its table but not printed %r; twice %r" % (
        path, missing, extra, twice)


def check(md, txt, man, links):
    """the failures, one a line"""
    want = all_lines()
    names = {e.name: p for p, e in e2e.EDITIONS.items()}
    fails = [compare(f, md_table(read(f)), want) for f in md]
    fails += [compare(f, txt_table(read(f)), want) for f in txt]
    for f in man:
        name = os.path.basename(f).split(".")[0]
        if name not in names:
            fails.append("%s: the page of no edition (editions: %s)" % (f, " ".join(names)))
            continue
        fails.append(compare(f, man_diagnostics(read(f)), set(e2e.printed(names[name])[1])))
        bad = unprinted(man_shown(read(f)), sum(e2e.printed(names[name]), []))
        if bad:
            fails.append("%s: shows lines %s does not print %r" % (f, name, bad))
    for f in links:
        dead = dead_links(f)
        if dead:
            fails.append("%s: dead links %s" % (f, " ".join(dead)))
    return [f for f in fails if f]


def main():
    argv, files = sys.argv[1:], {"--md": [], "--txt": [], "--man": []}
    links = []
    if argv[:1] == ["--source"]:
        src = argv[1]
        files["--md"] = [os.path.join(src, "README.md")]
        files["--txt"] = [os.path.join(src, "packaging", "README-windows.txt")]
        files["--man"] = sorted(glob.glob(os.path.join(src, "man", "*.1.in")))
        links = files["--md"] + sorted(glob.glob(os.path.join(src, "docs", "*.md")))
    else:
        for option, f in zip(argv[::2], argv[1::2]):
            if option == "--doc":
                files["--md"].append(os.path.join(f, "README.md"))
                links += sorted(glob.glob(os.path.join(f, "**", "*.md"), recursive=True))
            else:
                files[option].append(f)
        links = sorted(set(links + files["--md"]))
    fails = check(files["--md"], files["--txt"], files["--man"], links)
    for f in fails:
        print("FAIL " + f)
    n = sum(map(len, files.values())) + len(links)
    print("docs: %d passed, %d failed" % (n - len(fails), len(fails)))
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
