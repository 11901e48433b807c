/* A C program of libsqeq's users: for each line "a b c" of standard
 * input, "n x1 x2", the count and the roots sqeq_solve gives, to the last
 * bit (a root it does not write prints as 7, what it was). */
#include <stdio.h>

#include <sqeq.h>

int main(void)
{
	double a, b, c;

	while (scanf("%lf%lf%lf", &a, &b, &c) == 3) {
		double x1 = 7, x2 = 7;
		int n = sqeq_solve(a, b, c, &x1, &x2);

		printf("%d %a %a\n", n, x1, x2);
	}
	return 0;
}
