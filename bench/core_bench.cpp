// Time per solve of the core, sqeq_roots, against the textbook formula,
// sqeq_textbook, on the same equations: ordinary coefficients,
// coefficients beyond 2^250 or below 2^-250 that the core rescales, and
// roots a hair apart, where the discriminant cancels; and the core on
// each mix in the three directed rounding modes (roots_plain_upward and
// so on), whose roots it rounds in that mode.  The context's
// sqeq_fused says which path sqeq_roots takes in this process (1: fused
// multiply-adds).  bench/speed.py runs it for CI and docs/benchmarks.md.
//	build/ci/bench/core_bench
#include <cmath>
#include <cstddef>
#include <random>

#include <fenv.h>

#include <benchmark/benchmark.h>

#include "core.h"

namespace {

struct eq {
	double a, b, c;
};

constexpr std::size_t N = 1024;
eq plain[N], scaled[N], near[N];

// Random signs and magnitudes 1e-3..1e3: two roots, none, and every
// eighth a double root, exactly; scaled: the same times 2^+-400; near:
// a*(x - r)*(x - r*(1 + e)) rounded, e from 2^-10 to 2^-40.
void fill()
{
	std::mt19937_64 gen(6);
	std::uniform_real_distribution<double> mag(-3, 3);
	std::uniform_int_distribution<int> coin(0, 1);
	auto draw = [&] { return (coin(gen) ? 1 : -1) * std::pow(10.0, mag(gen)); };

	for (std::size_t i = 0; i < N; i++) {
		double a = draw(), r = std::round(draw()), p = std::ldexp(a < 0 ? -1 : 1, int(r) % 10);

		plain[i] = i % 8 ? eq{a, draw(), draw()} : eq{p, -2 * p * r, p * r * r};
		double s = i % 2 ? 0x1p400 : 0x1p-400;
		scaled[i] = {plain[i].a * s, plain[i].b * s, plain[i].c * s};
		double x = draw(), y = x * (1 + std::ldexp(1.0, -10 - int(i % 31)));
		near[i] = {a, -a * (x + y), a * x * y};
	}
}

using solver = int(double, double, double, double, double *, double *);

void run(benchmark::State &st, solver *solve, const eq *set)
{
	for (auto _ : st)
		for (std::size_t i = 0; i < N; i++) {
			double x1 = 0, x2 = 0;
			int n = solve(set[i].a, set[i].b, set[i].c, 0, &x1, &x2);

			benchmark::DoNotOptimize(n);
			benchmark::DoNotOptimize(x1);
			benchmark::DoNotOptimize(x2);
		}
	st.counters["per_solve"] = benchmark::Counter(double(N),
		benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same in the rounding mode given, set around the loop alone.
void run_in(benchmark::State &st, solver *solve, const eq *set, int mode)
{
	fesetround(mode);
	run(st, solve, set);
	fesetround(FE_TONEAREST);
}

// The exact step alone: a root of 1, -1, -1 from one ulp off, and from
// the far end of the range, the smallest subnormal, 2^62 doubles off.
void step(benchmark::State &st, double x)
{
	double a = 1, b = -1, c = -1;

	for (auto _ : st) {
		benchmark::DoNotOptimize(a);
		benchmark::DoNotOptimize(sqeq_rounded(a, b, c, 1, x, to_nearest));
	}
}

void exact_step(benchmark::State &st)
{
	step(st, 0x1.9e3779b97f4a9p+0);
}

void exact_step_far(benchmark::State &st)
{
	step(st, 0x1p-1074);
}

}  // namespace

BENCHMARK_CAPTURE(run, textbook_plain, sqeq_textbook, plain);
BENCHMARK_CAPTURE(run, roots_plain, sqeq_roots, plain);
BENCHMARK_CAPTURE(run, textbook_scaled, sqeq_textbook, scaled);
BENCHMARK_CAPTURE(run, roots_scaled, sqeq_roots, scaled);
BENCHMARK_CAPTURE(run, textbook_near, sqeq_textbook, near);
BENCHMARK_CAPTURE(run, roots_near, sqeq_roots, near);
BENCHMARK_CAPTURE(run_in, roots_plain_upward, sqeq_roots, plain, FE_UPWARD);
BENCHMARK_CAPTURE(run_in, roots_plain_downward, sqeq_roots, plain, FE_DOWNWARD);
BENCHMARK_CAPTURE(run_in, roots_plain_towardzero, sqeq_roots, plain, FE_TOWARDZERO);
BENCHMARK_CAPTURE(run_in, roots_scaled_upward, sqeq_roots, scaled, FE_UPWARD);
BENCHMARK_CAPTURE(run_in, roots_scaled_downward, sqeq_roots, scaled, FE_DOWNWARD);
BENCHMARK_CAPTURE(run_in, roots_scaled_towardzero, sqeq_roots, scaled, FE_TOWARDZERO);
BENCHMARK_CAPTURE(run_in, roots_near_upward, sqeq_roots, near, FE_UPWARD);
BENCHMARK_CAPTURE(run_in, roots_near_downward, sqeq_roots, near, FE_DOWNWARD);
BENCHMARK_CAPTURE(run_in, roots_near_towardzero, sqeq_roots, near, FE_TOWARDZERO);
BENCHMARK(exact_step);
BENCHMARK(exact_step_far);

int main(int argc, char **argv)
{
	fill();
	benchmark::AddCustomContext("sqeq_fused", sqeq_fused() ? "1" : "0");
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
