/*
 * Builds the suppressions option from the compiled-in source folder and gives it to the leak
 * checker through its default-options hook.
 */
#include "tests/support/leak_suppressions.h"

namespace wdornik_test {

const char* leak_suppressions_option()
{
    return "suppressions=" WDORNIK_SOURCE_DIR "/tests/support/leak_suppressions.txt";
}

}  // namespace wdornik_test

extern "C" const char* __lsan_default_options() { return wdornik_test::leak_suppressions_option(); }
