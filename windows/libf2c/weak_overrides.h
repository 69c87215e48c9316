/* Included ahead of every libf2c source. The program supplies its own error
 * report and terminating routine; the library's stay as weak definitions
 * that a program's own win over at static link time. Weakening the
 * symbols in the compiled objects would not be enough: on Windows the
 * compiler binds the calls inside err.c to its f__fatal directly, with no
 * symbol left for the linker to redirect, unless it knows the definition
 * is weak when it compiles them. */
void f__fatal(int, const char *) __attribute__((weak));
void sig_die(const char *, int) __attribute__((weak));
