"""The Gappa scripts' definitions, and a few of sqeq/solve.cpp's function
bodies, as arithmetic that can be run on concrete numbers.

A script's definitions (the lines before its claims in braces) are
  name = expr;        exact
  name rnd= expr;     every operation of expr rounded
with rnd(...) rounding one value, and rnd declared float<P, ne>: round to
nearest, ties to even, P bits, no bound on the exponent.  Values are
Fractions; a name neither defined nor bound is an input, bound by the
caller, who may also bind a defined name to override it.

A C function's body is compiled for integer values (tests/proof_free.py
scales every value to an integer): each operation rounded to p bits, as
binary64 rounds it to 53.
"""
import math
import re
from fractions import Fraction

TOKEN = re.compile(r"""\s*(?:
    (?P<hex>0[xX][0-9a-fA-F]*\.?[0-9a-fA-F]*[pP][-+]?\d+)
  | (?P<bin>\d+b-?\d+)
  | (?P<dec>\d+\.?\d*(?:[eE][-+]?\d+)?)
  | (?P<name>[A-Za-z_]\w*)
  | (?P<op>[-+*/(),])
)""", re.X)


def hex_value(s):
    """a hexadecimal float literal, exactly"""
    m = re.fullmatch(r"0[xX]([0-9a-fA-F]*)\.?([0-9a-fA-F]*)[pP]([-+]?\d+)", s)
    whole, frac, e = m.groups()
    return Fraction(int(whole + frac or "0", 16)) * Fraction(2) ** (int(e) - 4 * len(frac))


def tokens(text):
    out, pos = [], 0
    text = text.strip()
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m or m.end() == pos:
            raise SyntaxError("cannot read %r" % text[pos:])
        kind = m.lastgroup
        s = m.group(kind)
        if kind == "hex":
            out.append(("num", hex_value(s), s))
        elif kind == "bin":
            m2, e = s.split("b")
            out.append(("num", Fraction(int(m2)) * Fraction(2) ** int(e), s))
        elif kind == "dec":
            out.append(("num", Fraction(s), s))
        else:
            out.append((kind, s, s))
        pos = m.end()
    return out


def parse(text):
    """expr as a tree: ('num', value, text), ('var', name), ('neg', x),
    (op, x, y) for + - * /, ('call', name, [args])"""
    toks = tokens(text)
    pos = 0

    def peek():
        return toks[pos][1] if pos < len(toks) else None

    def take(want=None):
        nonlocal pos
        t = toks[pos]
        if want is not None and t[1] != want:
            raise SyntaxError("wanted %r in %r" % (want, text))
        pos += 1
        return t

    def expr():
        x = term()
        while peek() in ("+", "-"):
            x = (take()[1], x, term())
        return x

    def term():
        x = unary()
        while peek() in ("*", "/"):
            x = (take()[1], x, unary())
        return x

    def unary():
        if peek() == "-":
            take()
            return ("neg", unary())
        if peek() == "+":
            take()
            return unary()
        t = take()
        if t[1] == "(":
            x = expr()
            take(")")
            return x
        if t[0] == "num":
            return ("num", t[1], t[2])
        if peek() == "(":
            take()
            args = [expr()]
            while peek() == ",":
                take()
                args.append(expr())
            take(")")
            return ("call", t[1], args)
        return ("var", t[1])

    x = expr()
    if pos != len(toks):
        raise SyntaxError("left over in %r" % text)
    return x


def ilog2(x):
    """floor(log2 |x|) for a rational x != 0"""
    n, d = abs(x.numerator), x.denominator
    e = n.bit_length() - d.bit_length()
    return e if (n << max(0, -e)) >= (d << max(0, e)) else e - 1


def rn(x, p=53):
    """x rounded to p bits, ties to even, with no bound on the exponent"""
    x = Fraction(x)
    n, d = x.numerator, x.denominator
    if n == 0:
        return x
    e = ilog2(x) - (p - 1)
    num, den = (n << -e, d) if e < 0 else (n, d << e)
    q, r = divmod(num, den)     # floor, also for n < 0
    if 2 * r > den or (2 * r == den and q & 1):
        q += 1
    return Fraction(q << e) if e >= 0 else Fraction(q, 1 << -e)


def rn_sqrt(x, p=53):
    """sqrt(x) rounded as rn rounds, for a rational x >= 0"""
    if x == 0:
        return Fraction(0)
    e = ilog2(x) // 2 - (p + 2)          # sqrt(x)/2^e has p + 2 bits or more
    z = Fraction(x) / Fraction(4) ** e
    s = math.isqrt(z.numerator // z.denominator)   # floor(sqrt(z))
    drop = s.bit_length() - p
    q, rest, half = s >> drop, s & ((1 << drop) - 1), 1 << (drop - 1)
    if rest > half or (rest == half and (z != s * s or q & 1)):
        q += 1
    return Fraction(q << drop) * Fraction(2) ** e


OPS = {"+": lambda x, y: x + y, "-": lambda x, y: x - y,
       "*": lambda x, y: x * y, "/": lambda x, y: x / y}


class Script:
    """a Gappa script's definitions, evaluated on the inputs bound"""

    def __init__(self, path):
        with open(path) as f:
            text = "".join(line.split("#")[0] for line in f)
        text = text[:text.index("{")]      # the claims and hints follow
        self.path, self.defs, self.prec = path, {}, 53
        for stmt in filter(None, (s.strip() for s in text.split(";"))):
            if stmt.startswith("@"):        # @rnd = float<53, ne>
                m = re.fullmatch(r"@(\w+)\s*=\s*float\s*<\s*(\d+)\s*,\s*ne\s*>", stmt)
                if not m:
                    raise SyntaxError("%s: rounding %r" % (path, stmt))
                self.rnd, self.prec = m.group(1), int(m.group(2))
                continue
            m = re.fullmatch(r"(\w+)\s*(rnd)?=\s*(.*)", stmt, re.S)
            if not m:
                raise SyntaxError("%s: definition %r" % (path, stmt))
            self.defs[m.group(1)] = (bool(m.group(2)), parse(m.group(3)))

    def run(self, **bound):
        """a function from a name to its value, with the inputs bound"""
        memo = {}

        def value(name):
            if name in memo:
                return memo[name]
            if name in bound:
                v = bound[name]
                v = v(value) if callable(v) else Fraction(v)
            elif name in self.defs:
                rounded, tree = self.defs[name]
                v = self.eval(tree, value, rounded)
            else:
                raise KeyError("%s: %s is an input, and not bound" % (self.path, name))
            memo[name] = v
            return v
        return value

    def eval(self, t, value, rounded):
        kind = t[0]
        if kind == "num":
            return t[1]
        if kind == "var":
            return value(t[1])
        if kind == "neg":
            return -self.eval(t[1], value, rounded)
        if kind == "call":
            f, args = t[1], t[2]
            if f == self.rnd and len(args) == 1:
                a = args[0]
                if a[0] == "call" and a[1] == "sqrt":
                    return rn_sqrt(self.eval(a[2][0], value, False), self.prec)
                return rn(self.eval(a, value, False), self.prec)
            if f == "sqrt" and rounded:
                return rn_sqrt(self.eval(args[0], value, True), self.prec)
            raise ValueError("%s: cannot evaluate %s() here" % (self.path, f))
        v = OPS[kind](self.eval(t[1], value, rounded), self.eval(t[2], value, rounded))
        return rn(v, self.prec) if rounded else v


# -- C function bodies, in p-bit integer arithmetic

def strip_comments(text):
    """C++ source with its comments blanked, line breaks kept"""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group()), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def c_body(source, name):
    """the statements of function name's body in source (comments
    dropped), as a list of strings"""
    code = strip_comments(source)
    m = re.search(r"^[^\n;{}]*\b%s\s*\([^)]*\)\s*\{" % re.escape(name), code, re.M)
    if not m:
        raise LookupError("no function %s" % name)
    depth, i = 1, m.end()
    while depth:
        depth += {"{": 1, "}": -1}.get(code[i], 0)
        i += 1
    body = code[m.end():i - 1]
    return [s.strip() for s in body.split(";") if s.strip()]


def split_commas(text):
    out, depth, cur = [], 0, ""
    for ch in text:
        depth += {"(": 1, ")": -1}.get(ch, 0)
        if ch == "," and depth == 0:
            out.append(cur)
            cur = ""
        else:
            cur += ch
    return out + [cur]


def rnd_int(n, p):
    """the integer n rounded to p bits, ties to even"""
    drop = abs(n).bit_length() - p
    if drop <= 0:
        return n
    a = abs(n)
    q, rest = a >> drop, a & ((1 << drop) - 1)
    half = 1 << (drop - 1)
    if rest > half or (rest == half and q & 1):
        q += 1
    return q << drop if n >= 0 else -(q << drop)


class CFunction:
    """a function of solve.cpp made of assignments and one return, its
    template argument F fixed, as a Python function of integer values:
    each operation rounded to p bits.  A binary64 literal 2^n stands for
    2^(n - 27 + ceil(p/2)), the split's 2^27 being 2^ceil(53/2); unfused()
    is the value itself; calls go to the functions in calls.  With
    result, the function returns that variable once it is defined."""

    def __init__(self, source, name, p, F=False, calls=None, result=None):
        self.name, self.p = name, p
        code = strip_comments(source)
        m = re.search(r"\b%s\s*\(([^)]*)\)\s*\{" % re.escape(name), code)
        params = [a.split()[-1] for a in m.group(1).split(",")]
        lines = ["def %s(%s):" % (name, ", ".join(params))]
        for s in c_body(source, name):
            s = re.sub(r"<\s*(?:true|false|F)\s*>", "", s)
            m = re.fullmatch(r"if constexpr \(F\)\s*(.*)", s, re.S)
            if m:
                if not F:
                    continue
                s = m.group(1)
            if s.startswith("return "):
                lines.append("    return " + self.py(parse(s[len("return "):])))
                break
            m = re.fullmatch(r"(?:(?:const\s+)?double\s+)?(\w+\s*=[^=].*)", s, re.S)
            if not m:
                raise SyntaxError("%s: cannot model %r" % (name, s))
            for d in split_commas(m.group(1)):
                var, expr = d.split("=", 1)
                lines.append("    %s = %s" % (var.strip(), self.py(parse(expr))))
                if var.strip() == result:
                    lines.append("    return " + result)
                    break
            if lines[-1].startswith("    return"):
                break
        self.source = "\n".join(lines)
        env = dict(calls or {})
        env["R"] = lambda n: rnd_int(n, p)
        exec(self.source, env)
        self.f = env[name]

    def __call__(self, *args):
        return self.f(*args)

    def py(self, t):
        kind = t[0]
        if kind == "num":
            v = t[1]
            if re.match(r"0[xX]", t[2]) and v > 1:
                v = Fraction(2) ** (ilog2(v) - 27 + (self.p + 1) // 2)
            if v.denominator != 1:
                raise ValueError("%s: %s in integer values" % (self.name, t[2]))
            return str(int(v))
        if kind == "var":
            return t[1]
        if kind == "neg":
            return "(-%s)" % self.py(t[1])
        if kind == "call":
            args = [self.py(a) for a in t[2]]
            if t[1] in ("unfused", "opaque"):
                return "(%s)" % args[0]
            if t[1] == "fma":
                return "R(%s * %s + %s)" % tuple(args)
            return "%s(%s)" % (t[1], ", ".join(args))
        if kind == "/":
            raise ValueError("%s: a division in integer values" % self.name)
        return "R(%s %s %s)" % (self.py(t[1]), kind, self.py(t[2]))
