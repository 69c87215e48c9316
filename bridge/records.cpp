#include "bridge/records.h"

#include "bridge/file_names.h"
#include "bridge/host_names.h"

#include <array>
#include <cerrno>
#include <optional>
#include <string>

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

integer open_unit(flag branch, ftnint unit, text_source name, const char *status,
                  const char *form) {
    file_name names;
    if (const int error = prepare_file_name(name, names)) {
        // The library could not have been given this name; its own report
        // still tells the user, exactly as a refused open would. It prints
        // the system's text for errno, not for the number it is given.
        if (!branch) {
            errno = error;
            f__fatal(error, "open");
        }
        return error;
    }
    // Named before the library opens, so that its report of a failed open
    // names the file too. A failed open leaves the unit unconnected.
    if (in_table(unit)) opened_names()[unit] = names.translated;
    olist control{branch,
                  unit,
                  names.host.data(),
                  static_cast<ftnlen>(names.host.size()),
                  const_cast<char *>(status),
                  nullptr,
                  const_cast<char *>(form),
                  0,
                  nullptr};
    const integer result = f_open(&control);
    if (result != 0) forget_name(unit);
    return result;
}

}  // namespace

integer open_file(ftnint unit, text_source name, const char *status, const char *form) {
    return open_unit(0, unit, name, status, form);
}

integer try_open_file(ftnint unit, text_source name, const char *status, const char *form) {
    return open_unit(1, unit, name, status, form);
}

integer close_file(ftnint unit, const char *status) {
    // The library disconnects the unit whatever the close reports.
    forget_name(unit);
    cllist control{0, unit, const_cast<char *>(status)};
    return f_clos(&control);
}

const char *opened_file_name(ftnint unit) {
    if (!in_table(unit) || !opened_names()[unit]) return nullptr;
    return opened_names()[unit]->c_str();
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
