#include "tests/support/golden_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void expect_golden_file(const std::string& actual, const std::string& relative_path) {
    // The source folder is compiled in, so a test program finds its golden
    // files however it is started.
    const std::string path = std::string(WDORNIK_SOURCE_DIR) + "/" + relative_path;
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
