// Small services on text fields: significant length, upper-casing, and the
// environment and current directory placed into a field.
#ifndef WDORNIK_SERVICES_FIELD_UTILS_H
#define WDORNIK_SERVICES_FIELD_UTILS_H

#include "bridge/field.h"

#include <string_view>

extern "C" {

// Copies the value of the environment variable named by the C string name
// (read no further than name_length), at most 254 characters and never more
// than the field can hold with a NUL, followed by one NUL, to the start of
// the field. An unset or empty variable leaves the field as it was.
int env_to_field(const char *name, char *field, ftnlen name_length, ftnlen field_length);

// length = position of the last character whose code is above 32, 0 if none.
int trim_length(const char *field, shortint *length, ftnlen field_length);

// a to z become A to Z, up to the first NUL or the end of the field.
int upper_field(char *field, ftnlen field_length);

// Copies the current directory in DOS form (C:\WORK) and a NUL to the start
// of the field; leaves the field as it was when the directory cannot be
// read, or when its name is longer than 255 characters or than the field
// can hold with a NUL.
int cwd_to_field(char *field, ftnlen field_length);

}

namespace wdornik {

shortint trim_length(text_source field);
void upper_field(text_field field);
void env_to_field(std::string_view name, text_field field);
void cwd_to_field(text_field field);

}  // namespace wdornik

#endif
