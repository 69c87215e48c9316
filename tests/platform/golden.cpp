/*
 * Points golden-file comparisons at the tests/platform/golden folder through the shared support
 * helper.
 */
#include "golden.h"

#include "tests/support/golden_file.h"

void ExpectGolden(const std::string& actual, const std::string& name)
{
    expect_golden_file(actual, "tests/platform/golden/" + name);
}
