// The I/O statements of the text program, each one call over libf2c's
// start / item / end entries, so that a report line reads as one statement.
//
// A statement whose name begins with try_ has an error branch (and, for a
// sequential read, an end-of-file branch): it returns the library's error
// number (-1 at end of file) and shows nothing. The others report a failure
// through the library's error report, which may return; they then give the
// error number back as well, and callers that have nothing to do about it
// simply go on.
//
// Items: text (a field, a literal, any text_source) is transferred with its
// length; a 16-bit integer is transferred as a 2-byte item, which the
// library's integer editing handles.
#ifndef WDORNIK_BRIDGE_RECORDS_H
#define WDORNIK_BRIDGE_RECORDS_H

#include "bridge/field.h"

namespace wdornik {

// The units the text program uses.
inline constexpr ftnint LOG_UNIT = 31;
inline constexpr ftnint TABLE_UNIT = 71;

namespace detail {

inline char *format_address(const char *format) { return const_cast<char *>(format); }

inline integer put_item(text_source text) {
    ftnint one = 1;
    return do_fio(&one, const_cast<char *>(text.data()), text.size());
}

inline integer put_item(shortint value) {
    ftnint one = 1;
    return do_fio(&one, reinterpret_cast<char *>(&value), sizeof value);
}

inline integer get_item(text_field target) {
    ftnint one = 1;
    return do_fio(&one, target.data(), target.size());
}

inline integer get_item(shortint &target) {
    ftnint one = 1;
    return do_fio(&one, reinterpret_cast<char *>(&target), sizeof target);
}

template <class... Items>
integer put_all(Items &&...items) {
    integer result = 0;
    ((result = result != 0 ? result : put_item(items)), ...);
    return result;
}

template <class... Targets>
integer get_all(Targets &&...targets) {
    integer result = 0;
    ((result = result != 0 ? result : get_item(targets)), ...);
    return result;
}

// Runs a statement: its start, then the items while all goes well, then its
// end. A statement stops at its first failure: after a failed start the
// library has no unit or format to go on with.
template <class Start, class Control, class Transfer>
integer run_statement(Start start, Control &control, Transfer transfer, integer (*end)()) {
    integer result = start(&control);
    if (result == 0) result = transfer();
    if (result == 0) result = end();
    return result;
}

template <class... Items>
integer write_external(flag branch, ftnint unit, const char *format, Items &&...items) {
    cilist control{branch, unit, 0, format_address(format), 0};
    return run_statement(s_wsfe, control, [&] { return put_all(items...); }, e_wsfe);
}

template <class... Targets>
integer read_external(flag branch, ftnint unit, const char *format, Targets &&...targets) {
    cilist control{branch, unit, branch, format_address(format), 0};
    return run_statement(s_rsfe, control, [&] { return get_all(targets...); }, e_rsfe);
}

}  // namespace detail

// WRITE (unit, format) items: one record, ended by a line end.
template <class... Items>
integer write_record(ftnint unit, const char *format, Items &&...items) {
    return detail::write_external(0, unit, format, items...);
}

// READ (unit, format) targets: one record.
template <class... Targets>
integer read_record(ftnint unit, const char *format, Targets &&...targets) {
    return detail::read_external(0, unit, format, targets...);
}

// READ (unit, format, ERR=, END=) targets: -1 at end of file.
template <class... Targets>
integer try_read_record(ftnint unit, const char *format, Targets &&...targets) {
    return detail::read_external(1, unit, format, targets...);
}

// WRITE (record, format) items: the record is the whole field; what the
// items leave of it becomes blanks.
template <class... Items>
integer write_internal(text_field record, const char *format, Items &&...items) {
    icilist control{0, record.data(), 0, detail::format_address(format), record.size(), 1};
    return detail::run_statement(s_wsfi, control, [&] { return detail::put_all(items...); },
                                 e_wsfi);
}

// READ (record, format, ERR=) targets. A target keeps what was gathered
// before a failure.
template <class... Targets>
integer try_read_internal(text_source record, const char *format, Targets &&...targets) {
    icilist control{1, const_cast<char *>(record.data()), 0, detail::format_address(format),
                    record.size(), 1};
    return detail::run_statement(s_rsfi, control, [&] { return detail::get_all(targets...); },
                                 e_rsfi);
}

// OPEN (unit, FILE=name, STATUS=status, FORM=form), sequential access. The
// name is the field's text (cut at a NUL, without trailing blanks),
// translated and then resolved to the host's name. A name longer than 255
// characters before or after either step fails with ENAMETOOLONG without
// reaching the library; a name on an unmapped drive fails with ENOENT; such
// a failure is reported as a failed OPEN of that unit and name. STATUS
// "NEW" makes a regular file in the folder that the name gives, never
// through a symbolic link, and fails when anything stands under the name.
integer open_file(ftnint unit, text_source name, const char *status,
                  const char *form = "FORMATTED");
integer try_open_file(ftnint unit, text_source name, const char *status,
                      const char *form = "FORMATTED");

// CLOSE (unit, STATUS=status): "KEEP" or "DELETE". A file that is kept has
// its records written out first: the result is the error number of any
// write to the unit that did not reach the file (a full disk, say), or the
// library's for the close itself.
integer close_file(ftnint unit, const char *status = "KEEP");

// Writes out the records the unit holds so far, without waiting for the
// disk (a full one refuses the write itself): 0, or the error number of a
// write that did not reach the file. A unit not connected has none.
integer flush_file(ftnint unit);

// The name that open_file or try_open_file gave a unit, as translated and
// before it was resolved onto the host (C:\CAM\CONFIG.TBL), from the start
// of the open until the unit is closed or its open fails. Null for any
// other unit, or a number outside 0 to 99.
const char *opened_file_name(ftnint unit);

// INQUIRE (FILE=name, EXIST=): whether the name is a file or a folder. A
// name that cannot be handed to the library does not exist.
bool file_exists(text_source name);

// Whether the name is a regular file (or a link to one): not a folder, a
// pipe, a device or a socket, which cannot be read as records.
bool regular_file_exists(text_source name);

// Removes what stands under the name unless it is a regular file or a
// folder: a symbolic link (never what it points to), a pipe, a socket, a
// device.
void remove_special_file(text_source name);

}  // namespace wdornik

#endif
