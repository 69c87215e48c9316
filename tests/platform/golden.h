// Golden files: expected text kept beside the tests, in tests/platform/golden.
#pragma once

#include <string>

// Compares actual with golden/<name>. With WDORNIK_UPDATE_GOLDEN=1 in the
// environment the file is written instead (review the diff before keeping).
void ExpectGolden(const std::string& actual, const std::string& name);
