// The command line as the text program receives it: one line of text split
// on blanks, where double quotes keep blanks inside an argument, into an
// argument vector whose entry 0 is the program word "Melbrook".
#pragma once

#include <string>
#include <vector>

// Modes of protect_quotes.
enum {
    PROTECT_MARK = 1,     // quotes become byte 1, blanks inside quotes byte 2
    PROTECT_RESTORE = 2,  // byte 2 becomes a blank again, byte 1 is dropped
};

// The command-line buffer holds at most this many characters; longer text
// is cut there.
inline constexpr int MAX_COMMAND_LINE = 255;

// Rewrites pszText in place. Marking hides the blanks of a quoted stretch
// from the splitting, so the stretch and any text touching its quotes stay
// one argument; restoring turns an argument back into plain text. The marker
// bytes travel in-band: the same bytes arriving in the command line are
// taken as markers. Any other mode leaves the text alone.
void protect_quotes(int nMode, char* pszText);

// The command-line text of a process started with POSIX arguments: the
// arguments after argv[0] joined by single blanks, an argument that holds a
// blank (or is empty) wrapped in double quotes, so that what the user's
// shell grouped splits back into the same arguments. Quotes inside an
// argument are markers to the splitting and drop out; extra quotes keep
// such an argument's blanks inside it and its end a separator.
std::string JoinArguments(int argc, const char* const* argv);

// The argument vector split from a command line. It owns its strings; the
// application keeps it until the process ends.
class CArgumentVector {
public:
    explicit CArgumentVector(const char* pszCommandLine);
    CArgumentVector(const CArgumentVector&) = delete;
    CArgumentVector& operator=(const CArgumentVector&) = delete;

    int Count() const { return static_cast<int>(m_strings.size()); }
    // Count() entries followed by a null pointer.
    char** Values() { return m_values.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_values;
};
