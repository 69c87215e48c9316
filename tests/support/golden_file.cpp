#include "tests/support/golden_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void expect_golden_file(const std::string& actual, const std::string& relative_path) {
    const char* source = std::getenv("WDORNIK_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "WDORNIK_SOURCE_DIR is not set";
    const std::string path = std::string(source) + "/" + relative_path;
    const char* update = std::getenv("WDORNIK_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(path) << actual;
        return;
    }
    std::ifstream file(path);
    ASSERT_TRUE(file) << "no golden file " << path;
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "golden file " << path;
}
