/* The text program's display and prompt calls: text fields in, console
 * lines out. C-callable with the text program's convention: text by
 * address, 16-bit integers by reference, the lengths of the text arguments
 * last and by value. */
#ifndef WDORNIK_BRIDGE_DISPLAY_H
#define WDORNIK_BRIDGE_DISPLAY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Display mode code: show the text as one console line. */
enum { DISPLAY_LINE = 1 };

/* A converted field never holds more than this many characters. */
enum { FIELD_CSTRING_MAX = 130 };

/* Writes the C-string form of a field of length `length` into
 * `destination` (at least min(length, 131) bytes): the text up to its first
 * zero byte, at most min(length, 131) - 1 characters, nothing trimmed. The
 * last position of a field is kept for the terminator. Only the characters
 * and the terminator are written; the rest of `destination` is untouched. */
int field_to_cstring(char *destination, const char *field, int32_t length);

/* Shows a text field as one console line. */
int display_field(const char *text, const int16_t *mode, int32_t text_length);

/* Shows the prompt as a console line (unless it converts to nothing), reads
 * one input line and stores it in the answer field, ended by a zero byte.
 * A Quit during the read runs the abort prompt; the answer is then empty. */
int prompt_and_read(const char *prompt, char *answer, int32_t prompt_length,
                    int32_t answer_length);

#ifdef __cplusplus
}
#endif

#endif
