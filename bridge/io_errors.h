/* Run-time I/O errors of the text program go to the console: error lines,
 * then the abort prompt, and then the failing statement returns its error
 * number so that the program goes on. */
#ifndef WDORNIK_BRIDGE_IO_ERRORS_H
#define WDORNIK_BRIDGE_IO_ERRORS_H

#ifdef __cplusplus
extern "C" {
#endif

/* An error line holds at most this many characters; longer ones are cut. */
enum { IO_ERROR_LINE_MAX = 131 };

/* Writes " DUD/Zendrix_abort= <text> \n" as one console line. */
void io_error_line(const char *text);

/* Says that an I/O error stopped the program, runs the abort prompt and
 * returns. The kill flag is accepted for the library's sake and not used. */
void io_error_stop(const char *text, int kill);

/* Asks for Enter (go on) or closing the console (quit), waits for one line
 * and returns whatever the answer. */
void abort_prompt(void);

#ifdef __cplusplus
}
#endif

#endif
