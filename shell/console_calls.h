/* The three calls through which the text program reaches the console.
 * Served by the console window, or by the stream console where there is no
 * display. Plain C so that the text program's side never sees the shell. */
#ifndef WDORNIK_SHELL_CONSOLE_CALLS_H
#define WDORNIK_SHELL_CONSOLE_CALLS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Why a line read ended. */
enum {
    CONSOLE_READ_LINE = 0,      /* Enter: the buffer holds the line */
    CONSOLE_READ_INTERRUPT = 1, /* Ctrl+C or Ctrl+Ins: the buffer is empty */
    CONSOLE_READ_QUIT = 2       /* File > Quit: the buffer is empty */
};

/* A read buffer holds a whole input line: 254 characters and the NUL. */
enum { CONSOLE_LINE_CAPACITY = 255 };

/* Appends text as one output line; discards any uncommitted input. */
void console_write_line(const char *text);

/* Waits for one input line; buffer holds at least CONSOLE_LINE_CAPACITY
 * bytes. Closing the console during the wait ends the process (status 0). */
int console_read_line(char *buffer);

/* Sets the text shown in front of the input line (at most 100 characters). */
void console_set_prompt(const char *text);

#ifdef __cplusplus
}
#endif

#endif
