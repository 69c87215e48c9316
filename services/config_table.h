// The installation's configuration: its root (DARUVE), the user number
// (REVEVA) and the value of a key in the configuration table, which is
// looked for under the root and then at fixed places.
#ifndef WDORNIK_SERVICES_CONFIG_TABLE_H
#define WDORNIK_SERVICES_CONFIG_TABLE_H

#include "bridge/field.h"

extern "C" {

// length = significant length of the variable's value (0 when unset or
// empty); the value, in capitals, goes to the start of the value field, as
// much of it as the field holds. The name ends at its first blank or NUL.
int env_value(const char *name, char *value, shortint *length, ftnlen name_length,
              ftnlen value_length);

// root = DARUVE in capitals, blank-padded or cut to the field; length = its
// full significant length, also when that is more than the field holds.
int config_root(char *root, shortint *length, ftnlen root_length);

// The number in the first one or two characters of REVEVA after its leading
// blanks; 0 when unset, blank or not a number.
int user_number(shortint *number);

// value = the key's value from the configuration table, in capitals, blank
// when there is none. The key is upper-cased in place.
int config_value(char *key, char *value, ftnlen key_length, ftnlen value_length);

}

namespace wdornik {

shortint env_value(text_source name, text_field value);
shortint config_root(text_field root);
shortint user_number();
void config_value(text_field key, text_field value);

// The table's 10-character name: CONFIG.TBL for user 0, else CONFIG.T and
// the number in two digits (two asterisks when it does not fit).
void table_name(text_field name, shortint user);

// The table that a look-up would read now: true, with its name in path, when
// one of the places it is looked for holds it.
bool config_table_path(text_field path);

}  // namespace wdornik

#endif
