// The leak checker's suppressions (leak_suppressions.txt beside this file)
// as its option, for the programs of the test build that open a window: a
// test program linked with leak_suppressions.cpp reads it as it starts, and
// a test that starts the program passes it on in LSAN_OPTIONS.
#pragma once

namespace wdornik_test {

const char* leak_suppressions_option();

}  // namespace wdornik_test
