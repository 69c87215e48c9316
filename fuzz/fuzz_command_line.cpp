// The command line: splitting a line into the text program's arguments, and
// joining a process's arguments into a line that splits back into them.
// Input: the arguments, separated by NUL bytes.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/input_lines.h"
#include "shell/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // Any text as a command line.
    CArgumentVector split(input.c_str());
    wdornik_fuzz::require(split.Count() >= 1 && std::strcmp(split.Values()[0], "Melbrook") == 0,
                          "the program word");
    wdornik_fuzz::require(split.Values()[split.Count()] == nullptr, "the vector's end");

    // Arguments joined and split again come back as they were, less their
    // quotes, as long as the line fits and holds no marker bytes.
    std::vector<std::string> arguments = {"wdornik"};
    for (std::size_t start = 0; start <= input.size() && arguments.size() < 9;) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const std::string line = JoinArguments(static_cast<int>(argv.size()), argv.data());
    if (line.size() > MAX_COMMAND_LINE || line.find_first_of("\x01\x02") != std::string::npos) return 0;
    CArgumentVector again(line.c_str());
    wdornik_fuzz::require(again.Count() == static_cast<int>(arguments.size()), "as many arguments");
    for (std::size_t k = 1; k < arguments.size(); ++k) {
        std::string expected = arguments[k];
        std::erase(expected, '"');
        wdornik_fuzz::require(expected == again.Values()[k], "the same argument");
    }
    return 0;
}
