#include "bridge/records.h"

#include "bridge/file_names.h"
#include "bridge/host_files.h"
#include "bridge/host_names.h"

#include <array>
#include <cstdio>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

namespace wdornik {

namespace {

constexpr ftnint UNIT_COUNT = 100;

// Per unit, the translated name it was opened under. The error report shows
// it, since that is the name the user gave; the library only knows the
// host's.
std::array<std::optional<std::string>, UNIT_COUNT> &opened_names() {
    static std::array<std::optional<std::string>, UNIT_COUNT> names;
    return names;
}

bool in_table(ftnint unit) { return unit >= 0 && unit < UNIT_COUNT; }

void forget_name(ftnint unit) {
    if (in_table(unit)) opened_names()[unit].reset();
}

// A file name as the user gave it, translated, and as the library is to be
// given it, resolved onto the host.
struct file_name {
    std::string translated;
    std::string host;
};

// Fills in both names for OPEN or INQUIRE, or gives the error number that
// stops the statement before it reaches the library.
int prepare_file_name(text_source field, file_name &names) {
    const std::string_view name = file_name_text(field);
    if (name.size() > MAX_FILE_NAME) return ENAMETOOLONG;
    std::string translated = translated_file_name(name);
    if (translated.size() > MAX_FILE_NAME) return ENAMETOOLONG;
    std::optional<std::string> resolved = host_file_name(translated);
    if (!resolved) return ENOENT;
    if (resolved->size() > MAX_FILE_NAME) return ENAMETOOLONG;
    names.translated = std::move(translated);
    names.host = std::move(*resolved);
    return 0;
}

// libf2c's number for an OPEN "NEW" of a name that is there.
constexpr int NEW_FILE_EXISTS = 128;

bool is_status(const char *status, char letter) {
    return status != nullptr && (status[0] == letter || status[0] == letter - 'A' + 'a');
}

// An OPEN stopped before the library opened anything: told and returned as
// the library tells a failed OPEN of this unit under this name, whatever
// statement ran before it.
integer refuse_open(flag branch, ftnint unit, std::string_view name, int error) {
    if (!branch) {
        opened_names()[unit] = std::string(name);
        f__curunit = &f__units[unit];
        f__fmtbuf = nullptr;  // an OPEN has no format
        f__external = 1;
        errno = error;
        f__fatal(error, "open");
        forget_name(unit);
    }
    return error;
}

integer open_unit(flag branch, ftnint unit, text_source name, const char *status,
                  const char *form) {
    file_name names;
    olist control{branch, unit, nullptr, 0, const_cast<char *>(status), nullptr,
                  const_cast<char *>(form), 0, nullptr};
    // The library tells of an illegal unit number itself.
    if (!in_table(unit)) return f_open(&control);
    if (const int error = prepare_file_name(name, names)) {
        return refuse_open(branch, unit, file_name_text(name), error);
    }
    // A new file is made here, as a regular file in the folder its name
    // gives: the library would follow a symbolic link planted under the
    // name and create, or write into, whatever that points to.
    const bool create = is_status(status, 'N');
    host_file_identity made;
    if (create) {
        if (const int error = create_new_file(names.host, made)) {
            return refuse_open(branch, unit, names.translated,
                               error == EEXIST ? NEW_FILE_EXISTS : error);
        }
        control.osta = const_cast<char *>("OLD");
    }
    // Named before the library opens, so that its report of a failed open
    // names the file too. A failed open leaves the unit unconnected.
    opened_names()[unit] = names.translated;
    control.ofnm = names.host.data();
    control.ofnmlen = static_cast<ftnlen>(names.host.size());
    const integer result = f_open(&control);
    if (result != 0) {
        forget_name(unit);
        if (create) std::remove(names.host.c_str());
        return result;
    }
    // Between the make and the library's open the name could have been
    // made to lead elsewhere; what it leads to now is not ours to write.
    if (create && !is_made_file(f__units[unit].ufd, made)) {
        cllist keep{1, unit, const_cast<char *>("KEEP")};
        f_clos(&keep);
        forget_name(unit);
        return refuse_open(branch, unit, names.translated, NEW_FILE_EXISTS);
    }
    return 0;
}

}  // namespace

integer open_file(ftnint unit, text_source name, const char *status, const char *form) {
    return open_unit(0, unit, name, status, form);
}

integer try_open_file(ftnint unit, text_source name, const char *status, const char *form) {
    return open_unit(1, unit, name, status, form);
}

namespace {

integer write_out(ftnint unit, before_close closing) {
    if (!in_table(unit) || f__units[unit].ufd == nullptr) return 0;
    // A file whose last transfer was a read (the table) holds nothing of
    // ours to check.
    if (!f__units[unit].uwrt) return 0;
    return flush_stream(f__units[unit].ufd, closing);
}

}  // namespace

integer flush_file(ftnint unit) { return write_out(unit, before_close::no); }

integer close_file(ftnint unit, const char *status) {
    // The library's close looks at nothing the system reports, so the
    // records of a file that is kept are written out and checked first.
    const integer unwritten = is_status(status, 'K') ? write_out(unit, before_close::yes) : 0;
    // The library disconnects the unit whatever the close reports.
    forget_name(unit);
    cllist control{0, unit, const_cast<char *>(status)};
    const integer result = f_clos(&control);
    return result != 0 ? result : unwritten;
}

const char *opened_file_name(ftnint unit) {
    if (!in_table(unit) || !opened_names()[unit]) return nullptr;
    return opened_names()[unit]->c_str();
}

bool regular_file_exists(text_source name) {
    file_name names;
    return prepare_file_name(name, names) == 0 && is_regular_file(names.host);
}

void remove_special_file(text_source name) {
    file_name names;
    if (prepare_file_name(name, names) == 0) remove_special_file(names.host);
}

bool file_exists(text_source name) {
    file_name names;
    if (prepare_file_name(name, names) != 0) return false;
    ftnint exists = 0;
    inlist control{};
    control.infile = names.host.data();
    control.infilen = static_cast<ftnlen>(names.host.size());
    control.inex = &exists;
    f_inqu(&control);
    return exists != 0;
}

}  // namespace wdornik
