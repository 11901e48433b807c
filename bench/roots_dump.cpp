// For each line "a b c tol" of standard input, the roots of
// a*x^2 + b*x + c = 0 by the core and by the textbook formula, to the
// last bit:
//	n x1 x2 n x1 x2
// (count and roots in hex, core first; a root not written prints as nan).
// With the argument split or fused, the core is that variant of it
// rather than the one sqeq_roots picks.
//
// Options, before or after that word, set the floating-point environment
// of each call of the core, and only of it: scanf and printf, whose
// decimal conversions follow the rounding mode, and the textbook run in
// the one the program started with, which is back after every call.
//	--round nearest|upward|downward|towardzero   the rounding mode
//	--ftz, --daz   x86's MXCSR bits that flush tiny results to zero and
//		read subnormal operands as zero; on arm64 --ftz is FPCR.FZ,
//		and there is no --daz
//	--flags   all flags clear before the call; the line ends in
//		" flags=" and those raised after it, o u z i (overflow,
//		underflow, divide by zero, invalid; inexact left out), or -
//	--prior   all five flags raised before the call; the line ends in
//		" prior-lost" where any of them is clear after it
//	--trap    invalid, divide by zero, overflow and underflow unmasked
//		(glibc on x86 and arm64); where the core traps, the line
//		ends in " trap=" and o, u, z or i (? for another), and its
//		count and roots are what the variables held (-1 for a count
//		not returned)
// A line ends in " env-changed" where the core returned with another
// rounding mode, flush bits or trap masks than it was called with.  An
// option this machine cannot give is refused with status 3.
#include <fenv.h>
#include <math.h>
#include <setjmp.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>

#include "core.h"

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#define DUMP_MXCSR 1  // FTZ 0x8000, DAZ 0x0040, the flags the low six bits
#elif defined(__aarch64__) && defined(__GNUC__)
#define DUMP_FPCR 1  // FZ 1 << 24
#endif
#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__) || defined(__aarch64__))
#define DUMP_TRAPS 1  // feenableexcept, fedisableexcept, fegetexcept (stubs elsewhere)
#endif

// The five flags; those --flags reports and --trap unmasks.
static constexpr int five = FE_INEXACT | FE_UNDERFLOW | FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;
static constexpr int traps = FE_UNDERFLOW | FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;

struct options {
	int round = -1;  // the mode to set, or -1 to leave it alone
	bool ftz = false, daz = false, flags = false, prior = false, trap = false;
};

// The control bits of the floating-point unit beyond fegetround: the
// MXCSR's but its flags, or FPCR.
static unsigned long control()
{
#if DUMP_MXCSR
	return _mm_getcsr() & ~0x3fu;
#elif DUMP_FPCR
	unsigned long r;

	__asm__ __volatile__("mrs %0, fpcr"
			     : "=r"(r));
	return r;
#else
	return 0;
#endif
}

static unsigned long flush_bits()
{
#if DUMP_MXCSR
	return _mm_getcsr();
#elif DUMP_FPCR
	return control();
#else
	return 0;
#endif
}

static void set_flush_bits(unsigned long r)
{
#if DUMP_MXCSR
	_mm_setcsr(unsigned(r));
#elif DUMP_FPCR
	__asm__ __volatile__("msr fpcr, %0"
			     :
			     : "r"(r));
#else
	(void)r;
#endif
}

// Everything the core must hand back as it found it.
struct state {
	int round, masks;
	unsigned long bits;
};

static state now()
{
#if DUMP_TRAPS
	int masks = fegetexcept();
#else
	int masks = 0;
#endif
	return {fegetround(), masks, control()};
}

static bool same(const state &x, const state &y)
{
	return x.round == y.round && x.masks == y.masks && x.bits == y.bits;
}

// The five flags all raised, as fetestexcept reads them and, on x86,
// in the MXCSR itself (fetestexcept there adds the x87's).
static bool all_raised()
{
#if DUMP_MXCSR
	if ((_mm_getcsr() & 0x3d) != 0x3d)
		return false;
#endif
	return fetestexcept(five) == five;
}

#if DUMP_TRAPS
static sigjmp_buf trapped;
static volatile sig_atomic_t trap_code;

extern "C" void on_fpe(int, siginfo_t *info, void *)
{
	trap_code = info->si_code;
	siglongjmp(trapped, 1);  // the one way back from a trap
}

static char trap_letter(int code)
{
	switch (code) {
	case FPE_FLTOVF:
		return 'o';
	case FPE_FLTUND:
		return 'u';
	case FPE_FLTDIV:
		return 'z';
	case FPE_FLTINV:
		return 'i';
	default:
		return '?';
	}
}
#endif

// Static, not the caller's: what the core wrote is still there when a
// trap jumps back.
static double x1, x2;
static int n;

// The core's count and roots in the environment o asks for; what is to
// follow the textbook's on the line goes to tail.
static void put_core(const options &o, decltype(sqeq_roots) solve, double a, double b, double c, double tol, char *tail)
{
	fenv_t saved;

	fegetenv(&saved);
	const unsigned long saved_bits = flush_bits();
	x1 = x2 = NAN;
	n = -1;
	*tail = 0;
	if (o.round != -1)
		fesetround(o.round);
#if DUMP_MXCSR
	set_flush_bits(flush_bits() | (o.ftz ? 0x8000u : 0) | (o.daz ? 0x0040u : 0));
#elif DUMP_FPCR
	set_flush_bits(flush_bits() | (o.ftz ? 1ul << 24 : 0));
#endif
	if (o.flags || o.trap)
		feclearexcept(five);
	if (o.prior) {
		feraiseexcept(five);
#if DUMP_MXCSR
		_mm_setcsr(_mm_getcsr() | 0x3d);
#endif
	}
#if DUMP_TRAPS
	if (o.trap) {
		if (sigsetjmp(trapped, 1)) {
			fedisableexcept(traps);
			fesetenv(&saved);
			set_flush_bits(saved_bits);
			sprintf(tail, " trap=%c", trap_letter(trap_code));
			printf("%d %a %a", n, x1, x2);
			return;
		}
		feenableexcept(traps);
	}
#endif
	const state want = now();
	n = solve(a, b, c, tol, &x1, &x2);
	const state got = now();
	const int raised = fetestexcept(traps);
	const bool kept = all_raised();

#if DUMP_TRAPS
	if (o.trap)
		fedisableexcept(traps);
#endif
	fesetenv(&saved);
	set_flush_bits(saved_bits);
	char *end = tail;
	if (o.flags) {
		static const struct {
			int flag;
			char letter;
		} letters[] = {{FE_OVERFLOW, 'o'}, {FE_UNDERFLOW, 'u'}, {FE_DIVBYZERO, 'z'}, {FE_INVALID, 'i'}};

		end += sprintf(end, " flags=");
		for (const auto &l : letters)
			if (raised & l.flag)
				*end++ = l.letter;
		if (!raised)
			*end++ = '-';
		*end = 0;
	}
	if (o.prior && !kept)
		end += sprintf(end, " prior-lost");
	if (!same(want, got))
		sprintf(end, " env-changed");
	printf("%d %a %a", n, x1, x2);
}

static void put(decltype(sqeq_roots) solve, double a, double b, double c, double tol)
{
	double y1 = NAN, y2 = NAN;
	int m = solve(a, b, c, tol, &y1, &y2);

	printf("%d %a %a", m, y1, y2);
}

static int usage()
{
	fprintf(stderr, "usage: roots_dump [--round nearest|upward|downward|towardzero] [--ftz] [--daz]\n"
			"                  [--flags|--prior] [--trap] [split|fused] < equations\n");
	return 2;
}

// The rounding mode of that name, or -1.
static int mode_of(const char *name)
{
	static const struct {
		const char *name;
		int mode;
	} modes[] = {{"nearest", FE_TONEAREST}, {"upward", FE_UPWARD}, {"downward", FE_DOWNWARD}, {"towardzero", FE_TOWARDZERO}};

	for (const auto &m : modes)
		if (strcmp(name, m.name) == 0)
			return m.mode;
	return -1;
}

static int refuse(const char *what)
{
	fprintf(stderr, "roots_dump: %s: not on this machine\n", what);
	return 3;
}

int main(int argc, char **argv)
{
	decltype(sqeq_roots) *core = sqeq_roots;
	options o;
	double a, b, c, tol;

	for (int i = 1; i < argc; i++) {
		const char *arg = argv[i];

		if (strcmp(arg, "split") == 0)
			core = sqeq_roots_split;
		else if (strcmp(arg, "fused") == 0)
			core = sqeq_roots_fused;
		else if (strcmp(arg, "--round") == 0 && i + 1 < argc) {
			if ((o.round = mode_of(argv[++i])) == -1)
				return usage();
		} else if (strcmp(arg, "--ftz") == 0)
			o.ftz = true;
		else if (strcmp(arg, "--daz") == 0)
			o.daz = true;
		else if (strcmp(arg, "--flags") == 0)
			o.flags = true;
		else if (strcmp(arg, "--prior") == 0)
			o.prior = true;
		else if (strcmp(arg, "--trap") == 0)
			o.trap = true;
		else
			return usage();
	}
	if (o.flags && o.prior)
		return usage();
	if (o.prior && o.trap)  // a flag raised with its trap unmasked traps on the x87
		return usage();
#if !DUMP_MXCSR && !DUMP_FPCR
	if (o.ftz)
		return refuse("--ftz");
#endif
#if DUMP_FPCR
	if (o.daz)
		return refuse("--daz (arm64 has FZ alone)");
#elif !DUMP_MXCSR
	if (o.daz)
		return refuse("--daz");
#endif
	if (o.trap) {
#if DUMP_TRAPS
		struct sigaction sa;

		memset(&sa, 0, sizeof sa);
		sa.sa_sigaction = on_fpe;
		sa.sa_flags = SA_SIGINFO;
		sigemptyset(&sa.sa_mask);
		// a processor that does not trap keeps the exceptions masked
		if (feenableexcept(traps) == -1 || fegetexcept() != traps) {
			fedisableexcept(traps);
			return refuse("--trap");
		}
		fedisableexcept(traps);
		sigaction(SIGFPE, &sa, nullptr);
#else
		return refuse("--trap");
#endif
	}
	while (scanf("%lf%lf%lf%lf", &a, &b, &c, &tol) == 4) {
		char tail[64];

		put_core(o, core, a, b, c, tol, tail);
		putchar(' ');
		put(sqeq_textbook, a, b, c, tol);
		printf("%s\n", tail);
	}
	return 0;
}
