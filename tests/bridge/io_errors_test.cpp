#include "bridge/io_errors.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "bridge/records.h"
#include "tests/support/host.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_environment.h"
#include "shell/console_calls.h"

// libf2c's statement entry points are called here directly, the way the
// text program's statements call them, so that its error path runs for real.
#include "bridge/libf2c.h"

namespace {

using lines = std::vector<std::string>;

const lines stop_lines = {
    " DUD/Zendrix_abort= File input/output error SIGNAL executed\n \n",
    " DUD/Zendrix_abort= MSG= IO \n",
    "Press <Enter> to try again and continue with error",
    "or Close this window now to exit!",
    read_mark,
};

std::string error_line(const std::string& text) { return " DUD/Zendrix_abort= " + text + " \n"; }

lines report(lines pieces) {
    lines out;
    for (const auto& piece : pieces) out.push_back(error_line(piece));
    out.insert(out.end(), stop_lines.begin(), stop_lines.end());
    return out;
}

// Formats must outlive the statement: the library keeps a pointer to the
// last one for its report.
char a80[] = "(a80)";
char i2[] = "(i2)";
char status_old[] = "OLD";

integer open_old(integer unit, const std::string& path) {
    olist open{0, unit, const_cast<char*>(path.c_str()), static_cast<ftnlen>(path.size()),
               status_old, nullptr, nullptr, 0, nullptr};
    return f_open(&open);
}

void close_unit(integer unit) {
    cllist close{1, unit, nullptr};
    f_clos(&close);
}

// A sequential read of one 80-character record with no error branch; the
// result is the first failing call's error number.
integer read_record(integer unit) {
    cilist control{0, unit, 0, a80, 0};
    std::array<char, 80> record{};
    ftnint one = 1;
    if (integer failed = s_rsfe(&control)) return failed;
    if (integer failed = do_fio(&one, record.data(), 80)) return failed;
    return e_rsfe();
}

// A sequential write of one text item with no error branch.
integer write_text(integer unit) {
    cilist control{0, unit, 0, a80, 0};
    char text[] = "text";
    ftnint one = 1;
    if (integer failed = s_wsfe(&control)) return failed;
    if (integer failed = do_fio(&one, text, 4)) return failed;
    return e_wsfe();
}

// An internal read of a two-digit number with no error branch.
integer read_number(std::string text) {
    icilist control{0, text.data(), 0, i2, static_cast<ftnlen>(text.size()), 1};
    shortint number = 0;
    ftnint one = 1;
    if (integer failed = s_rsfi(&control)) return failed;
    if (integer failed = do_fio(&one, reinterpret_cast<char*>(&number), sizeof number)) return failed;
    return e_rsfi();
}

class io_errors : public testing::Test {
protected:
    void SetUp() override { reset_console(); }
    const lines& transcript() { return the_console().transcript; }
    // An empty file of that name in a folder of the test's own.
    std::string make_file(const std::string& name) { return m_scratch.file(name).string(); }

    wdornik_test::temp_folder m_scratch;
};

TEST_F(io_errors, an_error_line_wraps_the_text_and_never_exceeds_131_characters) {
    const std::string long_text(200, 'n');
    io_error_line("abc");
    io_error_line(long_text.c_str());
    ASSERT_EQ(transcript().size(), 2u);
    EXPECT_EQ(transcript()[0], " DUD/Zendrix_abort= abc \n");
    EXPECT_EQ(transcript()[1], (" DUD/Zendrix_abort= " + long_text).substr(0, IO_ERROR_LINE_MAX));
}

TEST_F(io_errors, a_stop_reports_and_waits_once_whatever_ends_the_wait) {
    for (int status : {CONSOLE_READ_LINE, CONSOLE_READ_INTERRUPT, CONSOLE_READ_QUIT}) {
        reset_console();
        the_console().answer(status, "anything");
        io_error_stop(" IO", 1);
        EXPECT_EQ(transcript(), stop_lines) << "read status " << status;
    }
}

TEST_F(io_errors, end_of_file_on_a_named_unit_reports_unit_name_format_and_state) {
    const std::string path = make_file("empty.tbl");
    ASSERT_EQ(open_old(71, path), 0);
    EXPECT_EQ(read_record(71), -1);
    close_unit(71);
    EXPECT_EQ(transcript(), report({"fmt: end of file\n", "apparent state: unit 71 ",
                                    "named " + path + "\n", "last format: (a80)\n",
                                    "lately reading sequential formatted external"}));
}

TEST_F(io_errors, an_internal_read_error_reports_internal_io_without_a_name) {
    EXPECT_EQ(read_number("ab"), 115);
    EXPECT_EQ(transcript(), report({"fmt: read unexpected character\n",
                                    "apparent state: internal I/O\n", "last format: (i2)\n",
                                    "lately reading sequential formatted internal"}));
}

TEST_F(io_errors, an_operating_system_error_is_told_on_standard_error_only) {
    read_number("12");  // the state that the report tells is the last statement's
    const std::string path = (m_scratch.path() / "no-such-folder" / "CONFIG.TBL").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(open_old(72, path), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "open: No such file or directory\n");
    // An OPEN has no format, and it is external I/O.
    EXPECT_EQ(transcript(), report({"apparent state: unit 72 ", "named " + path + "\n",
                                    "lately reading sequential formatted external"}));
}

TEST_F(io_errors, every_failure_in_a_run_reports_and_returns_alike) {
    const lines one = report({"fmt: read unexpected character\n",
                              "apparent state: internal I/O\n", "last format: (i2)\n",
                              "lately reading sequential formatted internal"});
    for (int failure = 1; failure <= 3; ++failure) {
        reset_console();
        EXPECT_EQ(read_number("x1"), 115) << "failure " << failure;
        EXPECT_EQ(transcript(), one) << "failure " << failure;
    }
    // The library is still sound after them.
    reset_console();
    EXPECT_EQ(read_number("42"), 0);
    EXPECT_TRUE(transcript().empty());
}

TEST_F(io_errors, a_unit_number_outside_the_table_is_told_without_reading_a_unit) {
    // The library points its current unit at the number's slot before it
    // checks the number, so the slot may lie anywhere.
    for (integer unit : {100, -1, 1000000}) {
        reset_console();
        read_number("12");  // a statement that leaves no format behind
        EXPECT_EQ(write_text(unit), 101) << "unit " << unit;
        EXPECT_EQ(transcript(), report({"startio: illegal unit number\n",
                                        "apparent state: unit " + std::to_string(unit) + " ",
                                        "(unnamed)\n", "lately writing sequential formatted external"}))
            << "unit " << unit;
    }
}

TEST_F(io_errors, a_long_file_name_is_cut_at_the_end_of_its_error_line) {
    const std::string path = make_file(std::string(150, 'L') + ".TBL");
    ASSERT_EQ(open_old(71, path), 0);
    EXPECT_EQ(read_record(71), -1);
    close_unit(71);
    ASSERT_GE(transcript().size(), 3u);
    EXPECT_EQ(transcript()[2], error_line("named " + path).substr(0, IO_ERROR_LINE_MAX));
    EXPECT_EQ(transcript()[3], error_line("last format: (a80)\n"));
}

// Units that the program opens through its own OPEN, on a drive C: mapped
// to a fresh folder whose names differ in case from the DOS names.
class named_units : public io_errors {
protected:
    named_units() {
        m_folder.file("cam/config.tbl");
        m_environment.set("HALVARD_DRIVES", "C=" + m_folder.path().string());
        m_environment.set("*07", "C:\\CAM");
    }

    void SetUp() override { SKIP_WITHOUT_DRIVE_MAP(); }

    std::string host_table() const { return (m_folder.path() / "cam" / "config.tbl").string(); }

    wdornik_test::scoped_environment m_environment;
    wdornik_test::temp_folder m_folder;
};

TEST_F(named_units, the_report_names_a_unit_by_its_translated_dos_name) {
    ASSERT_EQ(wdornik::open_file(71, "*07\\CONFIG.TBL", "OLD"), 0);
    EXPECT_EQ(read_record(71), -1);
    wdornik::close_file(71);
    EXPECT_EQ(transcript(), report({"fmt: end of file\n", "apparent state: unit 71 ",
                                    "named C:\\CAM\\CONFIG.TBL\n", "last format: (a80)\n",
                                    "lately reading sequential formatted external"}));

    // A failed open names the file it could not open.
    reset_console();
    read_number("12");
    testing::internal::CaptureStderr();
    EXPECT_EQ(wdornik::open_file(71, "C:\\CAM\\MISSING.TBL", "OLD"), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "open: No such file or directory\n");
    EXPECT_EQ(transcript(), report({"apparent state: unit 71 ", "named C:\\CAM\\MISSING.TBL\n",
                                    "lately reading sequential formatted external"}));
}

TEST_F(named_units, a_name_refused_before_the_library_sees_it_is_reported_as_that_open) {
    const std::string long_name = "C:\\" + std::string(300, 'N');
    const struct {
        const char* what;
        std::string name;
        int error;
        const char* system_text;
    } cases[] = {
        {"too long", long_name, ENAMETOOLONG, "File name too long"},
        {"unmapped drive", "Q:\\CONFIG.TBL", ENOENT, "No such file or directory"},
    };
    for (const auto& c : cases) {
        reset_console();
        read_number("12");  // leaves the state of an internal read behind
        testing::internal::CaptureStderr();
        EXPECT_EQ(wdornik::open_file(71, c.name, "OLD"), c.error) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("open: ") + c.system_text + "\n");
        lines expected = report({"apparent state: unit 71 ", "named " + c.name + "\n",
                                 "lately reading sequential formatted external"});
        expected[1] = expected[1].substr(0, IO_ERROR_LINE_MAX);
        EXPECT_EQ(transcript(), expected) << c.what;
        EXPECT_EQ(wdornik::opened_file_name(71), nullptr) << c.what;
    }
}

TEST_F(named_units, a_unit_no_longer_open_under_a_dos_name_goes_back_to_the_library_name) {
    const struct {
        const char* what;
        void (*leave)();
    } cases[] = {
        {"closed", [] {
             wdornik::open_file(71, "C:\\CAM\\CONFIG.TBL", "OLD");
             wdornik::close_file(71);
         }},
        {"failed to open", [] { wdornik::try_open_file(71, "C:\\CAM\\CONFIG.TBL", "NEW"); }},
    };
    for (const auto& c : cases) {
        c.leave();
        reset_console();
        ASSERT_EQ(open_old(71, host_table()), 0) << c.what;
        EXPECT_EQ(read_record(71), -1) << c.what;
        close_unit(71);
        ASSERT_GE(transcript().size(), 3u) << c.what;
        EXPECT_EQ(transcript()[2], error_line("named " + host_table() + "\n")) << c.what;
    }
}

}  // namespace
