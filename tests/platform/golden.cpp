#include "golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void ExpectGolden(const std::string& actual, const std::string& name)
{
    const char* source = std::getenv("WDORNIK_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "WDORNIK_SOURCE_DIR is not set";
    std::string path = std::string(source) + "/tests/platform/golden/" + name;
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
