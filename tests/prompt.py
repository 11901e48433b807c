"""With standard input on a terminal and standard output a pipe, as in
`rootspace | tee log`, each program shows its prompt before any input is
given; then it reads the answer typed and answers in full.

usage: prompt.py PROGRAM...	(one of each edition, as for e2e.py)
"""
import os
import pty
import subprocess
import sys

from e2e import ANSWER, PROMPT, TYPED, programs, read


def check(prog, p):
    master, slave = pty.openpty()
    proc = subprocess.Popen([prog], stdin=slave, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(slave)
    out = proc.stdout.fileno()
    try:
        prompt = read(out, len(PROMPT[p]), 5).decode("latin-1")
        if prompt != PROMPT[p]:
            return "before any input: %r" % prompt
        os.write(master, TYPED[p].encode())
        rest = read(out, 1 << 16, 5).decode("latin-1")
        status = proc.wait(5)
        err = proc.stderr.read().decode("latin-1")
        if (rest, err, status) != (ANSWER[p], "", 0):
            return "after %r: %r" % (TYPED[p], (rest, err, status))
        return None
    except subprocess.TimeoutExpired:
        return "still running"
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        proc.stdout.close()
        proc.stderr.close()
        os.close(master)


def main():
    progs = programs(sys.argv[1:])
    if isinstance(progs, str):
        print("FAIL %s" % progs)
        return 1
    failed = 0
    for p, prog in progs.items():
        why = check(prog, p)
        if why:
            failed += 1
            print("FAIL %s %s" % (prog, why))
    print("prompt: %d passed, %d failed" % (len(progs) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
