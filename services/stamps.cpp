/*
 * Reports the local date and time through a replaceable clock function, which defaults to the
 * system's local time. date_parts and time_parts split the clock's reading into numbers.
 * date_stamp and time_stamp edit those numbers into the 8-character templates "MM/DD/YY" and
 * "HH:MM:SS". All four read through g_local_clock, so a clock set with set_local_clock feeds every
 * one of them.
 */
#include "services/stamps.h"

#include "bridge/records.h"

#include <algorithm>

namespace wdornik {

namespace {

// Never null: set_local_clock puts system_local_time in place of a null clock.
local_clock g_local_clock = system_local_time;

// Two positions of a stamp: the number edited right-justified, with a
// leading zero in place of the edit's leading blank.
void edit_two_digits(text_field part, shortint value) {
    // The edit is right-justified, so 7 becomes " 7" and then "07".
    write_internal(part, "(I2)", value);
    if (part.data()[0] == ' ') part.data()[0] = '0';
}

// Fills the template's three number positions and copies the 8 characters
// (no more than the field holds) to the start of the caller's field.
void write_stamp(char *stamp, ftnlen stamp_length, const char *pattern, shortint first,
                 shortint second, shortint third) {
    static char work[8];
    // The template's separators in positions 3 and 6 stay; only the three digit pairs are
    // overwritten.
    assign(work, std::string_view(pattern));
    edit_two_digits(text_field(work).sub(1, 2), first);
    edit_two_digits(text_field(work).sub(4, 5), second);
    edit_two_digits(text_field(work).sub(7, 8), third);
    // Copies at most 8 characters: a field of 5 receives "MM/DD", and anything past the eighth
    // position is not touched.
    assign(text_field(stamp, std::min<ftnlen>(stamp_length, sizeof work)), work);
}

}  // namespace

std::tm system_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
#ifdef _WIN32
    localtime_s(&parts, &now);
#else
    localtime_r(&now, &parts);
#endif
    return parts;
}

local_clock set_local_clock(local_clock clock) {
    const local_clock previous = g_local_clock;
    g_local_clock = clock != nullptr ? clock : system_local_time;
    return previous;
}

}  // namespace wdornik

using namespace wdornik;

extern "C" int date_parts(shortint *year, shortint *month, shortint *day) {
    // tm_year counts from 1900, so 2024 gives 124, then 24, and the year reported is 2024.
    const std::tm now = g_local_clock();
    *month = static_cast<shortint>(now.tm_mon + 1);
    *day = static_cast<shortint>(now.tm_mday);
    *year = static_cast<shortint>(2000 + now.tm_year % 100);
    return 0;
}

extern "C" int time_parts(shortint *hour, shortint *minute, shortint *second,
                          shortint *hundredths) {
    const std::tm now = g_local_clock();
    *hour = static_cast<shortint>(now.tm_hour);
    *minute = static_cast<shortint>(now.tm_min);
    *second = static_cast<shortint>(now.tm_sec);
    *hundredths = 0;
    return 0;
}

extern "C" int date_stamp(char *stamp, ftnlen stamp_length) {
    static shortint year, month, day;
    date_parts(&year, &month, &day);
    // For the years 2000 to 2099 that date_parts gives, this is 100 to 199, and the remainder is
    // the two-digit year: 2024 gives 124, then 24.
    shortint in_century = static_cast<shortint>(year - 1900);
    if (in_century >= 100) in_century = static_cast<shortint>(in_century % 100);
    write_stamp(stamp, stamp_length, "MM/DD/YY", month, day, in_century);
    return 0;
}

extern "C" int time_stamp(char *stamp, ftnlen stamp_length) {
    static shortint hour, minute, second, hundredths;
    time_parts(&hour, &minute, &second, &hundredths);
    write_stamp(stamp, stamp_length, "HH:MM:SS", hour, minute, second);
    return 0;
}
