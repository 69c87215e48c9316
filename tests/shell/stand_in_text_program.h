// A stand-in for the text program: it keeps what the shell gave it and
// runs the body a test gives it, so that the shell's run can be tested
// without the report.
#pragma once

#include <functional>
#include <string>

struct stand_in_text_program {
    int count = -1;
    std::string first;
    std::string second;
    std::function<void()> body;
};

// Reset by each test that uses it.
stand_in_text_program& the_text_program();

// Line n (from 1) of what a text program might write, for the tests of how
// the window scrolls: glyphs that reach out of their cells (accented
// capitals, descenders, underscores), brackets and bars, lines far wider
// than the window, empty lines, lines padded with blanks.
std::string scrolling_line(int n);
