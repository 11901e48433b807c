// The caller's floating-point environment, an input of the core as of
// C23's correctly rounded functions: its rounding mode, its trap masks,
// whether it flushes subnormals to zero, and its flags.
//
// solve.cpp reads it (env_get) where it must leave it: in a directed
// rounding mode, and on the paths that meet subnormals.  There the
// core's own is set for the solve (env_hold: to nearest, every trap
// masked, subnormals as IEEE 754 has them, no flag), the roots are
// rounded in the caller's mode (env_rounding, and env_round for a
// quotient that the processor rounds itself), and the caller's
// environment is set back as it was, with the flags the roots deserve
// then raised in it by arithmetic (env_give_back), so that a trap the
// caller unmasked fires as for any other operation.
//
// Where the processor keeps it all in a register this file knows, it is
// that register, read and set by inline asm: x86's MXCSR (flags 0-5,
// DAZ 6, masks 7-12, rounding 13-14, FTZ 15); arm64's FPCR (rounding
// 22-23, FZ 24, trap enables) and FPSR (flags); arm's FPSCR (both);
// powerpc's FPSCR; s390x's FPC; riscv's fcsr.  Reading it waits for
// every operation before it, for their flags, so to nearest the solve
// does not read it and runs as it finds the processor.  Elsewhere
// <fenv.h> (which glibc keeps in libm), with its rounding modes and trap
// enables, and no mode that flushes subnormals that this file could turn
// off: there the held path asks the arithmetic whether it flushes
// (env_flush_refused), and refuses to give a wrong root.
//
// Flags are passed about as raised_* bits, which are arm's FPSR bits.
#ifndef SQEQ_FPENV_H
#define SQEQ_FPENV_H

#include <float.h>
#include <stdint.h>
#include <string.h>

#include "core.h"

enum {
	raised_invalid = 1,
	raised_divbyzero = 2,
	raised_overflow = 4,
	raised_underflow = 8,
	raised_inexact = 16,
	raised_all = 31
};

/* x through an empty asm that claims to change it: not folded, not moved across */
static inline double opaque(double x)
{
#ifdef FP_REG
	__asm__ __volatile__(""
			     : FP_REG(x));
#endif
	return x;
}

/*
 * The flags f raised by arithmetic, each by the operation IEEE 754 names
 * for it, in the environment that stands: a trap the caller unmasked
 * fires.  Overflow and underflow raise inexact beside them.
 */
static inline void raise_flags(unsigned f)
{
	if (f & raised_invalid)
		opaque(opaque(0.0) / opaque(0.0));
	if (f & raised_divbyzero)
		opaque(opaque(1.0) / opaque(0.0));
	if (f & raised_overflow)
		opaque(opaque(DBL_MAX) * opaque(DBL_MAX));
	if (f & raised_underflow)
		opaque(opaque(DBL_MIN) * opaque(DBL_MIN));
	if (f & raised_inexact)
		opaque(opaque(1.0) + opaque(0x1p-60));
}

#if defined(__SSE2_MATH__) || defined(_M_X64) || defined(_M_IX86_FP) && _M_IX86_FP >= 2
#include <xmmintrin.h>

typedef unsigned fpenv;                  /* MXCSR */
typedef const volatile unsigned *fpsave; /* where env_get stored it */

static const unsigned mxcsr_ours = 0x1f80; /* every exception masked, no flag */

static inline fpenv env_get()
{
#ifdef __GNUC__
	fpenv m;

	__asm__ __volatile__("stmxcsr %0"
			     : "=m"(m));
	return m;
#else
	return _mm_getcsr();
#endif
}

static inline rounding env_rounding(fpenv m)
{
	static const rounding by_rc[4] = {to_nearest, downward, upward, toward_zero};

	return by_rc[m >> 13 & 3];
}

/*
 * MXCSR is loaded only from memory.  Setting it back takes the word
 * env_get stored as the solve began; setting the core's own takes a word
 * stored on the stack just before: from the constant's place in memory
 * instead, a third of the runs took two and a half times as long on the
 * rescaled mix in a directed mode, by where the stack happened to lie
 * (clang, core_bench's run_in rows; steady with address randomisation
 * off), as if that load waited on a store to an address that shares its
 * low bits.
 */
static const unsigned mxcsr_by_rounding[4] = {mxcsr_ours, mxcsr_ours | 0x4000, mxcsr_ours | 0x2000,
	mxcsr_ours | 0x6000};

static inline void mxcsr_load(const volatile unsigned *m)
{
#ifdef __GNUC__
	__asm__ __volatile__("ldmxcsr %0"
			     :
			     : "m"(*m));
#else
	_mm_setcsr(*m);
#endif
}

/*
 * Inside env_hold: the rounding of the operations that follow, the rest
 * the core's own.  The flags go: the solve gives back those its roots
 * deserve.
 */
static inline void env_round(rounding r)
{
	mxcsr_load(&mxcsr_by_rounding[r]);
}

static inline fpsave env_hold(const fpenv &m)
{
	volatile unsigned ours = mxcsr_ours;

	mxcsr_load(&ours);
	return &m;
}

static inline void env_give_back(fpsave s, unsigned f)
{
	mxcsr_load(s);
	raise_flags(f);
}
#elif defined(__GNUC__) && defined(__aarch64__)
typedef unsigned long long fpenv; /* FPCR; the flags are FPSR's */
typedef struct {
	fpenv fpcr;
	unsigned long long fpsr;
} fpsave;

static inline fpenv env_get()
{
	fpenv m;

	__asm__ __volatile__("mrs %0, fpcr"
			     : "=r"(m));
	return m;
}

static inline void fpcr_set(fpenv m)
{
	__asm__ __volatile__("msr fpcr, %0"
			     :
			     : "r"(m));
}

static inline unsigned long long fpsr_get()
{
	unsigned long long s;

	__asm__ __volatile__("mrs %0, fpsr"
			     : "=r"(s));
	return s;
}

static inline void fpsr_set(unsigned long long s)
{
	__asm__ __volatile__("msr fpsr, %0"
			     :
			     : "r"(s));
}

static inline rounding env_rounding(fpenv m)
{
	return rounding(m >> 22 & 3);
}

static inline void env_round(rounding r)
{
	fpcr_set(fpenv(r) << 22); /* RMode is rounding's value */
}

static inline fpsave env_hold(const fpenv &m)
{
	fpsave s = {m, fpsr_get()};

	fpcr_set(0);
	fpsr_set(s.fpsr & ~0x9fULL);
	return s;
}

static inline void env_give_back(fpsave s, unsigned f)
{
	fpcr_set(s.fpcr);
	fpsr_set(s.fpsr);
	raise_flags(f);
}
#elif defined(__GNUC__) && defined(__arm__) && defined(__ARM_FP)
#define ENV_ONE_WORD
typedef unsigned fpenv; /* FPSCR: flags 0-4 and 7, trap enables, rounding 22-23, FZ 24 */

static inline fpenv env_get()
{
	fpenv m;

	__asm__ __volatile__("vmrs %0, fpscr"
			     : "=r"(m));
	return m;
}

static inline void env_set(fpenv m)
{
	__asm__ __volatile__("vmsr fpscr, %0"
			     :
			     : "r"(m));
}

static inline rounding env_rounding(fpenv m)
{
	return rounding(m >> 22 & 3); /* RMode is rounding's value */
}

static inline fpenv env_word(rounding r)
{
	return fpenv(r) << 22;
}
#elif defined(__GNUC__) && defined(__powerpc__) && !defined(_SOFT_FLOAT)
#define ENV_ONE_WORD
typedef double fpenv; /* FPSCR, the low word of the bits of the double mffs gives */

static inline fpenv env_get()
{
	fpenv m;

	__asm__ __volatile__("mffs %0"
			     : "=d"(m));
	return m;
}

/* every field of the FPSCR set to the low word of the bits of m */
static inline void env_set(fpenv m)
{
	__asm__ __volatile__("mtfsf 0xff, %0"
			     :
			     : "d"(m));
}

static inline rounding env_rounding(fpenv m)
{
	static const rounding by_rn[4] = {to_nearest, toward_zero, upward, downward};
	uint64_t i;

	memcpy(&i, &m, sizeof i);
	return by_rn[i & 3];
}

/* the RN field; every enable, NI (non-IEEE, which flushes) and flag clear */
static inline fpenv env_word(rounding r)
{
	static const uint64_t rn[4] = {0, 2, 3, 1}; /* by rounding */
	fpenv w;

	memcpy(&w, &rn[r], sizeof w);
	return w;
}
#elif defined(__GNUC__) && defined(__s390x__)
#define ENV_ONE_WORD
typedef unsigned fpenv; /* FPC: masks, flags, and the rounding in bits 29-31 */

static inline fpenv env_get()
{
	fpenv m;

	__asm__ __volatile__("efpc %0"
			     : "=d"(m));
	return m;
}

static inline void env_set(fpenv m)
{
	__asm__ __volatile__("sfpc %0"
			     :
			     : "d"(m));
}

static inline rounding env_rounding(fpenv m)
{
	static const rounding by_rm[8] = {to_nearest, toward_zero, upward, downward, to_nearest, to_nearest,
		to_nearest, to_nearest};

	return by_rm[m & 7];
}

/* the rounding; every mask and flag clear */
static inline fpenv env_word(rounding r)
{
	static const fpenv rm[4] = {0, 2, 3, 1}; /* by rounding */

	return rm[r];
}
#elif defined(__GNUC__) && defined(__riscv) && defined(__riscv_flen) && __riscv_flen >= 64
#define ENV_ONE_WORD
typedef unsigned fpenv; /* fcsr: flags 0-4, rounding 5-7; no traps, no flushing */

static inline fpenv env_get()
{
	fpenv m;

	__asm__ __volatile__("frcsr %0"
			     : "=r"(m));
	return m;
}

static inline void env_set(fpenv m)
{
	__asm__ __volatile__("fscsr %0"
			     :
			     : "r"(m));
}

/* RMM, to nearest with ties away, counts as to nearest: no root is a tie */
static inline rounding env_rounding(fpenv m)
{
	static const rounding by_frm[8] = {to_nearest, toward_zero, downward, upward, to_nearest, to_nearest,
		to_nearest, to_nearest};

	return by_frm[m >> 5 & 7];
}

static inline fpenv env_word(rounding r)
{
	static const fpenv frm[4] = {0, 3, 2, 1}; /* by rounding */

	return frm[r] << 5;
}
#else
#include <fenv.h>
#define ENV_BY_FENV

/* the rounding mode and the traps enabled, where the C library tells them */
typedef int fpenv;
typedef fenv_t fpsave;

#ifndef FE_UPWARD
#error "<fenv.h> names no upward rounding here: the core cannot round in the caller's mode"
#endif

static const int traps_enabled = 1 << 30;

static inline fpenv env_get()
{
#ifdef __GLIBC__
	return fegetround() | (fegetexcept() ? traps_enabled : 0);
#else
	return fegetround();
#endif
}

static inline rounding env_rounding(fpenv m)
{
	int r = m & ~traps_enabled;

	return r == FE_UPWARD ? upward : r == FE_DOWNWARD ? downward
		: r == FE_TOWARDZERO                      ? toward_zero
							  : to_nearest;
}

static inline void env_round(rounding r)
{
	fesetround(r == upward ? FE_UPWARD : r == downward ? FE_DOWNWARD
			: r == toward_zero                 ? FE_TOWARDZERO
							   : FE_TONEAREST);
}

static inline fpsave env_hold(const fpenv &)
{
	fpsave s;

	feholdexcept(&s);
	fesetround(FE_TONEAREST);
	return s;
}

static inline void env_give_back(fpsave s, unsigned f)
{
	fesetenv(&s);
	raise_flags(f);
}
#endif

/*
 * Where one register holds it all: env_word(r) is the core's own with
 * rounding r, env_set sets the whole register.
 */
#ifdef ENV_ONE_WORD
typedef fpenv fpsave;

static inline void env_round(rounding r)
{
	env_set(env_word(r));
}

static inline fpsave env_hold(const fpenv &m)
{
	env_round(to_nearest);
	return m;
}

static inline void env_give_back(fpsave s, unsigned f)
{
	env_set(s);
	raise_flags(f);
}
#endif

/*
 * Where this file knows no mode that flushes subnormals to zero, the
 * arithmetic is asked: half of 2^-1022 (1 + 2^-52) lies between two
 * subnormals and rounds to 2^-1023, which is 0 where results are
 * flushed, and is read as 0 by the next product where operands are.
 * Then no root rather than a wrong one: the program stops, naming the
 * cause.  Elsewhere env_hold turns flushing off, and this is nothing.
 */
#ifdef ENV_BY_FENV
#include <stdio.h>
#include <stdlib.h>

static inline void env_flush_refused()
{
	if (opaque(opaque(0x1.0000000000001p-1022) * 0.5) * 0x1p60 != 0)
		return;
	fputs("sqeq: subnormal numbers are flushed to zero, which changes the roots, and this "
	      "processor's mode for it is unknown here (linking with -ffast-math or -Ofast sets it)\n",
		stderr);
	abort();
}
#else
static inline void env_flush_refused()
{
}
#endif

#endif
