/*
 * Tests CArgumentVector, which splits a command line into an argument array that ends in a null
 * entry and always begins with the program word Melbrook. It also tests protect_quotes, which
 * marks and restores quote characters, and JoinArguments, which rebuilds a line from argv so that
 * it splits back into the same grouping. Split copies the arguments out and checks the null
 * terminator on every call.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& strCommandLine) {
    CArgumentVector arguments(strCommandLine.c_str());
    std::vector<std::string> result(arguments.Values(), arguments.Values() + arguments.Count());
    // Values() holds Count() entries plus a trailing nullptr, laid out like argv.
    EXPECT_EQ(arguments.Values()[arguments.Count()], nullptr);
    return result;
}

TEST(command_line, splits_into_arguments_after_the_program_word) {
    struct Case {
        const char* pszName;
        std::string strLine;
        std::vector<std::string> expected;
    };
    // Only blanks separate arguments. A quoted span keeps its blanks and joins with the letters
    // touching it, and an unclosed quote runs to the end of the line. Byte 1 is dropped and byte 2
    // becomes a blank.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"blanks only", "    ", {}},
        {"runs of blanks", "  one   two  ", {"one", "two"}},
        {"quoted blanks", "\"C:\\My Files\\x\" b", {"C:\\My Files\\x", "b"}},
        {"letters touching quotes", "pre\"a b\"post next", {"prea bpost", "next"}},
        {"empty pair", "\"\" x", {"", "x"}},
        {"unclosed quote", "a \"b  c  d", {"a", "b  c  d"}},
        {"tab does not separate", "a\tb c", {"a\tb", "c"}},
        {"byte 1 disappears", "a\x01" "b", {"ab"}},
        {"byte 2 becomes a blank", "a\x02" "b", {"a b"}},
        {"three arguments", "nulqnsq x y", {"nulqnsq", "x", "y"}},
    };
    for (const Case& c : cases) {
        // Every result starts with Melbrook, whatever the line holds.
        std::vector<std::string> expected = {"Melbrook"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(Split(c.strLine), expected) << c.pszName;
    }
}

TEST(command_line, text_beyond_255_characters_is_cut) {
    // 250 'a', a blank and "bcdefghij" make 260 characters; cutting to 255 leaves "bcde" (250 + 1
    // + 4).
    const std::string strLine = std::string(250, 'a') + " bcdefghij";
    EXPECT_EQ(Split(strLine), (std::vector<std::string>{"Melbrook", std::string(250, 'a'), "bcde"}));
}

TEST(command_line, restoring_leaves_unmarked_text_and_unknown_modes_alone) {
    char szText[] = "plain \"text\"";
    // A mode other than mark or restore changes nothing, and restoring text that was never marked
    // leaves it as it is.
    protect_quotes(3, szText);
    EXPECT_STREQ(szText, "plain \"text\"");
    protect_quotes(PROTECT_RESTORE, szText);
    EXPECT_STREQ(szText, "plain \"text\"");
    protect_quotes(PROTECT_MARK, szText);
    // Marking turns each double quote into byte 1.
    EXPECT_STREQ(szText, "plain \x01text\x01");
}

TEST(command_line, joined_arguments_split_back_into_the_same_arguments) {
    struct Case {
        std::vector<const char*> arguments;
        std::vector<std::string> split;
    };
    // Each case joins argv after a program path and splits it back. The joined line leaves out
    // argv[0], and the split puts Melbrook in its place.
    const std::vector<Case> cases = {
        {{}, {}},
        {{"nulqnsq"}, {"nulqnsq"}},
        {{"a b", "c"}, {"a b", "c"}},
        {{"", "two words", "x\ty"}, {"", "two words", "x\ty"}},
        // Quotes inside an argument are markers, so they drop out of it, but
        // the arguments stay as many and as grouped as they were given.
        {{"a\"b", "c"}, {"ab", "c"}},
        {{"say \"hi there\"", "x"}, {"say hi there", "x"}},
        {{"\"", "a b"}, {"", "a b"}},
        {{"x\"y z\"\"w", "v"}, {"xy zw", "v"}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"/usr/bin/wdornik"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const std::string strLine = JoinArguments(static_cast<int>(argv.size()), argv.data());
        std::vector<std::string> expected = {"Melbrook"};
        expected.insert(expected.end(), c.split.begin(), c.split.end());
        EXPECT_EQ(Split(strLine), expected) << strLine;
    }
    const char* argv[] = {"wdornik", "a b", "", "c"};
    // Arguments that are empty or contain blanks are quoted, the others stay bare, and all are
    // joined by single blanks.
    EXPECT_EQ(JoinArguments(4, argv), "\"a b\" \"\" c");
}

}  // namespace
