// What the tests' expectations owe to the host they run on.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

namespace wdornik_test {

// How a formatted record ends in a file the program writes.
#ifdef _WIN32
inline constexpr std::string_view record_end = "\r\n";
#else
inline constexpr std::string_view record_end = "\n";
#endif

}  // namespace wdornik_test

// Drive letters map to folders only on POSIX hosts (HALVARD_DRIVES). On
// Windows they are the system's own drives, which a test cannot lay out,
// so a test of the map skips there.
#ifdef _WIN32
#define SKIP_WITHOUT_DRIVE_MAP() GTEST_SKIP() << "on Windows, drive letters are the system's own"
#else
#define SKIP_WITHOUT_DRIVE_MAP() static_cast<void>(0)
#endif
