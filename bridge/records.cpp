#include "bridge/records.h"

#include "bridge/file_names.h"
#include "bridge/host_names.h"

#include <cerrno>
#include <optional>
#include <string>

namespace wdornik {

namespace {

// The host name that OPEN or INQUIRE hands to the library, or the error
// number that stops the statement before it gets there.
int prepare_file_name(text_source field, std::string &host) {
    const std::string_view name = file_name_text(field);
    if (name.size() > MAX_FILE_NAME) return ENAMETOOLONG;
    const std::string translated = translated_file_name(name);
    if (translated.size() > MAX_FILE_NAME) return ENAMETOOLONG;
    std::optional<std::string> resolved = host_file_name(translated);
    if (!resolved) return ENOENT;
    if (resolved->size() > MAX_FILE_NAME) return ENAMETOOLONG;
    host = std::move(*resolved);
    return 0;
}

integer open_unit(flag branch, ftnint unit, text_source name, const char *status,
                  const char *form) {
    std::string host;
    if (const int error = prepare_file_name(name, host)) {
        // The library could not have been given this name; its own report
        // still tells the user, exactly as a refused open would. It prints
        // the system's text for errno, not for the number it is given.
        if (!branch) {
            errno = error;
            f__fatal(error, "open");
        }
        return error;
    }
    olist control{branch,
                  unit,
                  host.data(),
                  static_cast<ftnlen>(host.size()),
                  const_cast<char *>(status),
                  nullptr,
                  const_cast<char *>(form),
                  0,
                  nullptr};
    return f_open(&control);
}

}  // namespace

integer open_file(ftnint unit, text_source name, const char *status, const char *form) {
    return open_unit(0, unit, name, status, form);
}

integer try_open_file(ftnint unit, text_source name, const char *status, const char *form) {
    return open_unit(1, unit, name, status, form);
}

integer close_file(ftnint unit, const char *status) {
    cllist control{0, unit, const_cast<char *>(status)};
    return f_clos(&control);
}

bool file_exists(text_source name) {
    std::string host;
    if (prepare_file_name(name, host) != 0) return false;
    ftnint exists = 0;
    inlist control{};
    control.infile = host.data();
    control.infilen = static_cast<ftnlen>(host.size());
    control.inex = &exists;
    f_inqu(&control);
    return exists != 0;
}

}  // namespace wdornik
