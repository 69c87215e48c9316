#include "bridge/io_errors.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bridge/libf2c.h"
#include "bridge/records.h"
#include "shell/console_calls.h"

#ifndef _WIN32
static_assert(sizeof(f2c_unit) == 64);
#endif

namespace {

constexpr int first_library_error = 100;
constexpr int last_library_error = 129;
constexpr std::intptr_t unit_count = 100;

// The number of the current unit, and its slot when the number lies in the
// table. The library points at the slot before it checks the number, so
// after an illegal unit number the pointer may lie anywhere: it is only
// measured, never read through.
struct current_unit {
    std::intptr_t number;
    const f2c_unit* slot;
};

current_unit unit_of(const f2c_unit* unit) {
    const std::intptr_t offset =
        reinterpret_cast<std::intptr_t>(unit) - reinterpret_cast<std::intptr_t>(f__units);
    const std::intptr_t number = offset / static_cast<std::intptr_t>(sizeof(f2c_unit));
    return {number, number >= 0 && number < unit_count ? unit : nullptr};
}

}  // namespace

void io_error_line(const char* text) {
    std::string line = " DUD/Zendrix_abort= ";
    line += text ? text : "";
    line += " \n";
    // A long text (a long file name, say) is cut at the line's limit.
    if (line.size() > IO_ERROR_LINE_MAX) line.resize(IO_ERROR_LINE_MAX);
    console_write_line(line.c_str());
}

void io_error_stop(const char* text, int /*kill*/) {
    io_error_line("File input/output error SIGNAL executed\n");
    std::array<char, 152> message{};
    std::snprintf(message.data(), message.size(), "MSG=%s", text ? text : "");
    io_error_line(message.data());
    abort_prompt();
}

void abort_prompt(void) {
    console_write_line("Press <Enter> to try again and continue with error");
    console_write_line("or Close this window now to exit!");
    // Enter, an interrupt and a Quit all end the wait alike; closing the
    // console ends the process inside the read.
    std::array<char, CONSOLE_LINE_CAPACITY> scratch{};
    console_read_line(scratch.data());
}

// libf2c's report of a failed I/O statement that has no error branch, piece
// by piece as the library words it, but on the console, where the user
// looks. The library then returns the error number from the failing call.
void f__fatal(int number, const char* where) {
    // The library may return errno itself once the report is done (its
    // failed OPEN does), so the report gives it back as it found it: the
    // console calls and perror change it.
    const int entry_errno = errno;
    const std::string word = where ? where : "";
    if (number >= 0 && number < first_library_error) {
        // The operating system's text stays on the real standard error.
        errno = number;
        std::perror(word.c_str());
    } else if (number == -1) {
        io_error_line((word + ": end of file\n").c_str());
    } else if (number >= first_library_error && number <= last_library_error) {
        io_error_line((word + ": " + F_err[number - first_library_error] + "\n").c_str());
    } else {
        io_error_line((word + ": illegal error number " + std::to_string(number) + "\n").c_str());
    }

    if (f__curunit) {
        const current_unit unit = unit_of(f__curunit);
        io_error_line(("apparent state: unit " + std::to_string(unit.number) + " ").c_str());
        // The name the program opened the unit under, which is the one the
        // user knows; the library's own (fort.NN, say) when it has none.
        const char* name = nullptr;
        if (unit.slot) {
            name = wdornik::opened_file_name(static_cast<ftnint>(unit.number));
            if (!name) name = unit.slot->ufnm;
        }
        io_error_line(name ? (std::string("named ") + name + "\n").c_str() : "(unnamed)\n");
    } else {
        io_error_line("apparent state: internal I/O\n");
    }
    if (f__fmtbuf) io_error_line((std::string("last format: ") + f__fmtbuf + "\n").c_str());
    io_error_line((std::string("lately ") + (f__reading ? "reading" : "writing") + " " +
                   (f__sequential ? "sequential" : "direct") + " " +
                   (f__formatted ? "formatted" : "unformatted") + " " +
                   (f__external ? "external" : "internal"))
                      .c_str());
    io_error_stop(" IO", 1);
    errno = entry_errno;
}

// The library's terminating routine: instead of ending the process it stops
// for the abort prompt and returns, so the failing statement returns too.
void sig_die(const char* text, int kill) {
    const int entry_errno = errno;
    io_error_stop(text, kill);
    errno = entry_errno;
}
