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
