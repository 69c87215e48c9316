// Hands the command line to the text program and runs it to its end.
#pragma once

// The two argument fields that the text program receives.
inline constexpr int ARGUMENT_FIELD_LENGTH = 80;

// argv[0] stands for the program word: it is counted, never passed on. The
// first two arguments go in 80-byte fields laid out as the text program
// reads them: 79 blanks and a NUL, with the argument and its NUL copied over
// the start (an argument longer than 79 characters is cut). Further
// arguments are counted and dropped.
void run_text_program(int argc, char** argv);
