"""End-to-end table: run the built programs on real standard input and
compare the whole standard output, standard error and exit status.

usage: e2e.py [--runner CMD | --emulator CMD] [--libc glibc|musl|mingw] PROGRAM...

The programs, one of each edition (EDITIONS), are known by their names
(rootspace, or rootspace.exe).

--runner runs the programs through CMD, for example wine for the
Windows programs, whose lines end in CRLF.  --emulator runs them through
CMD too, for example qemu-user for a cross build, and wants the same
bytes as a native run.  --libc names the C library the programs were
built with, for the rows that are its business: glibc by default, mingw
with --runner.

Each row names the editions it is for by their letters in EDITIONS, the
input, and what follows the prompts on standard output, with nothing on
standard error and status 0; or REFUSED (or UTF16): no more than the
prompts, the edition's refusal, status 1.  In a row for more than one
edition, each reads the commas as its own separator.
FAILING holds the runs where standard input or output fails.

This table holds the one copy of every line the programs print
(printed()), which the other tests and tests/docs.py import.
"""
import collections
import fcntl
import os
import pty
import resource
import select
import shlex
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

ASK = "shemoitanet kv. gant. koeficientebi: a, b, c\n"
COMMAS = "mdzimit gamokofili\nmagaliti: 3,4,7\n"  # separated by commas; example: 3,4,7
UNREAD = "shecdoma: koeficientebi ver wavikitxe"  # error: I could not read the coefficients
NO, ONE, TWO = "D<0 araa amoxsna\n", "D=0 aqvs 1 amonaxseni\n", "aris 2 fesvi:\n"
WRITE = "shecdoma: pasuxi ver davwere: %s\n"
READ = UNREAD + ": %s\n"

Edition = collections.namedtuple("Edition", "name sep lines example quiet")
# The editions, by the letter the rows name each with: the program, what
# its input puts between the numbers, the prompt's lines after ASK, the
# example its refusal gives, and whether it is quiet (a discriminant
# below core.h's quiet_tolerance counts as zero, and no case line).
EDITIONS = {
    "S": Edition("rootspace", " ", "", "3 4 7", False),
    "C": Edition("rootcomma", ",", COMMAS, "3,4,7", False),
    "Q": Edition("rootquiet", ",", COMMAS, "3,4,7", True),
}
PROMPT = {p: ASK + e.lines for p, e in EDITIONS.items()}
REFUSED = {p: UNREAD + " (magaliti: %s)\n" % e.example for p, e in EDITIONS.items()}
UTF16 = dict.fromkeys(EDITIONS, UNREAD + ": teqsti UTF-16-shia (sheinaxet UTF-8-shi)\n")
# MinGW's C library reads no decimal exponent beyond 19999 right; what
# it makes of such a number is its business, so this row is native only.
HUGE_EXPONENT = "1,-3,0." + "0" * 10**6 + "2e1000000\n"


def one(x):
    return "x1=x2=%s\n" % x


def two(x1, x2):
    return "x1=%s:\n x2=%s\n" % (x1, x2)


def printed(p):
    """Every line edition p prints, without its newline, %s where a root
    or the C library's reason goes: (standard output's, standard error's)."""
    out = PROMPT[p] + ("" if EDITIONS[p].quiet else NO + ONE + TWO) + one("%s") + two("%s", "%s")
    return out.splitlines(), (REFUSED[p] + UTF16[p] + READ + WRITE).splitlines()


ROWS = [
    # the announcing editions
    ("SC", "1,-3,2\n", TWO + two(1, 2)),
    ("SC", "1,2,1\n", ONE + one(-1)),
    ("SC", "1,2,4\n", NO),
    ("SC", "3,4,7\n", NO),
    ("SC", "1,0,0\n", ONE + one("-0")),
    ("SC", "-1,3,-2\n", TWO + two(2, 1)),
    ("SC", "1e-4,3e-4,2e-4\n", TWO + two(-2, -1)),
    ("SC", "1,0,-2.5e-7\n", TWO + two(-0.0005, 0.0005)),
    ("SC", "0,2,1\n", TWO + two("-inf", -0.5)),
    ("SC", "0,-2,1\n", TWO + two(0.5, "inf")),
    ("SC", "0,0,1\n", ONE + one("nan")),
    ("SC", "0,0,0\n", ONE + one("nan")),
    ("SC", "0,2,0\n", TWO + two("-inf", 0)),
    ("SC", "-0,2,1\n", TWO + two("inf", -0.5)),
    ("SC", "1,3,0\n", TWO + two(-3, 0)),
    ("SC", "-1,3,0\n", TWO + two(3, "-0")),
    # no cancellation, no spurious overflow or underflow
    ("SC", "1,1e8,1\n", TWO + two("-1e+08", "-1e-08")),
    ("SC", "1,-1e8,1\n", TWO + two("1e-08", "1e+08")),
    ("SC", "1,1e200,1\n", TWO + two("-1e+200", "-1e-200")),
    ("SC", "1e200,3e200,2e200\n", TWO + two(-2, -1)),
    ("SC", "1e200,1e200,1e200\n", NO),
    ("SC", "1e-200,1e-200,1e-200\n", NO),
    ("SC", "1e-200,3e-200,2e-200\n", TWO + two(-2, -1)),
    ("SC", "1e-200,2e-200,1e-200\n", ONE + one(-1)),
    ("SC", "1e-300,1,1e-300\n", TWO + two("-1e+300", "-1e-300")),
    ("SC", "1e-300,1e300,1\n", TWO + two("-inf", "-1e-300")),
    ("SC", "1e308,1e308,-1e308\n", TWO + two(-1.61803, 0.618034)),
    ("SC", "4.9e-324,4.9e-324,-4.9e-324\n", TWO + two(-1.61803, 0.618034)),
    ("SC", "1e-320,1,-1e300\n", TWO + two("-inf", "1e+300")),
    # d = 0 at the top of the range; c alone at an end of it; b = -0
    ("SC", "1e308,0,0\n", ONE + one("-0")),
    ("SC", "4.5e307,0,0\n", ONE + one("-0")),
    ("SC", "-1.7976931348623157e308,-0,0\n", ONE + one("-0")),
    ("SC", "1,1,-1e308\n", TWO + two("-1e+154", "1e+154")),
    ("SC", "1,-0,-1\n", TWO + two(-1, 1)),
    # near a double root, the roots of the equation as typed
    ("SC", "1,-1304.6210146682886,425508.99797852867\n", TWO + two(652.311, 652.311)),
    # the nearest doubles, where q/a and c/q alone are over 3 ulps off or the
    # root is a hair from halfway between two six-digit values
    ("SC", "8.000000015030244,0.00060418829641673,-2.0000001181155658\n", TWO + two(-0.500038, 0.499962)),
    ("SC", "135.46283831557753,1.8431797721997036,-122.47196438752175\n", TWO + two(-0.957669, 0.944063)),
    ("SC", "6.759346785659461e-13,0.0015622683679654304,-0.21522200887006823\n",
     TWO + two("-2.31127e+09", 137.762)),
    ("Q", "-2.5984796331274445e+17,341.10741513490757,2.5436738109397396e-26\n",
     two("1.31272e-15", "-7.45711e-29")),
    # c one or two units of 2^-1074, the largest term of the equation at the
    # midpoints near the subnormal root; a root 1.8e-17 of an ulp from halfway
    ("SC", "3.269984763141685e+296,2.842170943040401e-14,-5e-324\n", TWO + two("-1.73834e-310", "8.69169e-311")),
    ("SC", "3.175636586343473e+297,5.13033024871933e-11,-5e-324\n", TWO + two("-1.61554e-308", "9.63023e-314")),
    ("SC", "-4.9742496348530633e+297,-2.755829450898717e-11,1e-323\n", TWO + two("3.58537e-313", "-5.54055e-309")),
    ("SC", "-3.600506512338249,86662853.82667999,0.05410894940950666\n", TWO + two("2.40696e+07", "-6.24362e-10")),
    # one root at the ends of the range; a subnormal root of its own precision
    ("SC", "1.1125369292536007e-308,2,8.98846567431158e307\n", ONE + one("-8.98847e+307")),
    ("SC", "1.6770160488080563e+308,-5.720251432002816,4.877901506754662e-308\n", ONE + one("1.70549e-308")),
    ("SC", "1,0.0023024310963635133,8.4e-323\n", TWO + two(-0.00230243, "-3.64769e-320")),
    ("Q", "-1.299713534480324e+112,1.8168679432760502e-205,0\n", one("6.98949e-318")),
    # the case follows d rounded: close real roots, a complex pair
    ("SC", "1,-2.00000001,1.00000001\n", ONE + one(1)),
    ("SC", "1,-2.000000026872849,1.000000026872849\n", ONE + one(1)),
    # coefficients that are not finite: the textbook formula
    ("SC", "inf,1,1\n", NO),
    ("SC", "1,inf,1\n", TWO + two("-inf", "nan")),
    ("SC", "1,1e400,1\n", TWO + two("-inf", "nan")),
    ("SC", "nan,1,1\n", TWO + two("nan", "nan")),
    ("SC", "-nan,1,1\n", TWO + two("nan", "nan")),
    ("SC", "0,0,-1\n", ONE + one("nan")),
    # how the two formats read
    ("S", "1\n-3\n2\n", TWO + two(1, 2)),
    ("S", "  1\t-3   2 and then some", TWO + two(1, 2)),
    ("C", "3, 4, 7\n", NO),
    ("C", "1,-3,2,9,9\n", TWO + two(1, 2)),
    ("C", "0x1p-1,-0x3p-1,1\n", TWO + two(1, 2)),
    ("SC", "+1,.5e1,-0x1.8P+1\n", TWO + two(-5.54138, 0.541381)),
    ("C", "1,5,-3,2\n", TWO + two(-5.54138, 0.541381)),
    # refused: fewer than three numbers read
    ("S", "1,2,1\n", REFUSED),
    ("CQ", "3 ,4,7\n", REFUSED),
    ("CQ", "1,-3 ,2\n", REFUSED),
    ("CQ", "1 -3 2\n", REFUSED),
    ("SCQ", "", REFUSED),
    ("SCQ", "\n", REFUSED),
    ("SCQ", "1,2\n", REFUSED),
    ("SCQ", "x\n", REFUSED),
    ("SCQ", "1,\x002,3\n", REFUSED),
    ("SCQ", "1e400,x\n", REFUSED),  # errno says ERANGE, and nothing failed
    # a megabyte of digits, bytes that are not text
    ("SC", "0" * 10**6 + "1,-3,2\n", TWO + two(1, 2)),
    ("SC", HUGE_EXPONENT, TWO + two(0.0682179, 2.93178)),
    ("SC", "1,-3,2\x00\xff\xfe\x80\n", TWO + two(1, 2)),
    # a byte order mark first: UTF-8's passed over, UTF-16's named; a part of
    # one, or one anywhere else, cannot begin a number
    ("SC", "\xef\xbb\xbf1,-3,2\n", TWO + two(1, 2)),
    ("Q", "\xef\xbb\xbf1,-3,2\n", two(1, 2)),
    ("SC", "\xef\xbb\xbf\r\n1,2,1\r\n", ONE + one(-1)),
    ("S", "\xef\xbb\xbf1e-4\n3e-4\n2e-4\n", TWO + two(-2, -1)),
    ("SCQ", "\xef\xbb\xbf", REFUSED),
    ("SCQ", "\xef\xbb\xbf\xef\xbb\xbf1,-3,2\n", REFUSED),
    ("SCQ", "\xef\xbb\xbf\xff1,-3,2\n", REFUSED),
    ("SCQ", " \xef\xbb\xbf1,-3,2\n", REFUSED),
    ("SCQ", "\xef\xbb11,-3,2\n", REFUSED),
    ("SCQ", "\xef11,-3,2\n", REFUSED),
    ("SCQ", "\xbb\xbf1,-3,2\n", REFUSED),
    ("SCQ", "\xff11,-3,2\n", REFUSED),
    ("SCQ", "\xfe11,-3,2\n", REFUSED),
    ("SCQ", "\xfe\xfe1,-3,2\n", REFUSED),
    ("SCQ", "\xff\xff1,-3,2\n", REFUSED),
    ("SCQ", "\xff\xfe" + "1,-3,2\r\n".encode("utf-16-le").decode("latin-1"), UTF16),
    ("SCQ", "\xfe\xff" + "1,-3,2\n".encode("utf-16-be").decode("latin-1"), UTF16),
    ("SCQ", "\xff\xfe", UTF16),
    ("SCQ", "\xef\xbb\xbf\xbf1,-3,2\n", REFUSED),  # a mark and one byte of another
    ("SCQ", "1\xa0-3\xa02\n", REFUSED),
    # the quiet edition
    ("Q", "1,2,4\n", ""),
    ("Q", "3,4,7\n", ""),
    ("Q", "1,-3,2\n", two(1, 2)),
    ("Q", "-1,3,-2\n", two(2, 1)),
    ("Q", "1,2,1\n", one(-1)),
    ("Q", "1e-4,3e-4,2e-4\n", one(-1.5)),
    ("Q", "1,0,-2.5e-7\n", two(-0.0005, 0.0005)),
    ("Q", "1,0,-2.4999999999999996e-7\n", one("-0")),
    ("Q", "1,0,1e-7\n", ""),
    ("Q", "0,1e-4,1\n", one("-inf")),
    ("Q", "1,5,-3,2\n", two(-5.54138, 0.541381)),
    ("Q", "1,0,0\n", one("-0")),
    ("Q", "0,0,1\n", one("nan")),
    ("Q", "0,2,1\n", two("-inf", -0.5)),
    ("Q", "1,1e8,1\n", two("-1e+08", "-1e-08")),
    ("Q", "1e-200,3e-200,2e-200\n", one(-1.5)),
    ("Q", "1e200,3e200,2e200\n", two(-2, -1)),
    ("Q", "1e200,1e200,1e200\n", ""),
    ("Q", "1e-3,0,-2.5e-4\n", two(-0.5, 0.5)),
    ("Q", "1,inf,1\n", two("-inf", "nan")),
    ("Q", "1,1,-nan\n", two("nan", "nan")),
    ("Q", "1e308,0,0\n", one("-0")),
    ("Q", "1,-1304.6210146682886,425508.99797852867\n", one(652.311)),
]

# Where a number ends and what is read of nan(...) are the C library's
# business, rows for each library (--libc): glibc and MinGW's end 1e
# before the e and nan(123) before the bracket, so nothing after the
# third number is read; musl refuses 1e and reads nan(123) whole.
LIBC_ROWS = {
    "glibc": [
        ("SC", "1e,1,1\n", NO),
        ("SC", "1,1,nan(123)\n", TWO + two("nan", "nan")),
        ("SCQ", "nan(123),1,1\n", REFUSED),
    ],
    "musl": [
        ("SCQ", "1e,1,1\n", REFUSED),
        ("SC", "1,1,nan(123)\n", TWO + two("nan", "nan")),
        ("SC", "nan(123),1,1\n", TWO + two("nan", "nan")),
        ("Q", "nan(123),1,1\n", two("nan", "nan")),
    ],
}
LIBC_ROWS["mingw"] = LIBC_ROWS["glibc"]

# An input and its answer.
TYPED = {p: "1,-3,2\n".replace(",", e.sep) for p, e in EDITIONS.items()}
ANSWER = {p: ("" if e.quiet else TWO) + two(1, 2) for p, e in EDITIONS.items()}
# A number that glibc's scanf wants more memory for than MEMORY (it
# keeps the digits); without the limit it is read.  musl's needs none.
MEMORY, LONG = 20 << 20, "1" + "0" * (32 << 20) + ",2,3\n"

# Standard output or input that fails: the programs, how, the input, how
# much of the answer standard output keeps after the prompts (None: not
# even the prompts), and standard error; the status is 1.  how is a shell
# redirection or a set-up of failing(); " -o0" after it, output
# unbuffered (stdbuf -o0).  A dict in place of standard error holds it
# for each library, or for a library that reads the input what each
# program answers after the prompts, with status 0.
FAILING = [
    ("S", ">/dev/full", "1 -3 2\n", None, WRITE % "No space left on device"),
    ("S", ">/dev/full -o0", "1 -3 2\n", None, WRITE % "No space left on device"),
    ("Q", ">/dev/full", "1,2,4\n", None, WRITE % "No space left on device"),
    ("C", ">&-", "1,-3,2\n", None, WRITE % "Bad file descriptor"),
    # after the prompts: the reader gone, a file that may grow no more
    ("SCQ", "reader leaves", TYPED["C"], 0, WRITE % "Broken pipe"),
    ("SCQ", "reader leaves -o0", TYPED["C"], 0, WRITE % "Broken pipe"),
    ("SC", "reader leaves -o0", "1,2,4\n", 0, WRITE % "Broken pipe"),
    ("SCQ", "file limit", TYPED["C"], 1, WRITE % "File too large"),
    ("SCQ", "file limit -o0", TYPED["C"], 1, WRITE % "File too large"),
    # the first failure is the one named: not the pipe's end, nor a
    # number out of range, whose ERANGE strtod leaves in errno
    ("SCQ", "full, then gone", TYPED["C"], None, WRITE % "Resource temporarily unavailable"),
    ("SCQ", ">/dev/full", "1e400,1,1\n", None, WRITE % "No space left on device"),
    # reading fails, at once or after numbers read: the reason, not the example
    ("SCQ", "<&-", None, 0, READ % "Bad file descriptor"),
    ("SCQ", "</", None, 0, READ % "Is a directory"),
    ("S", ">/dev/full <&-", None, None, READ % "Bad file descriptor"),
    ("SCQ", "memory limit", LONG, 0, {"glibc": READ % "Cannot allocate memory",
                                      "mingw": READ % "Cannot allocate memory",
                                      "musl": {p: "" if e.quiet else NO for p, e in EDITIONS.items()}}),  # inf, 2, 3
    ("SCQ", "hung-up terminal", "1,2,\n", 0, READ % "Input/output error"),
]
# The text of a system error is the C library's too, and so is the error
# itself under Wine: msvcrt gives EINVAL for a read from a closed
# standard input or a folder, a write to a closed pipe, one past a
# file-size limit, or one to a full pipe that does not block.
REASONS = {
    "glibc": {},
    "musl": {READ % "Input/output error": READ % "I/O error"},
    "mingw": {
        READ % "Bad file descriptor": READ % "Invalid argument",
        READ % "Is a directory": READ % "Invalid argument",
        WRITE % "Broken pipe": WRITE % "Invalid argument",
        WRITE % "File too large": WRITE % "Invalid argument",
        WRITE % "Resource temporarily unavailable": WRITE % "Invalid argument",
    },
}

RUNNER = []  # the command the programs run through
WINE = []  # not empty when that is Wine
# No run takes a second; one that hangs fails after this many.
SECONDS = 30


def plain(s):
    """The text with CRLF as LF."""
    return s.replace("\r\n", "\n")


def same(got, want):
    """Under Wine, the newlines may differ; every other byte and the
    status may not."""
    if WINE:
        got, want = [tuple(plain(x) if isinstance(x, str) else x for x in t) for t in (got, want)]
    return got == want


def run(prog, data, args=()):
    return execute([*RUNNER, prog, *args], data, retry=bool(WINE))


def execute(cmd, data, stdout=subprocess.PIPE, retry=False):
    """(stdout, stderr, status) of cmd fed data (None: no standard input)."""
    return again(lambda: once(cmd, data, stdout), retry)


def again(attempt, retry):
    """attempt(), and with retry, again what ended with status 1 and said
    nothing at all, or with a status the programs never give (they exit
    0 or 1, prompt first, and every failure has its line): Wine, loaded
    by many runs at once, now and then fails to start a program that way,
    or stops on an internal error as one ends (status 127)."""
    for _ in range(3 if retry else 1):
        got = attempt()
        if got != ("", "", 1) and got[2] in (0, 1, None):
            break
    return got


def once(cmd, data, stdout=subprocess.PIPE, limit=None):
    """execute() once, limit() run in the child before cmd starts"""
    try:
        p = subprocess.run(cmd, input=data.encode("latin-1") if data is not None else None,
                           stdin=subprocess.DEVNULL if data is None else None,
                           stdout=stdout, stderr=subprocess.PIPE, preexec_fn=limit,
                           timeout=SECONDS)
    except subprocess.TimeoutExpired:
        return "", "no answer in %d s" % SECONDS, None
    return (p.stdout.decode("latin-1") if p.stdout is not None else "",
            p.stderr.decode("latin-1"), p.returncode)


def read(fd, n, secs):
    """Up to n bytes from fd, fewer at end of file or after secs seconds."""
    got = b""
    end = time.monotonic() + secs
    while len(got) < n:
        left = end - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            break
        b = os.read(fd, n - len(got))
        if not b:
            break
        got += b
    return got


def written(s):
    """s as the programs write it: through a runner (Wine), with CRLF"""
    return s.replace("\n", "\r\n") if WINE else s


def sigpipe_ignored():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


def rlimit(what, n, ignored=None):
    """for limit=: the resource limit what set to n, the signal ignored"""
    def limit():
        if ignored:
            signal.signal(ignored, signal.SIG_IGN)
        resource.setrlimit(what, (n, n))
    return limit


def reader_leaves(cmd, data, n):
    """The reader of standard output takes n bytes, the prompts, and leaves
    before the input comes; with SIGPIPE ignored the writes fail."""
    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, preexec_fn=sigpipe_ignored)
    out = read(p.stdout.fileno(), n, 10)
    p.stdout.close()
    try:
        p.stdin.write(data.encode("latin-1"))
        p.stdin.close()
    except BrokenPipeError:
        pass
    err = p.stderr.read()
    p.stderr.close()
    return out.decode("latin-1"), err.decode("latin-1"), p.wait()


def hangs_up(cmd, data):
    """Standard input a terminal that hangs up once the program has taken
    data from it: reading on fails (EIO)."""
    master, slave = pty.openpty()
    try:
        os.write(master, data.encode("latin-1"))
        waiting(slave, lambda n: n == len(data))  # typed before the program starts
        p = subprocess.Popen(cmd, stdin=slave, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        waiting(slave, lambda n: n == 0)
        reading(p.pid)
    finally:
        os.close(master)
        os.close(slave)
    out, err = p.communicate()
    return out.decode("latin-1"), err.decode("latin-1"), p.returncode


def reading(pid, secs=10):
    """Wait until pid waits in read or readv on its standard input: a
    terminal whose other side closes then fails that read (EIO), where a
    read begun after the hang-up had finished would see end of input."""
    end = time.monotonic() + secs
    while os.uname().machine == "x86_64" and time.monotonic() < end:
        try:
            with open("/proc/%d/syscall" % pid) as f:
                call = f.read().split()
        except OSError:
            return  # no such file here: as good as it gets
        if call[:2] in (["0", "0x0"], ["19", "0x0"]):  # x86-64 read, readv
            return
        time.sleep(0.001)


def waiting(tty, done, secs=10):
    """Wait until done(the count of bytes the terminal or pipe holds for
    reading)."""
    end = time.monotonic() + secs
    while not done(struct.unpack("i", fcntl.ioctl(tty, termios.TIOCINQ, b"\0" * 4))[0]):
        if time.monotonic() > end:
            break
        time.sleep(0.001)


def full_then_gone(cmd, data, sep):
    """Standard output a pipe that is full and does not block while the
    prompts are written (EAGAIN), and whose reader leaves before the
    answer (EPIPE, SIGPIPE ignored); the last number typed once the
    program has read the others, after the prompts."""
    r, w = os.pipe()
    fcntl.fcntl(w, fcntl.F_SETFL, fcntl.fcntl(w, fcntl.F_GETFL) | os.O_NONBLOCK)
    for n in (4096, 1):
        try:
            while True:
                os.write(w, b"x" * n)
        except BlockingIOError:
            pass
    cut = data.rfind(sep) + 1
    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=w, stderr=subprocess.PIPE,
                         preexec_fn=sigpipe_ignored)
    os.close(w)
    p.stdin.write(data[:cut].encode("latin-1"))
    p.stdin.flush()
    waiting(p.stdin, lambda n: n == 0)  # FIONREAD: the pipe emptied by the program
    os.close(r)
    p.stdin.write(data[cut:].encode("latin-1"))
    p.stdin.close()
    err = p.stderr.read()
    p.stderr.close()
    return "", err.decode("latin-1"), p.wait()


def file_limit(cmd, data, n):
    """Standard output a file that may grow to n bytes, SIGXFSZ ignored:
    the write past it fails."""
    with tempfile.TemporaryFile() as f:
        _, err, status = once(cmd, data, f, rlimit(resource.RLIMIT_FSIZE, n, signal.SIGXFSZ))
        f.seek(0)
        return f.read().decode("latin-1"), err, status


def memory_limit(cmd, p, data):
    """Run under an address-space limit of MEMORY, where the program
    answers TYPED under it (a sanitizer's shadow memory or Wine want
    more); else why not."""
    limit = rlimit(resource.RLIMIT_AS, MEMORY)
    why = "does not answer %r under a %d MiB address-space limit" % (TYPED[p], MEMORY >> 20)
    try:
        if not same(once(cmd, TYPED[p], limit=limit), (PROMPT[p] + ANSWER[p], "", 0)):
            return why
        return once(cmd, data, limit=limit)
    except (OSError, subprocess.SubprocessError):
        return why


def failing(prog, p, how, data):
    """(stdout, stderr, status) of prog set up as how says, fed data; or
    why that cannot be set up here."""
    cmd = [*RUNNER, prog]
    if how.endswith(" -o0"):
        if WINE:
            return "stdbuf does not reach the Windows C runtime"
        if RUNNER:
            return "stdbuf's library is the host's, not the emulated program's"
        how, cmd = how[:-4], ["stdbuf", "-o0", *cmd]
    if how == "reader leaves":
        return again(lambda: reader_leaves(cmd, data, len(written(PROMPT[p]))), bool(WINE))
    if how == "file limit":
        return again(lambda: file_limit(cmd, data, len(written(PROMPT[p])) + 1), bool(WINE))
    if how == "memory limit":
        return memory_limit(cmd, p, data)
    if how == "full, then gone":
        return again(lambda: full_then_gone(cmd, data, EDITIONS[p].sep), bool(WINE))
    if how == "hung-up terminal":
        if RUNNER:  # qemu-user turns the read's EIO into 0 as well
            return "under %s it reads as end of input" % ("Wine" if WINE else "the emulator")
        return hangs_up(cmd, data)
    return execute(["sh", "-c", 'exec "$@" ' + how, "sh", *cmd], data, retry=bool(WINE))


def text(p, progs, data):
    """data for p in a row for progs: in a row for more than one edition,
    each reads the commas as its own separator"""
    if data is None or len(progs) == 1:
        return data
    return data.replace(",", EDITIONS[p].sep)


def programs(paths):
    """{letter: path} of the programs named, one of each edition; or why
    not"""
    names = {e.name: p for p, e in EDITIONS.items()}
    prog = {}
    for path in paths:
        name = os.path.basename(path)
        name = name[:-4] if name.endswith(".exe") else name
        if name not in names or names[name] in prog:
            return "%s: not an edition, or its second program (editions: %s)" % (path, " ".join(names))
        prog[names[name]] = path
    missing = [e.name for p, e in EDITIONS.items() if p not in prog]
    return "no program of %s" % " ".join(missing) if missing else prog


def main():
    argv = sys.argv[1:]
    if argv[:1] == ["--runner"]:
        WINE.append(True)
    if argv[:1] in (["--runner"], ["--emulator"]):
        RUNNER.extend(shlex.split(argv[1]))
        argv = argv[2:]
    libc = "mingw" if WINE else "glibc"
    if argv[:1] == ["--libc"]:
        libc = argv[1]
        argv = argv[2:]
    prog = programs(argv)
    if isinstance(prog, str):
        print("FAIL %s" % prog)
        return 1
    cases = []
    for row in ROWS + LIBC_ROWS[libc]:
        progs, data, out = row
        if WINE and data == HUGE_EXPONENT:
            continue
        for p in progs:
            want = (PROMPT[p], out[p], 1) if isinstance(out, dict) else (PROMPT[p] + out, "", 0)
            cases.append((p, text(p, progs, data), (), *want))
    # arguments of any kind change nothing
    for args in (["--help"], ["--version"], ["-h"], ["-x", "1", "2", "3"], ["", "--", "*"]):
        for p in EDITIONS:
            cases.append((p, TYPED[p], args, PROMPT[p] + ANSWER[p], "", 0))

    failed = 0
    for p, data, args, want_out, want_err, want_status in cases:
        got = run(prog[p], data, args)
        if not same(got, (want_out, want_err, want_status)):
            failed += 1
            print("FAIL %s %r %r\n  want %r\n  got  %r" % (
                p, args, data, (want_out, want_err, want_status), got))

    n = len(cases)
    for progs, how, data, kept, why in FAILING:
        for p in progs:
            got = failing(prog[p], p, how, text(p, progs, data))
            if isinstance(got, str):
                print("skip %s %s: %s" % (p, how, got))
                continue
            n += 1
            err = why[libc] if isinstance(why, dict) else why
            if isinstance(err, dict):
                want = (PROMPT[p] + err[p], "", 0)
            else:
                err = REASONS[libc].get(err, err)
                want = (PROMPT[p] + ANSWER[p][:kept] if kept is not None else "", err, 1)
            if not same(got, want):
                failed += 1
                print("FAIL %s %s %.40r\n  want %r\n  got  %r" % (p, how, data, want, got))

    print("e2e: %d passed, %d failed" % (n - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
