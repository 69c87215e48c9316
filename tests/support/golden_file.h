// Golden files: expected text kept in the source tree beside the tests.
#pragma once

#include <string>

// Compares actual with the file at relative_path under the source folder
// (for example "tests/platform/golden/menu_open_and_close.txt").
// With WDORNIK_UPDATE_GOLDEN=1 in the environment the file is written
// instead (review the diff before keeping it).
void expect_golden_file(const std::string& actual, const std::string& relative_path);
