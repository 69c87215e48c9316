// A stand-in for the console behind the three console calls: it records
// every line and prompt in order and answers reads from a script, so the
// text program's side can be tested without any shell.
#pragma once

#include <deque>
#include <string>
#include <vector>

struct scripted_read {
    int status;        // CONSOLE_READ_LINE, _INTERRUPT or _QUIT
    std::string text;  // what the user typed, for CONSOLE_READ_LINE
};

struct recording_console {
    // Everything in call order: written lines as they are, each read as
    // "<read>", each prompt change as "<prompt:text>".
    std::vector<std::string> transcript;
    // Answers for the coming reads; an empty script answers Enter.
    std::deque<scripted_read> script;

    void answer(int status, std::string text = {}) { script.push_back({status, std::move(text)}); }
};

// The one console the three calls talk to; tests reset it between cases.
recording_console& the_console();
void reset_console();

inline const std::string read_mark = "<read>";
