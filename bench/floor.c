/* The floor of a whole run: what rootspace writes for 1 -3 2, by raw
 * system calls and nothing else, in a static program with no C library:
 * the prompt, one read of standard input, the answer, exit.  What any
 * program pays to be started, to read and write and to end. */
#if defined(__x86_64__)
enum {
	NR_READ = 0,
	NR_WRITE = 1,
	NR_EXIT = 231, /* exit_group */
};

static long sys(long n, long a, long b, long c)
{
	long r;

	__asm__ volatile("syscall"
			 : "=a"(r)
			 : "a"(n), "D"(a), "S"(b), "d"(c)
			 : "rcx", "r11", "memory");
	return r;
}
#elif defined(__aarch64__)
enum {
	NR_READ = 63,
	NR_WRITE = 64,
	NR_EXIT = 94, /* exit_group */
};

static long sys(long n, long a, long b, long c)
{
	register long x8 __asm__("x8") = n;
	register long x0 __asm__("x0") = a;
	register long x1 __asm__("x1") = b;
	register long x2 __asm__("x2") = c;

	__asm__ volatile("svc 0"
			 : "+r"(x0)
			 : "r"(x8), "r"(x1), "r"(x2)
			 : "memory");
	return x0;
}
#else
#error "floor.c: x86-64 and arm64 only"
#endif

static const char prompt[] = "shemoitanet kv. gant. koeficientebi: a, b, c\n";
static const char answer[] = "aris 2 fesvi:\nx1=1:\n x2=2\n";

/* the entry point (-e entry): no C library starts it */
void entry(void)
{
	char in[64];

	sys(NR_WRITE, 1, (long)prompt, sizeof prompt - 1);
	sys(NR_READ, 0, (long)in, sizeof in);
	sys(NR_WRITE, 1, (long)answer, sizeof answer - 1);
	sys(NR_EXIT, 0, 0, 0);
	for (;;)
		;
}
