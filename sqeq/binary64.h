// Included first by the numerical sources: their arithmetic is binary64,
// each operation rounded once as written, with subnormals, signed zeros,
// infinities and NaNs, whatever the compiler's flags, or they do not
// compile.  The exact products and sums of solve.cpp and its rounding
// test rest on that, and so do its special cases.
//
// Flags that would change the roots are refused: excess precision by
// FLT_EVAL_METHOD, the fast-math family by g++'s macros and by what
// clang's optimiser then folds (probe), -fsingle-precision-constant by
// what a literal becomes.  Contraction into fused multiply-adds (g++
// -std=gnu++17 contracts wherever the processor has fma) is turned off by
// the pragmas, and since clang's -ffp-contract=fast overrides them all,
// each product whose rounding matters also passes through unfused().  A
// processor that flushes subnormals to zero is in a mode, not built with
// a flag: the environment, which fpenv.h reads and sets.
#ifndef SQEQ_BINARY64_H
#define SQEQ_BINARY64_H

#include <float.h>

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "excess precision: this target evaluates double arithmetic in a wider format (FLT_EVAL_METHOD is not 0, as in the 80-bit registers of the x87 or of m68k's FPU), so a result is rounded twice or not at all, where the roots need each operation rounded once to binary64: on x86 build with -msse2 -mfpmath=sse; elsewhere build for a target whose double arithmetic is binary64"
#elif defined(__m68k__) && !defined(__mcoldfire__)
#error "m68k: its FPU keeps the exponent range of its 80-bit registers even where it rounds to double (-mcpu=68040 and later), and without it (-msoft-float) libgcc's arithmetic is not IEEE 754's (a subnormal over zero gives NaN), where the roots need binary64: build for a target whose double arithmetic is binary64"
#endif
#ifdef __FAST_MATH__
#error "-ffast-math (which -Ofast and clang's -ffp-model=fast imply) changes the roots: build without it, or add -fno-fast-math after it"
#endif
#if defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "-ffinite-math-only changes the roots, which need infinities and NaNs: build without it, or add -fno-finite-math-only after it"
#endif
#ifdef __NO_SIGNED_ZEROS__
#error "-fno-signed-zeros (which -funsafe-math-optimizations implies) changes the roots, which need the sign of zero: build without it, or add -fsigned-zeros after it"
#endif
#ifdef __ASSOCIATIVE_MATH__
#error "-fassociative-math (which -funsafe-math-optimizations implies) changes the roots, whose exact sums need each addition as written: build without it, or add -fno-associative-math after it"
#endif
#ifdef __RECIPROCAL_MATH__
#error "-freciprocal-math (which -funsafe-math-optimizations implies) changes the roots, which need each quotient rounded once: build without it, or add -fno-reciprocal-math after it"
#endif
static_assert(0.1 != 0.1f, "-fsingle-precision-constant changes the roots, whose constants need double precision: build without it");

/*
 * g++'s pragma applies its options over the command line's as given, and
 * so would turn on again a -fassociative-math that the command line's
 * signed zeros or trapping math had turned off (g++ warns, "disabled;
 * other options take precedence"): it names each option the roots need.
 */
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off", "no-associative-math", "no-reciprocal-math", "signed-zeros", "trapping-math", \
	"no-finite-math-only")
#elif defined(_MSC_VER)
#pragma fp_contract(off)
#endif

/*
 * clang shows these in no macro.  Its optimiser folds each comparison
 * below to a constant only under the flag named (a call's result taken
 * for a number, or for finite; x + 0 for x; x/3 for x times 1/3; 3x*5 for
 * 15x), and there the call to a function declared an error survives and
 * stops the build.  Without the flags, or at -O0 where nothing is folded,
 * __builtin_constant_p is false and nothing is called.
 */
#if defined(__clang__)
#define REFUSED(flag, what) __attribute__((error(flag " changes the roots, which need " what ": build without it")))
void fno_honor_nans() REFUSED("-fno-honor-nans (or -ffinite-math-only)", "NaNs");
void fno_honor_infinities() REFUSED("-fno-honor-infinities (or -ffinite-math-only)", "infinities");
void fno_signed_zeros() REFUSED("-fno-signed-zeros (or -funsafe-math-optimizations)", "the sign of zero");
void freciprocal_math() REFUSED("-freciprocal-math (or -funsafe-math-optimizations)", "each quotient rounded once");
void fassociative_math() REFUSED("-fassociative-math (or -funsafe-math-optimizations)", "each operation as written");
#undef REFUSED

__attribute__((used)) static void probe(double x)
{
	typedef unsigned long long bits;
	double y = __builtin_fabs(x);

	if (__builtin_constant_p(y != y))
		fno_honor_nans();
	if (__builtin_constant_p(y == __builtin_inf()))
		fno_honor_infinities();
	if (__builtin_constant_p(__builtin_bit_cast(bits, x + 0.0) == __builtin_bit_cast(bits, x)))
		fno_signed_zeros();
	if (__builtin_constant_p(__builtin_bit_cast(bits, x / 3) == __builtin_bit_cast(bits, x * (1.0 / 3))))
		freciprocal_math();
	if (__builtin_constant_p(__builtin_bit_cast(bits, x * 3 * 5) == __builtin_bit_cast(bits, x * 15)))
		fassociative_math();
}
#endif

/*
 * The register a double lives in, for an empty asm that claims to change
 * it: "m" (memory) where this file knows none.
 */
#if !defined(__GNUC__)
#elif defined(__SSE2_MATH__)
#define FP_REG "+x"
#elif defined(__aarch64__) || defined(__arm__) && defined(__ARM_FP) && (__ARM_FP & 8)
#define FP_REG "+w"
#elif defined(__powerpc__) && !defined(_SOFT_FLOAT)
#define FP_REG "+d"
#elif defined(__s390x__) || defined(__riscv) && defined(__riscv_flen) && __riscv_flen >= 64
#define FP_REG "+f"
#else
#define FP_REG "+m"
#endif

/*
 * x, a product rounded: passed through an empty asm that claims to change
 * it, so that no addition can be fused with the multiplication that gave
 * it, whatever the flags.  No instruction, where x is in a register.
 */
static inline double unfused(double x)
{
#ifdef FP_REG
	__asm__(""
		: FP_REG(x));
#endif
	return x;
}

#endif
