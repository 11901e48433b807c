// The dialogue lines of the three programs.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sqeq.h"

static const char ask[] = "shemoitanet kv. gant. koeficientebi: a, b, c";

bool ask_space(double *a, double *b, double *c)
{
	puts(ask);
	return scanf("%lf%lf%lf", a, b, c) == 3;
}

bool ask_comma(double *a, double *b, double *c)
{
	puts(ask);
	puts("mdzimit gamokofili");
	puts("magaliti: 3,4,7");
	return scanf("%lf,%lf,%lf", a, b, c) == 3;
}

void say_case(int n)
{
	static const char *const line[] = {
		"D<0 araa amoxsna",
		"D=0 aqvs 1 amonaxseni",
		"aris 2 fesvi:",
	};

	puts(line[n]);
}

void say_roots(int n, double x1, double x2)
{
	if (n == 1)
		printf("x1=x2=%g\n", x1);
	if (n == 2)
		printf("x1=%g:\n x2=%g\n", x1, x2);
}

int refuse()
{
	fputs("shecdoma: koeficientebi ver wavikitxe\n", stderr);
	return 1;
}

int finish()
{
	errno = 0;
	if (fflush(stdout) == 0 && !ferror(stdout))
		return 0;
	fprintf(stderr, "shecdoma: pasuxi ver davwere: %s\n", strerror(errno ? errno : EIO));
	return 1;
}
