/* Times commands side by side: each round runs every command once, starting
 * with a different one each round, so that the drift of a busy machine falls
 * on all of them alike. For each command it prints the median wall-clock
 * time with its quartiles, the median CPU time, the peak resident size and
 * the page faults; for every command after the first, the median of its
 * per-round ratios to the first command, with their quartiles.
 *
 *   rounds RUNS LABEL [NAME=VALUE...] PROGRAM [ARG...] -- LABEL ... [-- ...]
 *
 * Leading NAME=VALUE words are set in the child's environment, so no
 * further program (env) is timed with it. The children read /dev/null and
 * write their output to /dev/null (their errors stay visible); a run that
 * fails stops the timing with its label.
 *
 * The peak resident size is the kernel's: a child starts out with the
 * timer's own pages counted, which is why the timer is a small C program.
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_COMMANDS 8

struct command {
    const char *label;
    char **argv; /* NAME=VALUE words first, then the program and its arguments */
    double *wall, *cpu;
    long *rss_kb, *faults;
};

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int run(struct command *c, int round)
{
    double start = now_ms();
    pid_t pid = fork();
    if (pid < 0) {
        perror("rounds: fork");
        return -1;
    }
    if (pid == 0) {
        char **argv = c->argv;
        for (; *argv && strchr(*argv, '=') && **argv != '/' && **argv != '.'; ++argv)
            putenv(*argv);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid) {
        perror("rounds: wait4");
        return -1;
    }
    c->wall[round] = now_ms() - start;
    c->cpu[round] = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 +
                    usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
    c->rss_kb[round] = usage.ru_maxrss;
    c->faults[round] = usage.ru_minflt + usage.ru_majflt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "rounds: %s failed (status %d)\n", c->label, status);
        return -1;
    }
    return 0;
}

static int by_value(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

/* The value at fraction q of the sorted copy of `values`, interpolated. */
static double quantile(const double *values, int n, double q)
{
    double *sorted = malloc(sizeof *sorted * (size_t)n);
    memcpy(sorted, values, sizeof *sorted * (size_t)n);
    qsort(sorted, (size_t)n, sizeof *sorted, by_value);
    double position = q * (n - 1);
    int below = (int)position;
    double result = below + 1 < n ? sorted[below] + (position - below) * (sorted[below + 1] - sorted[below])
                                  : sorted[below];
    free(sorted);
    return result;
}

static double median_long(const long *values, int n)
{
    double *copy = malloc(sizeof *copy * (size_t)n);
    for (int i = 0; i < n; ++i)
        copy[i] = (double)values[i];
    double result = quantile(copy, n, 0.5);
    free(copy);
    return result;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: rounds RUNS LABEL PROGRAM [ARG...] [-- LABEL PROGRAM ...]\n");
        return 2;
    }
    int runs = atoi(argv[1]);
    if (runs < 1) {
        fprintf(stderr, "rounds: RUNS must be a positive number\n");
        return 2;
    }
    struct command commands[MAX_COMMANDS];
    int count = 0;
    for (int i = 2; i < argc;) {
        if (count == MAX_COMMANDS || i + 1 >= argc) {
            fprintf(stderr, "rounds: at most %d commands, each a label and a program\n", MAX_COMMANDS);
            return 2;
        }
        struct command *c = &commands[count++];
        c->label = argv[i++];
        c->argv = &argv[i];
        while (i < argc && strcmp(argv[i], "--") != 0)
            ++i;
        if (i < argc)
            argv[i++] = NULL;
        c->wall = calloc((size_t)runs, sizeof *c->wall);
        c->cpu = calloc((size_t)runs, sizeof *c->cpu);
        c->rss_kb = calloc((size_t)runs, sizeof *c->rss_kb);
        c->faults = calloc((size_t)runs, sizeof *c->faults);
    }

    for (int round = 0; round < runs; ++round)
        for (int k = 0; k < count; ++k)
            if (run(&commands[(round + k) % count], round) != 0)
                return 1;

    printf("  %-22s %9s %17s %8s %9s %7s\n", "", "wall ms", "(quartiles)", "CPU ms", "peak KB",
           "faults");
    for (int k = 0; k < count; ++k) {
        struct command *c = &commands[k];
        printf("  %-22s %9.2f  (%6.2f - %6.2f) %8.2f %9.0f %7.0f\n", c->label,
               quantile(c->wall, runs, 0.5), quantile(c->wall, runs, 0.25),
               quantile(c->wall, runs, 0.75), quantile(c->cpu, runs, 0.5),
               median_long(c->rss_kb, runs), median_long(c->faults, runs));
    }
    double *ratios = malloc(sizeof *ratios * (size_t)runs);
    for (int k = 1; k < count; ++k) {
        for (int round = 0; round < runs; ++round)
            ratios[round] = commands[k].wall[round] / commands[0].wall[round];
        printf("  %s / %s: %.2f (quartiles %.2f - %.2f) over %d rounds\n", commands[k].label,
               commands[0].label, quantile(ratios, runs, 0.5), quantile(ratios, runs, 0.25),
               quantile(ratios, runs, 0.75), runs);
    }
    free(ratios);
    return 0;
}
