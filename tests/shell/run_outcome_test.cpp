#include <gtest/gtest.h>

#include <ctime>

#include <nlohmann/json.hpp>

#include "shell/run_outcome.h"
#include "tests/support/scoped_environment.h"

namespace {

// The summary's date and time is local time with its offset from UTC, on
// either side of UTC and across the turn of a year. The zones are given as
// POSIX rules, so no zone database is needed.
TEST(run_outcome, the_date_and_time_carry_the_offset_of_the_local_zone) {
    struct zone_case {
        const char* tz;
        const char* expected;
    };
    const zone_case cases[] = {
        {"UTC0", "1970-01-01T00:00:00+00:00"},
        {"IST-5:30", "1970-01-01T05:30:00+05:30"},
        {"NST3:30", "1969-12-31T20:30:00-03:30"},
        {"XYZ-14", "1970-01-01T14:00:00+14:00"},
    };
    wdornik_test::scoped_environment environment;
    for (const zone_case& c : cases) {
        environment.set("TZ", c.tz);
        tzset();
        const nlohmann::json json = nlohmann::json::parse(SummaryJson(wdornik::report_findings{}, 0));
        EXPECT_EQ(json["date_time"], c.expected) << c.tz;
    }
    environment.unset("TZ");
    tzset();
}

}  // namespace
