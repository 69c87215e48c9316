// The few command lines that the shell answers itself: exactly --help, -h
// or --version and nothing else. Every other command line, --helpx or
// "--help more" among them, belongs to the text program.
#pragma once

#include <optional>
#include <string>

// The text to print for such a command line; nothing for any other.
std::optional<std::string> ShellAnswer(int argc, const char* const* argv);
