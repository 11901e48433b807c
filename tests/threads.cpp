// Several threads solving at once give the answers one thread gives
// alone.  For the equations "a b c" on standard input, THREADS threads
// start together, so that their first calls race for the choice of the
// fused path, and each solves every equation ROUNDS times, starting at
// a different one; then one thread solves them alone.  Every answer must
// be that one's, bit for bit; those are printed as "n x1 x2" (a root not
// written as 7, what it was) for library.py to check against the exact reference.
// Run under ThreadSanitizer by the tsan preset.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "sqeq.h"

namespace {

constexpr size_t THREADS = 8, ROUNDS = 4;

struct answer {
	int n;
	double x1, x2;
};

struct eq {
	double a, b, c;
};

answer solve(const eq &e)
{
	answer r = {0, 7, 7};

	r.n = sqeq_solve(e.a, e.b, e.c, &r.x1, &r.x2);
	return r;
}

uint64_t bits(double x)
{
	uint64_t u;

	memcpy(&u, &x, sizeof u);
	return u;
}

bool same(const answer &x, const answer &y)
{
	return x.n == y.n && bits(x.x1) == bits(y.x1) && bits(x.x2) == bits(y.x2);
}

}  // namespace

int main()
{
	std::vector<eq> eqs;
	eq e;

	while (scanf("%lf%lf%lf", &e.a, &e.b, &e.c) == 3)
		eqs.push_back(e);
	size_t count = eqs.size();
	std::vector<std::vector<answer>> got(THREADS, std::vector<answer>(count * ROUNDS));
	// they start together, once all are there
	std::mutex m;
	std::condition_variable all_there;
	size_t waiting = THREADS;
	std::vector<std::thread> pool;
	pool.reserve(THREADS);
	for (size_t t = 0; t < THREADS; t++)
		pool.emplace_back([&, t] {
			{
				std::unique_lock<std::mutex> lock(m);
				if (--waiting == 0)
					all_there.notify_all();
				all_there.wait(lock, [&] { return waiting == 0; });
			}
			for (size_t i = 0; i < count * ROUNDS; i++)
				got[t][i] = solve(eqs[(i + t * count / THREADS) % count]);
		});
	for (auto &th : pool)
		th.join();

	int failed = 0;
	for (size_t k = 0; k < count; k++) {
		answer one = solve(eqs[k]);
		for (size_t t = 0; t < THREADS; t++)
			for (size_t r = 0; r < ROUNDS; r++) {
				size_t i = (k + count - t * count / THREADS) % count + r * count;
				if (!same(got[t][i], one) && failed++ < 10)
					fprintf(stderr, "FAIL thread %zu: %a %a %a\n  want %d %a %a\n  got  %d %a %a\n", t, eqs[k].a,
						eqs[k].b, eqs[k].c, one.n, one.x1, one.x2, got[t][i].n, got[t][i].x1, got[t][i].x2);
			}
		printf("%d %a %a\n", one.n, one.x1, one.x2);
	}
	fprintf(stderr, "threads: %zu answers, %d differ from one thread's\n", count * THREADS * ROUNDS, failed);
	return failed ? 1 : 0;
}
