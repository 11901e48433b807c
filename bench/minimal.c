/* The yardstick of a whole run: any C program doing rootspace's input and
 * output with puts, scanf and printf, the textbook formula inline. */
#include <math.h>
#include <stdio.h>

int main(void)
{
	double a, b, c, d;

	puts("shemoitanet kv. gant. koeficientebi: a, b, c");
	if (scanf("%lf%lf%lf", &a, &b, &c) != 3)
		return 1;
	d = b * b - 4 * a * c;
	if (d < 0)
		puts("D<0 araa amoxsna");
	else if (d == 0)
		printf("D=0 aqvs 1 amonaxseni\nx1=x2=%g\n", -b / (2 * a));
	else
		printf("aris 2 fesvi:\nx1=%g:\n x2=%g\n",
			(-b - sqrt(d)) / (2 * a), (-b + sqrt(d)) / (2 * a));
	return 0;
}
