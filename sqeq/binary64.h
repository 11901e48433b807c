// Included first by the numerical sources: their arithmetic is binary64,
// rounded at every operation, whatever the compiler's flags, or they do
// not compile.  The exact products and sums of solve.cpp and its rounding
// test rest on that: a fused multiply-add (g++ -std=gnu++17 contracts
// a*b + c into one wherever the processor has it) or an 80-bit x87
// register (FLT_EVAL_METHOD 2, 32-bit x86 without SSE2) changes the
// roots, and there the exact step may start far from the root.
#ifndef SQEQ_BINARY64_H
#define SQEQ_BINARY64_H

#include <float.h>

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "the roots need double arithmetic rounded to double: on 32-bit x86 build with -msse2 -mfpmath=sse"
#endif
#ifdef __FAST_MATH__
#error "-ffast-math changes the roots: build without it"
#endif

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#elif defined(_MSC_VER)
#pragma fp_contract(off)
#endif

#endif
