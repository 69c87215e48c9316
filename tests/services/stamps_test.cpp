/*
 * Tests the date and time stamp services against a fixed local time. The fixture installs
 * fixed_time through set_local_clock and puts the previous clock back in its destructor. at() sets
 * the shared g_fixed that fixed_time returns. Stamps are eight characters, and the parts calls
 * return plain numbers.
 */
#include "services/stamps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace wdornik;

namespace {

// fixed_time reads this on every call, so at() changes what the services see without installing
// the clock again.
std::tm g_fixed;

std::tm fixed_time() { return g_fixed; }

// Makes the services see the given local date and time.
class stamps : public ::testing::Test {
protected:
    stamps() : m_previous(set_local_clock(fixed_time)) {}
    ~stamps() override { set_local_clock(m_previous); }

    static void at(int year, int month, int day, int hour, int minute, int second) {
        g_fixed = std::tm{};
        // std::tm counts years from 1900 and months from 0.
        g_fixed.tm_year = year - 1900;
        g_fixed.tm_mon = month - 1;
        g_fixed.tm_mday = day;
        g_fixed.tm_hour = hour;
        g_fixed.tm_min = minute;
        g_fixed.tm_sec = second;
    }

private:
    local_clock m_previous;
};

}  // namespace

TEST_F(stamps, date_and_time_stamps_have_leading_zeros_never_blanks) {
    // The year shows as two digits, so 2000 gives 00 and 2099 gives 99. Single-digit parts are
    // zero-padded: 9:05:07 becomes 09:05:07.
    struct {
        int year, month, day, hour, minute, second;
        const char *date, *time;
    } const cases[] = {
        {2000, 1, 1, 0, 0, 0, "01/01/00", "00:00:00"},
        {2026, 12, 6, 9, 5, 7, "12/06/26", "09:05:07"},
        {2099, 12, 31, 23, 59, 59, "12/31/99", "23:59:59"},
    };
    for (const auto &c : cases) {
        at(c.year, c.month, c.day, c.hour, c.minute, c.second);
        char date[8], time[8];
        date_stamp(date);
        time_stamp(time);
        EXPECT_EQ(text_source(date).view(), c.date);
        EXPECT_EQ(text_source(time).view(), c.time);
    }
}

TEST_F(stamps, parts_are_numbers_with_the_year_in_this_century) {
    at(2026, 12, 6, 9, 55, 18);
    // hundredths starts at 99 to show that time_parts overwrites it with 0.
    shortint year, month, day, hour, minute, second, hundredths = 99;
    date_parts(&year, &month, &day);
    time_parts(&hour, &minute, &second, &hundredths);
    EXPECT_EQ(year, 2026);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(day, 6);
    EXPECT_EQ(hour, 9);
    EXPECT_EQ(minute, 55);
    EXPECT_EQ(second, 18);
    EXPECT_EQ(hundredths, 0);
}

TEST_F(stamps, a_stamp_changes_only_its_eight_characters) {
    at(2026, 12, 6, 9, 55, 18);
    char line[80];
    blank(line);
    // Only the first 8 of the 80 blanks change.
    date_stamp(line);
    EXPECT_EQ(text_source(line).view(), "12/06/26" + std::string(72, ' '));

    // A field shorter than a stamp gets what fits and nothing beyond it.
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    ::time_stamp(buffer, 5);
    EXPECT_EQ(text_source(buffer).view(), "09:55###");
}
