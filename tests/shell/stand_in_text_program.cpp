#include "stand_in_text_program.h"

#include "report/report.h"

stand_in_text_program& the_text_program() {
    static stand_in_text_program program;
    return program;
}

extern "C" int report_main(const int16_t* argument_count, const char* first_argument,
                           const char* second_argument, int32_t first_length, int32_t second_length) {
    stand_in_text_program& program = the_text_program();
    program.count = *argument_count;
    program.first.assign(first_argument, first_length);
    program.second.assign(second_argument, second_length);
    if (program.body) program.body();
    return 0;
}
