/* The environment report: the text program that the shell runs. */
#ifndef WDORNIK_REPORT_REPORT_H
#define WDORNIK_REPORT_REPORT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Checks the installation's environment, shows each finding on the console
 * and writes it to wdornik.log, then ends with the completion message.
 * argument_count counts the program word in front of the arguments; the two
 * argument fields are 80 characters. A first argument beginning with
 * NULQNSQ (in any case) asks for the unattended run: the log goes to the
 * TEMP folder and there is no final wait. Returns 0. */
int report_main(const int16_t *argument_count, const char *first_argument,
                const char *second_argument, int32_t first_length, int32_t second_length);

#ifdef __cplusplus
}
#endif

#endif
