#include "services/config_table.h"

#include "bridge/records.h"
#include "services/field_utils.h"

#include <algorithm>

namespace wdornik {

namespace {

// Where environment values and the root are worked on: room for the longest
// value an environment look-up gives, 254 characters and its NUL.
constexpr ftnlen ENV_WORK_LENGTH = 255;

// A table line as the reader sees it.
constexpr ftnlen RECORD_LENGTH = 80;

// Strips the CR of a table written with CR LF line ends, so that it never
// becomes part of a value.
void drop_carriage_return(text_field record) {
    ftnlen last = record.size();
    while (last > 0 && record.data()[last - 1] == ' ') --last;
    if (last > 0 && record.data()[last - 1] == '\r') record.data()[last - 1] = ' ';
}

// The value in a record that belongs to the key: after the first "=" behind
// the key's K characters, from the first non-blank to the next blank (or
// NUL, which ends text here) or column 80. Empty when there is none.
text_source value_in_record(text_source record, ftnlen key_length) {
    const int equals = index_of(record.sub(key_length + 1, record.size()), "=");
    if (equals == 0) return record.sub(1, 0);
    ftnlen first = key_length + equals + 1;
    while (first <= record.size() && record.data()[first - 1] == ' ') ++first;
    ftnlen last = first;
    while (last <= record.size() && record.data()[last - 1] != ' ' &&
           record.data()[last - 1] != '\0') {
        ++last;
    }
    return record.sub(first, last - 1);
}

// Candidates for the table, in the order they are tried. Only a regular
// file is a table: a pipe or a device (/dev/zero, say) would never end,
// and a folder or a socket cannot be read at all, so each of them counts
// as not there and the next candidate is tried.
bool find_table(text_field path, text_source root, text_source table) {
    concat(path, {root, "\\", table});
    if (regular_file_exists(path)) return true;
    const text_source fallback_folders[] = {"C:\\", "C:\\DARUVE\\", "D:\\DARUVE\\", "\\DARUVE\\"};
    for (text_source folder : fallback_folders) {
        concat(path, {folder, table});
        if (regular_file_exists(path)) return true;
    }
    return false;
}

}  // namespace

void table_name(text_field name, shortint user) {
    assign(name, "CONFIG.TBL");
    if (user != 0) write_internal(name.sub(9, 10), "(i2.2)", user);
}

shortint env_value(text_source name, text_field value) {
    shortint length = 0;
    ::env_value(name.data(), value.data(), &length, name.size(), value.size());
    return length;
}

shortint config_root(text_field root) {
    shortint length = 0;
    ::config_root(root.data(), &length, root.size());
    return length;
}

shortint user_number() {
    shortint number = 0;
    ::user_number(&number);
    return number;
}

bool config_table_path(text_field path) {
    static char root[ENV_WORK_LENGTH];
    static char table[10];
    const shortint root_length = config_root(root);
    table_name(table, user_number());
    return find_table(path, text_source(root).sub(1, root_length), table);
}

void config_value(text_field key, text_field value) {
    ::config_value(key.data(), value.data(), key.size(), value.size());
}

}  // namespace wdornik

using namespace wdornik;

extern "C" int env_value(const char *name, char *value, shortint *length, ftnlen name_length,
                         ftnlen value_length) {
    static char name_work[ENV_WORK_LENGTH];
    static char value_work[ENV_WORK_LENGTH];
    assign(name_work, text_source(std::string_view(name, std::max<ftnlen>(name_length, 0))));
    // The longest name is 254 characters: the last position always ends it.
    name_work[ENV_WORK_LENGTH - 1] = ' ';
    *std::find(name_work, name_work + ENV_WORK_LENGTH, ' ') = '\0';
    blank(value_work);
    ::env_to_field(name_work, value_work, ENV_WORK_LENGTH, ENV_WORK_LENGTH);
    ::trim_length(value_work, length, ENV_WORK_LENGTH);
    ::upper_field(value_work, ENV_WORK_LENGTH);
    assign(text_field(value, std::min<ftnlen>(*length, value_length)), value_work);
    return 0;
}

extern "C" int config_root(char *root, shortint *length, ftnlen root_length) {
    static char work[ENV_WORK_LENGTH];
    shortint found = 0;
    ::env_value("DARUVE", work, &found, 6, ENV_WORK_LENGTH);
    assign(text_field(root, root_length), text_source(work).sub(1, found));
    *length = found;
    return 0;
}

extern "C" int user_number(shortint *number) {
    static char value_work[ENV_WORK_LENGTH];
    static char digits[80];
    *number = 0;
    shortint length = 0;
    ::env_value("REVEVA", value_work, &length, 6, ENV_WORK_LENGTH);
    if (length <= 0) return 0;
    ftnlen first = 1;
    while (first <= length && value_work[first - 1] == ' ') ++first;
    assign(digits, text_source(value_work).sub(first, length));
    // Whatever was gathered before a character that is not part of a number
    // stays; that error is no concern of the caller's.
    try_read_internal(digits, trim_length(digits) == 1 ? "(i1)" : "(i2)", *number);
    return 0;
}

extern "C" int config_value(char *key, char *value, ftnlen key_length, ftnlen value_length) {
    static char path[280];
    static char record[RECORD_LENGTH];

    const text_field key_field(key, key_length);
    const text_field value_field(value, value_length);
    blank(value_field);
    upper_field(key_field);
    // Every key follows the one rule: a blank key belongs to every line, so
    // the first line decides; one longer than a line belongs to none, since
    // a line is blank beyond its 80 characters.
    const shortint significant = trim_length(key_field);

    if (!config_table_path(path)) return 0;
    // When the open fails (after its report) the unit is not connected, and
    // a read would make the library create fort.71 here.
    if (open_file(TABLE_UNIT, path, "OLD") != 0) return 0;

    for (;;) {
        // A read error ends the look-up as end of file does; the unit is
        // closed either way, since an open of a still-connected unit would
        // go on reading where this one stopped.
        if (try_read_record(TABLE_UNIT, "(a80)", record) != 0) break;
        drop_carriage_return(record);
        upper_field(record);
        if (compare(text_source(record).sub(1, std::min<ftnlen>(significant, RECORD_LENGTH)),
                    text_source(key_field).sub(1, significant)) != 0) {
            continue;
        }
        assign(value_field, value_in_record(record, significant));
        break;
    }
    close_file(TABLE_UNIT, "KEEP");
    return 0;
}
