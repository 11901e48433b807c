// The dialogue lines of the three programs.
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#if !defined(__GLIBC__) && defined(__has_include)
#if __has_include(<stdio_ext.h>) /* musl's: __fpending */
#include <stdio_ext.h>
#define SQEQ_FPENDING
#endif
#endif

#include "core.h"

static const char ask[] = "shemoitanet kv. gant. koeficientebi: a, b, c";
static int werr;  /* why standard output first failed */
static int rerr;  /* why reading standard input failed */
static bool wide; /* the input is UTF-16 */

/* after a write that failed: keep the first failure's reason */
static void failed()
{
	if (!werr)
		werr = errno ? errno : EIO;
}

static void line(const char *s)
{
	if (puts(s) == EOF)
		failed();
}

/*
 * Standard output, the one stream written through a buffer, flushed.
 * With glibc as all streams, so that the loader binds no stream for it
 * at the start (-z now).  Where the C library tells what is pending
 * (musl), only if something is: musl writes the first line at its
 * newline, so the prompt of one line is out already.
 */
static void flush()
{
#if defined(__GLIBC__)
	if (fflush(NULL) == EOF)
#elif defined(SQEQ_FPENDING)
	if (__fpending(stdout) != 0 && fflush(stdout) == EOF)
#else
	if (fflush(stdout) == EOF)
#endif
		failed();
}

/* the stream's error and end flags: glibc's _unlocked forms are inline,
   so the loader binds no function for them at the start (-z now) */
static bool broken(FILE *f)
{
#ifdef __GLIBC__
	return ferror_unlocked(f) != 0;
#else
	return ferror(f) != 0;
#endif
}

static bool ended(FILE *f)
{
#ifdef __GLIBC__
	return feof_unlocked(f) != 0;
#else
	return feof(f) != 0;
#endif
}

/*
 * A byte order mark at the start, as editors on Windows write one:
 * UTF-8's, EF BB BF, is passed over; UTF-16's, FF FE or FE FF, tells why
 * no number can be read (every other byte is zero).  No number begins
 * with these bytes: where the first is one, up to three of them are
 * taken at once, by scanf, and any other run of them, a part of a mark,
 * is refused as scanf would refuse it.  1 when the numbers may follow,
 * 0 when not, EOF at the end of the input or where reading failed.
 */
static int mark()
{
	char m[4] = "";
	int n = scanf("%3[\xEF\xBB\xBF\xFE\xFF]", m);

	if (n != 1)
		return n == EOF ? EOF : 1;
	wide = (m[0] == '\xFF' && m[1] == '\xFE') || (m[0] == '\xFE' && m[1] == '\xFF');
	return m[0] == '\xEF' && m[1] == '\xBB' && m[2] == '\xBF';
}

#ifdef __GLIBC__
/*
 * The three numbers, scanf's count, past a mark at the start.  glibc's
 * loader binds every function at the start (-z now), and a look at the
 * first byte would bind two more: so the numbers are read first, the
 * format's " %n" counting the white space before the first, and a mark
 * is looked for only where no number starts at the first byte.
 */
#define LEAD " %n"
static int numbers(const char *format, double *a, double *b, double *c)
{
	int blank = -1, n = scanf(format, &blank, a, b, c);

	if (n == 0 && blank == 0 && mark() == 1)
		n = scanf(format, &blank, a, b, c);
	return n;
}
#else
/* the same, the first byte looked at and put back */
#define LEAD ""
static int numbers(const char *format, double *a, double *b, double *c)
{
	int first = getc(stdin), n = 1;

	if (first == EOF || ungetc(first, stdin) == EOF)
		return EOF;
	if (first == 0xEF || first == 0xFE || first == 0xFF)
		n = mark();
	return n == 1 ? scanf(format, a, b, c) : n;
}
#endif

/*
 * After the prompt, the three numbers in the edition's format: true when
 * all three were read.  Short of that, reading failed where the stream
 * says so, or where scanf gave up before end of file without a mismatch
 * (glibc out of memory for a long number), and the C library has set
 * errno then; errno alone tells nothing, as a number out of range sets
 * it and is still read.
 */
static bool read3(const char *format, double *a, double *b, double *c)
{
	int n;

	flush(); /* the prompt shows before the reading waits, whatever stdout is */
#ifdef _WIN32
	errno = 0; /* its C library can fail a read and leave errno as it was */
#endif
	n = numbers(format, a, b, c);
	if (n == 3)
		return true;
	if (broken(stdin) || (n == EOF && !ended(stdin)))
		rerr = errno ? errno : EIO;
	return false;
}

bool ask_space(double *a, double *b, double *c)
{
	line(ask);
	return read3(LEAD "%lf%lf%lf", a, b, c);
}

bool ask_comma(double *a, double *b, double *c)
{
	line(ask);
	line("mdzimit gamokofili");
	line("magaliti: 3,4,7");
	return read3(LEAD "%lf,%lf,%lf", a, b, c);
}

void say_case(int n)
{
	static const char *const text[] = {
		"D<0 araa amoxsna",
		"D=0 aqvs 1 amonaxseni",
		"aris 2 fesvi:",
	};

	line(text[n]);
}

/*
 * A root as printed: a NaN without its sign, which carries nothing and
 * differs between processors (0/0 is -nan on x86-64, nan on arm64), so
 * every build prints nan.
 */
static double shown(double x)
{
	return x != x ? fabs(x) : x;
}

void say_roots(int n, double x1, double x2)
{
	int r = 0;

	x1 = shown(x1), x2 = shown(x2);
	if (n == 1)
		r = printf("x1=x2=%g\n", x1);
	if (n == 2)
		r = printf("x1=%g:\n x2=%g\n", x1, x2);
	if (r < 0)
		failed();
}

/*
 * "shecdoma: what", and ": " and the reason of error e if there is one,
 * on standard error.  By descriptor, the reason as %m with errno set to
 * e, where the C library has dprintf and %m: one function for the loader
 * to bind at the start (-z now), where fprintf and strerror would want
 * the stream stderr too, in every run, complaint or not.
 */
static void complain(const char *what, int e)
{
#ifdef _WIN32
	if (e)
		fprintf(stderr, "shecdoma: %s: %s\n", what, strerror(e));
	else
		fprintf(stderr, "shecdoma: %s\n", what);
#else
	errno = e;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat" /* %m, glibc's and musl's strerror(errno), is not ISO C++'s */
	if (e)
		dprintf(2, "shecdoma: %s: %m\n", what);
	else
		dprintf(2, "shecdoma: %s\n", what);
#pragma GCC diagnostic pop
#endif
}

#define UNREAD "koeficientebi ver wavikitxe" /* the coefficients could not be read */

/* the coefficients not read: why, or the edition's example (UNREAD " (magaliti: 3 4 7)") */
static int refuse(const char *unread_example)
{
	if (rerr)
		complain(UNREAD, rerr);
	else if (wide)
		complain(UNREAD ": teqsti UTF-16-shia (sheinaxet UTF-8-shi)", 0);
	else
		complain(unread_example, 0);
	return 1;
}

int refuse_space()
{
	return refuse(UNREAD " (magaliti: 3 4 7)");
}

int refuse_comma()
{
	return refuse(UNREAD " (magaliti: 3,4,7)");
}

int finish()
{
	flush();
#ifdef _WIN32
	/* Wine's msvcrt can let a failed write pass for done, in puts and
	   printf and in the fflush after them; its error flag still tells */
	if (broken(stdout))
		failed();
#endif
	if (!werr)
		return 0;
	complain("pasuxi ver davwere", werr);
	return 1;
}
