/*
 * Checks that run_text_program hands the text program the argument count, program name included,
 * and its first two arguments, each laid out in an 80-byte field. The cases cover no arguments,
 * one argument, more than two, an empty one, one of exactly 79 characters and one of 100 that must
 * be cut.
 */
#include "shell/run_text_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stand_in_text_program.h"

namespace {

// The field for an argument of n < 79 characters: the argument, NUL,
// blanks, NUL in byte 80.
std::string field(const std::string& argument) {
    std::string out = argument + '\0';
    // For "two" this gives t, w, o, NUL and 75 blanks, 79 bytes; the NUL appended below makes 80.
    out.resize(79, ' ');
    return out + '\0';
}

TEST(run_text_program, lays_out_the_first_two_arguments_in_80_byte_fields) {
    const std::string long_argument(100, 'a');
    const std::string longest(79, 'b');
    struct command_line {
        std::vector<std::string> arguments;
        int count;
        std::string first;
        std::string second;
    };
    const std::vector<command_line> cases = {
        {{}, 1, std::string(79, ' ') + '\0', std::string(79, ' ') + '\0'},
        {{"nulqnsq"}, 2, field("nulqnsq"), std::string(79, ' ') + '\0'},
        {{"", "two", "three", "four"}, 5, field(""), field("two")},
        {{longest}, 2, longest + '\0', std::string(79, ' ') + '\0'},
        {{long_argument}, 2, std::string(79, 'a') + '\0', std::string(79, ' ') + '\0'},
    };
    for (const auto& c : cases) {
        std::vector<std::string> storage = {"wdornik"};
        storage.insert(storage.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        // argv points into storage, so storage must stay unchanged and alive until
        // run_text_program returns.
        for (auto& argument : storage) argv.push_back(argument.data());
        argv.push_back(nullptr);

        the_text_program() = {};
        run_text_program(static_cast<int>(storage.size()), argv.data());
        EXPECT_EQ(the_text_program().count, c.count);
        EXPECT_EQ(the_text_program().first, c.first) << "first of " << c.count;
        EXPECT_EQ(the_text_program().second, c.second) << "second of " << c.count;
    }
}

}  // namespace
