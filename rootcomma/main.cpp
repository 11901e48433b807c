// rootcomma: the real roots of a*x^2 + b*x + c = 0, the coefficients
// read separated by commas.
#include "core.h"

extern const dialogue comma;

static int solve_sqeq(const double *_a, const double *_b, const double *_c, double *_x1, double *_x2)
{
	int n = sqeq_roots(*_a, *_b, *_c, 0, _x1, _x2);

	say_case(n);
	say_roots(n, *_x1, *_x2);
	return n;
}

int main(int, char *[])
{
	double a = 1, b = 2, c = 4, x1 = 0, x2 = 0;

	if (!ask(comma, &a, &b, &c))
		return refuse(comma);
	solve_sqeq(&a, &b, &c, &x1, &x2);
	return finish();
}
