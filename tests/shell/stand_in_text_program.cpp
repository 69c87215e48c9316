#include "stand_in_text_program.h"

#include "report/report.h"

std::string scrolling_line(int n) {
    const std::string number = std::to_string(n);
    switch (n % 7) {
    case 0: return "gjpqy_" + number + "_descenders";
    case 1: return "\xC3\x89TAT \xC3\x85SA \xC3\x89" + number;  // accented capitals, UTF-8
    case 2: return "[" + number + "] | {x} | (y) |";
    case 3: {
        std::string line = "long " + number;
        while (line.size() < 400) line += " g\xC3\x89_|[y]";
        return line;
    }
    case 4: return "";
    case 5: return "Field_" + number + "                    ";  // padded to its field
    default: return "\xC3\x85_" + number + "_jy";
    }
}

stand_in_text_program& the_text_program() {
    static stand_in_text_program program;
    return program;
}

extern "C" int report_main(const int16_t* argument_count, const char* first_argument,
                           const char* second_argument, int32_t first_length, int32_t second_length) {
    stand_in_text_program& program = the_text_program();
    program.count = *argument_count;
    // Assigning with the lengths keeps the embedded NULs, so tests compare all 80 bytes.
    program.first.assign(first_argument, first_length);
    program.second.assign(second_argument, second_length);
    if (program.body) program.body();
    return 0;
}
