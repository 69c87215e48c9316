// The local date and time, as numbers and as fixed 8-character stamps.
#ifndef WDORNIK_SERVICES_STAMPS_H
#define WDORNIK_SERVICES_STAMPS_H

#include "bridge/field.h"

#include <ctime>

extern "C" {

// Month 1 to 12, day 1 to 31, year 2000 + the year within the century.
int date_parts(shortint *year, shortint *month, shortint *day);

// Hour 0 to 23, minute and second 0 to 59; hundredths is always 0.
int time_parts(shortint *hour, shortint *minute, shortint *second, shortint *hundredths);

// "MM/DD/YY" / "HH:MM:SS" into the first 8 characters of the field (fewer
// if the field is shorter); the rest of the field is not touched.
int date_stamp(char *stamp, ftnlen stamp_length);
int time_stamp(char *stamp, ftnlen stamp_length);

}

namespace wdornik {

inline void date_stamp(text_field stamp) { ::date_stamp(stamp.data(), stamp.size()); }
inline void time_stamp(text_field stamp) { ::time_stamp(stamp.data(), stamp.size()); }

// Where the local date and time come from, so that a test can fix them.
using local_clock = std::tm (*)();

// The local time of the running system.
std::tm system_local_time();

// Makes the services read clock (the system's when null); returns the
// clock it replaces.
local_clock set_local_clock(local_clock clock);

}  // namespace wdornik

#endif
