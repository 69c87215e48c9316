/*
 * Tests reading and writing INI-style profile entries. ReadProfileEntry returns an optional
 * string, and WriteProfileEntry returns whether the file now holds the value. Writes go through a
 * file replacement whose system calls sit in a table from LiveFileReplaceCalls. FailingCall swaps
 * one of those calls for a scope, which lets the tests make a write fail at each step and check
 * that the old file and folder stay as they were. Each test gets a scratch folder, raw byte
 * helpers and a listing of the folder's names. The POSIX-only tests fork a writer, set permissions
 * and build symbolic links. The ProfileFilePath tests choose the folder from the environment.
 */
#include "platform/app/profile_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/app/file_replace.h"
#include "tests/support/scoped_environment.h"

namespace fs = std::filesystem;
using platform::ProfileFilePath;
using platform::ReadProfileEntry;
using platform::WriteProfileEntry;

namespace {

// Members initialise in declaration order: scratch, then folder from scratch.path(), then file
// from folder. Moving file above folder would build it from an unset path.
class profile_file : public ::testing::Test {
protected:

    // Binary mode writes CR and LF bytes exactly as given, and the stream truncates any earlier
    // content.
    void Put(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Binary mode returns the line ends unchanged, so the tests can compare CR, LF and CRLF byte
    // for byte.
    std::string Get() const
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every name in the scratch folder. The tests compare it to the INI file's name alone, to
    // prove no temporary file was left behind.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            names.insert(e.path().filename().string());
        return names;
    }

    wdornik_test::temp_folder scratch;
    fs::path folder = scratch.path();
    fs::path file = folder / "wdornik.INI";
};

TEST_F(profile_file, writing_keeps_other_lines_and_puts_entries_in_place)
{
    Put("; written by hand\n"
        "[Recent File List]\n"
        "File1=C:\\A.TXT\n"
        "\n"
        "; placement below\n"
        "[Window size]\n"
        "rect=0010 0010 0500 0400\n"
        "icon=0\n"
        "\n"
        "[Other]\n"
        "keep = me\n");

    // An existing entry is rewritten on its own line.
    EXPECT_TRUE(WriteProfileEntry(file, "Window size", "rect", "0020 0030 0600 0500"));
    // A new entry goes after the section's last entry, ahead of the blank line and the comment
    // that follow it.
    EXPECT_TRUE(WriteProfileEntry(file, "Recent File List", "File2", "C:\\B.TXT"));
    // A missing section is appended at the end, after a blank line.
    EXPECT_TRUE(WriteProfileEntry(file, "Settings", "PreviewPages", "1"));

    EXPECT_EQ(Get(),
              "; written by hand\n"
              "[Recent File List]\n"
              "File1=C:\\A.TXT\n"
              "File2=C:\\B.TXT\n"
              "\n"
              "; placement below\n"
              "[Window size]\n"
              "rect=0020 0030 0600 0500\n"
              "icon=0\n"
              "\n"
              "[Other]\n"
              "keep = me\n"
              "\n"
              "[Settings]\n"
              "PreviewPages=1\n");
    // The replacement left no temporary file beside the INI.
    EXPECT_EQ(Names(), std::set<std::string>{"wdornik.INI"});
}

TEST_F(profile_file, names_compare_without_case_and_blanks_are_trimmed)
{
    Put("  [ Window Size ]  \n"
        "  RECT =  0010 0020 0300 0400  \n"
        "Max=1\n"
        ";icon=1\n");

    struct Case {
        const char* section;
        const char* entry;
        std::optional<std::string> value;
    };
    // Section and entry names match whatever their case, and the blanks around names and values
    // are dropped. A line starting with ';' is a comment, so icon is absent.
    const Case cases[] = {
        {"window size", "rect", "0010 0020 0300 0400"},
        {"WINDOW SIZE", "max", "1"},
        {"Window size", "icon", std::nullopt},  // a comment is no entry
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadProfileEntry(file, c.section, c.entry), c.value) << c.entry;

    // The matched line is rewritten as name=value: it keeps the file's spelling "RECT" and loses
    // its blanks. The padded section line stays as it was.
    EXPECT_TRUE(WriteProfileEntry(file, "window SIZE", "rEcT", "0001 0002 0003 0004"));
    EXPECT_EQ(Get(),
              "  [ Window Size ]  \n"
              "RECT=0001 0002 0003 0004\n"
              "Max=1\n"
              ";icon=1\n");
}

TEST_F(profile_file, missing_file_section_or_entry_reads_as_nothing)
{
    EXPECT_EQ(ReadProfileEntry(file, "Window size", "rect"), std::nullopt);
    Put("[Window size]\nrect=1\n[Settings]\n");
    // [Settings] is present but empty, and rect belongs only to [Window size].
    EXPECT_EQ(ReadProfileEntry(file, "Settings", "rect"), std::nullopt);
    EXPECT_EQ(ReadProfileEntry(file, "Window size", "max"), std::nullopt);
    EXPECT_EQ(ReadProfileEntry(file, "Elsewhere", "rect"), std::nullopt);
}

TEST_F(profile_file, line_ends_of_the_file_are_kept)
{
    Put("[Window size]\r\nrect=0010 0010 0500 0400\r\n");
    EXPECT_EQ(ReadProfileEntry(file, "Window size", "rect"), "0010 0010 0500 0400");
    EXPECT_TRUE(WriteProfileEntry(file, "Window size", "max", "1"));
    // The new line is ended with CRLF, as the file's own lines are.
    EXPECT_EQ(Get(), "[Window size]\r\nrect=0010 0010 0500 0400\r\nmax=1\r\n");

    Put("[a]\nb=c");  // last line without its line end
    EXPECT_TRUE(WriteProfileEntry(file, "a", "d", "e"));
    // The unended last line first gets an LF, so the new entry starts on a line of its own.
    EXPECT_EQ(Get(), "[a]\nb=c\nd=e\n");

    // A lone CR at the end ends the last line: what is written after it
    // starts a line of its own, ended as the file ends its lines, and reads
    // back.
    Put("[a]\r");
    EXPECT_TRUE(WriteProfileEntry(file, "a", "d", "e"));
    EXPECT_EQ(ReadProfileEntry(file, "a", "d"), "e");
    // A lone CR counts as the file's line end, so the new line ends with CR too.
    EXPECT_EQ(Get(), "[a]\rd=e\r");
}

TEST_F(profile_file, odd_lines_neither_hide_entries_nor_get_lost)
{
    // 5000 bytes long, so a value must be read whole whatever its length.
    const std::string longValue(5000, 'x');
    // The length argument keeps the embedded NUL; built from a C string, the value would stop at
    // 'a'.
    const std::string nulValue("a\0b", 3);
    auto content = [&](const std::string& rect) {
        // The UTF-8 byte-order mark sits before the first section line and must not hide that
        // section.
        return "\xEF\xBB\xBF[Window size]\r\n"
               "[no closing bracket\r\n"
               "no equals sign\r\n"
               "=no name\r\n"
               "nul=" + nulValue + "\r\n"
               "long=" + longValue + "\r\n"
               "rect=" + rect + "\r\n";
    };
    Put(content("0010 0010 0500 0400"));

    struct Case {
        const char* entry;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"rect", "0010 0010 0500 0400"},
        {"long", longValue},
        {"nul", nulValue},
        {"no equals sign", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadProfileEntry(file, "Window size", c.entry), c.value) << c.entry;

    // The entry is replaced where it is, and the byte-order mark stays.
    EXPECT_TRUE(WriteProfileEntry(file, "Window size", "rect", "0020 0020 0600 0500"));
    // Everything except the rect value comes back byte for byte, the mark included.
    EXPECT_EQ(Get(), content("0020 0020 0600 0500"));
}

// Files as Windows reads them; every case is an entry our program keeps.
TEST_F(profile_file, reads_as_windows_reads)
{
    struct Case {
        const char* what;
        std::string content;
        const char* entry;
        std::optional<std::string> value;
        int number;  // as an integer, with 7 for the default
    };
    // Only the first [Window size] counts, so later copies of the section, in any case, are
    // ignored. One pair of matching quotes is removed and the blanks inside it are kept. For the
    // numbers, the digits run up to the first other character, so "0010 0010 ..." gives 10. 0x, 0o
    // and 0b prefixes choose the base: -0X1f gives -31 and 0o17 gives 15. Results beyond int clamp
    // to INT_MAX or INT_MIN.
    const Case cases[] = {
        {"lone CR line ends", "[Window size]\ricon=1\rmax=1\r", "max", "1", 1},
        {"a lone CR at the end", "[Window size]\nicon=1\nmax=1\r", "max", "1", 1},
        {"a lone CR before the next line", "[Window size]\nicon=0\rmax=1\n", "max", "1", 1},
        {"mixed line ends", "[Other]\r\nx=1\r[Window size]\nicon=0\r\nmax=1", "max", "1", 1},
        {"LF CR is two line ends", "[Window size]\n\ricon=1\n\rmax=1\n\r", "icon", "1", 1},
        {"only the first of two sections",
         "[Window size]\nicon=0\n[Other]\n[window SIZE]\nmax=1\nicon=1\n", "max", std::nullopt, 7},
        {"the first section's entry", "[Window size]\nicon=0\n[Window size]\nicon=1\n", "icon",
         "0", 0},
        {"double quotes", "[Window size]\nrect=\"0010 0010 0500 0400\"\n", "rect",
         "0010 0010 0500 0400", 10},
        {"single quotes", "[Window size]\nmax='1'\n", "max", "1", 1},
        {"blanks kept inside quotes", "[Window size]\nrect = \" 5 \" \n", "rect", " 5 ", 5},
        {"quotes that do not pair", "[Window size]\nrect=\"5'\n", "rect", "\"5'", 0},
        {"a lone quote", "[Window size]\nrect=\"\n", "rect", "\"", 0},
        {"empty value", "[Window size]\nmax=\n", "max", "", 7},
        {"blank value", "[Window size]\nmax=   \t\n", "max", "", 7},
        {"empty quotes", "[Window size]\nmax=\"\"\n", "max", "", 7},
        {"hexadecimal", "[Window size]\nmax=0x10\n", "max", "0x10", 16},
        {"negative hexadecimal", "[Window size]\nmax=-0X1f\n", "max", "-0X1f", -31},
        {"octal and binary prefixes", "[Window size]\nmax=0o17\nicon=0b101\n", "max", "0o17", 15},
        {"digits up to the first other character", "[Window size]\nmax= +42abc\n", "max",
         "+42abc", 42},
        {"no digits", "[Window size]\nmax=abc\n", "max", "abc", 0},
        {"beyond int", "[Window size]\nmax=99999999999\n", "max", "99999999999", 2147483647},
        {"beyond int, negative", "[Window size]\nmax=-0x80000001\n", "max", "-0x80000001",
         -2147483647 - 1},
    };
    for (const Case& c : cases) {
        Put(c.content);
        std::optional<std::string> value = ReadProfileEntry(file, "Window size", c.entry);
        EXPECT_EQ(value, c.value) << c.what;
        // The default 7 comes back for an absent or empty value. A non-empty value without digits,
        // such as "abc", gives 0.
        EXPECT_EQ(value ? platform::ParseProfileInt(*value, 7) : 7, c.number) << c.what;
    }
}

// Whatever line ends a file has, a write leaves lines that read back, and
// ends its own lines as the file does.
TEST_F(profile_file, writes_read_back_in_every_file)
{
    struct Case {
        const char* what;
        std::string before;
        std::string after;  // once max=1 and rect are written
    };
    // New lines take the line end of the file's first line. In "a lone CR at the end", the first
    // line ends in LF, so max and rect get LF while the CR still ends icon's line. In the last
    // case the entries go into the first section, ahead of the second header.
    const Case cases[] = {
        {"lone CR line ends", "[Window size]\ricon=0\r", "[Window size]\ricon=0\rmax=1\rrect=5\r"},
        {"a lone CR at the end", "[Window size]\nicon=0\r",
         "[Window size]\nicon=0\rmax=1\nrect=5\n"},
        {"replaced in place with a lone CR", "[Window size]\rmax=0\rrect=4",
         "[Window size]\rmax=1\rrect=5\r"},
        {"a new section after lone CRs", "[Other]\rx=1\r",
         "[Other]\rx=1\r\r[Window size]\rmax=1\rrect=5\r"},
        {"only the first of two sections", "[Window size]\r\nicon=0\r\n[window size]\r\nmax=0\r\n",
         "[Window size]\r\nicon=0\r\nmax=1\r\nrect=5\r\n[window size]\r\nmax=0\r\n"},
    };
    for (const Case& c : cases) {
        Put(c.before);
        EXPECT_TRUE(WriteProfileEntry(file, "Window size", "max", "1")) << c.what;
        EXPECT_TRUE(WriteProfileEntry(file, "Window size", "rect", "5")) << c.what;
        EXPECT_EQ(Get(), c.after) << c.what;
        EXPECT_EQ(ReadProfileEntry(file, "Window size", "max"), "1") << c.what;
        EXPECT_EQ(ReadProfileEntry(file, "Window size", "rect"), "5") << c.what;
        // Writing again changes nothing: no copy is added.
        EXPECT_TRUE(WriteProfileEntry(file, "Window size", "rect", "5")) << c.what;
        EXPECT_EQ(Get(), c.after) << c.what;
    }
}

TEST_F(profile_file, values_that_would_read_back_different_are_stored_in_quotes)
{
    // Each of these but "plain" would lose blanks or quotes when read back, so the write wraps it
    // in quotes. For the last value, the two quote characters become four on disk; the read strips
    // the outer pair and gives back the two.
    const std::string values[] = {"plain", "", " lead", "trail\t", "\"quoted\"", "'single'",
                                  "\"", "'half\"", "\"\""};
    for (const std::string& value : values) {
        ASSERT_TRUE(WriteProfileEntry(file, "Recent File List", "File1", value)) << value;
        EXPECT_EQ(ReadProfileEntry(file, "Recent File List", "File1"), value) << value;
    }
    // Every write in the loop replaced File1 in place, so the file has one line, holding the last
    // value.
    EXPECT_EQ(Get(), "[Recent File List]\nFile1=\"\"\"\"\n");
    ASSERT_TRUE(WriteProfileEntry(file, "Recent File List", "File1", "C:\\A.TXT"));
    // Quotes are added only when needed; a plain value goes back unquoted.
    EXPECT_EQ(Get(), "[Recent File List]\nFile1=C:\\A.TXT\n") << "plain values stay plain";
}

TEST_F(profile_file, missing_folder_is_created)
{
    // Two folder levels are missing and both must be made.
    fs::path nested = folder / "config" / "deeper" / "wdornik.INI";
    ASSERT_TRUE(WriteProfileEntry(nested, "Window size", "icon", "0"));
    EXPECT_EQ(ReadProfileEntry(nested, "Window size", "icon"), "0");
}

TEST_F(profile_file, folder_that_cannot_be_made_fails_without_harm)
{
    Put("[a]\nb=c\n");
    // The parent "folder" is the INI file itself, so no folder can be made. The write fails and
    // the file stays as it was.
    EXPECT_FALSE(WriteProfileEntry(file / "below-a-file.INI", "a", "b", "d"));
    EXPECT_EQ(Get(), "[a]\nb=c\n");
}

TEST_F(profile_file, unreadable_old_file_is_not_replaced)
{
    // Something exists at the path but cannot be read as a file. The write fails rather than
    // replace it.
    fs::create_directory(file);  // exists, but is no file to read
    EXPECT_FALSE(WriteProfileEntry(file, "a", "b", "c"));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(profile_file, text_that_would_break_the_file_is_refused)
{
    const std::string old = "[a]\nb=c\n";
    Put(old);
    struct Case {
        const char* section;
        const char* entry;
        const char* value;
    };
    // Each of these would give a line that reads back differently: a line break in a value or
    // section, an empty name, '=' or a leading ';' in a name, or ']' in a section name. Every one
    // is refused, and the file stays as it was.
    const Case cases[] = {
        {"a", "b", "two\nlines"}, {"a", "b", "cr\r"},    {"a", "", "empty name"},
        {"a", "x=y", "equals"},   {"a", ";x", "comment"}, {"a]b", "b", "bracket"},
        {"a\nb", "b", "break"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(WriteProfileEntry(file, c.section, c.entry, c.value)) << c.value;
        EXPECT_EQ(Get(), old) << c.value;
    }
}

// Swaps one system call of the file replacement for one that fails.
class FailingCall {
public:
    // Copies the whole table before install changes one member, and copies it back on destruction.
    // Later cases and tests therefore see the calls as they were.
    explicit FailingCall(void (*install)(platform::FileReplaceCalls&))
        : saved_(platform::LiveFileReplaceCalls())
    {
        install(platform::LiveFileReplaceCalls());
    }
    ~FailingCall() { platform::LiveFileReplaceCalls() = saved_; }

private:
    platform::FileReplaceCalls saved_;
};

TEST_F(profile_file, failed_replacement_keeps_old_file_and_leaves_no_temporary)
{
    const std::string old = "[Window size]\nrect=0010 0010 0500 0400\n";
    struct Case {
        const char* what;
        void (*install)(platform::FileReplaceCalls&);
    };
#ifdef _WIN32
    // "disk takes nothing" reports success with zero bytes written. A write that makes no progress
    // must fail rather than loop.
    const Case cases[] = {
        {"folder refuses new files",
         [](platform::FileReplaceCalls& c) { c.create = [](const wchar_t*) -> void* { return nullptr; }; }},
        {"disk full",
         [](platform::FileReplaceCalls& c) {
             c.write = [](void*, const void*, unsigned long, unsigned long*) { return false; };
         }},
        {"disk takes nothing",
         [](platform::FileReplaceCalls& c) {
             c.write = [](void*, const void*, unsigned long, unsigned long* written) {
                 *written = 0;
                 return true;
             };
         }},
        {"flush fails", [](platform::FileReplaceCalls& c) { c.flush = [](void*) { return false; }; }},
        {"move refused",
         [](platform::FileReplaceCalls& c) { c.move = [](const wchar_t*, const wchar_t*) { return false; }; }},
    };
#else
    const Case cases[] = {
        {"folder refuses new files",
         [](platform::FileReplaceCalls& c) {
             // The comma operator sets errno first and then returns -1, as a failing open would.
             c.open = [](const char*, int, mode_t) { return errno = EACCES, -1; };
         }},
        {"disk full",
         [](platform::FileReplaceCalls& c) {
             c.write = [](int, const void*, std::size_t) -> ssize_t { return errno = ENOSPC, -1; };
         }},
        {"disk takes nothing",
         [](platform::FileReplaceCalls& c) {
             // A return of 0 means no progress, the POSIX form of "disk takes nothing".
             c.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
         }},
        {"flush fails",
         [](platform::FileReplaceCalls& c) { c.fsync = [](int) { return errno = EIO, -1; }; }},
        {"rename refused",
         [](platform::FileReplaceCalls& c) {
             c.rename = [](const char*, const char*) { return errno = EACCES, -1; };
         }},
    };
#endif
    for (const Case& c : cases) {
        Put(old);
        {
            // Scoped to one case, so the next case's FailingCall saves the real calls, not this
            // failing one.
            FailingCall failing(c.install);
            EXPECT_FALSE(WriteProfileEntry(file, "Window size", "rect", "0001 0001 0001 0001"))
                << c.what;
        }
        EXPECT_EQ(Get(), old) << c.what;
        // Even a failure after the temporary was made must remove it.
        EXPECT_EQ(Names(), std::set<std::string>{"wdornik.INI"}) << c.what;
    }
}

TEST_F(profile_file, an_entry_that_already_holds_the_value_is_not_written_again)
{
    const std::string old = "[Window size]\r\nrect=0010 0010 0500 0400\r\nicon=0\r\n";
    Put(old);
    // No replacement is even begun: the folder refuses new files.
    FailingCall refused([](platform::FileReplaceCalls& c) {
#ifdef _WIN32
        c.create = [](const wchar_t*) -> void* { return nullptr; };
#else
        c.open = [](const char*, int, mode_t) { return errno = EACCES, -1; };
#endif
    });
    // Both values are already there, so no replacement starts and the refused create cannot
    // matter. The write still returns true. The padded " rect " and "window SIZE" match after
    // trimming and case folding.
    EXPECT_TRUE(WriteProfileEntry(file, "window SIZE", " rect ", "0010 0010 0500 0400"));
    EXPECT_TRUE(WriteProfileEntry(file, "Window size", "icon", "0"));
    // A changed value needs a replacement, and the replacement cannot create its file, so the
    // write returns false.
    EXPECT_FALSE(WriteProfileEntry(file, "Window size", "icon", "1"));
    EXPECT_FALSE(WriteProfileEntry(file, "Window size", "max", "0")) << "a new entry is a change";
    EXPECT_EQ(Get(), old);
}

TEST_F(profile_file, short_writes_are_completed)
{
    // Static, so the captureless lambdas below, which must convert to function pointers, can reach
    // it. It is copied before FailingCall installs its change, so it holds the calls in place at
    // that point.
    static platform::FileReplaceCalls real = platform::LiveFileReplaceCalls();
    FailingCall oneByteAtATime([](platform::FileReplaceCalls& c) {
#ifdef _WIN32
        c.write = [](void* file, const void* data, unsigned long size, unsigned long* written) {
            // Passes at most one byte per call, so the write succeeds only if the writer keeps
            // calling until all bytes are out.
            return real.write(file, data, size > 0 ? 1 : 0, written);
        };
#else
        c.write = [](int fd, const void* data, std::size_t size) {
            return real.write(fd, data, size > 0 ? 1 : 0);
        };
#endif
    });
    ASSERT_TRUE(WriteProfileEntry(file, "Window size", "rect", "0010 0010 0500 0400"));
    EXPECT_EQ(Get(), "[Window size]\nrect=0010 0010 0500 0400\n");
}

#ifndef _WIN32
// Processes, permissions and links as POSIX has them.
TEST_F(profile_file, temporaries_left_by_a_killed_writer_are_removed_once_stale)
{
    Put("[Window size]\nicon=0\n");
    // A writer killed in the middle of its write.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::LiveFileReplaceCalls().write = [](int, const void*, std::size_t) -> ssize_t {
            ::raise(SIGKILL);
            return -1;
        };
        // ::_exit skips atexit handlers and static destructors in the child; the child is not
        // expected to reach it.
        WriteProfileEntry(file, "Window size", "icon", "1");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must have died of the signal, mid-write, and not exited.
    ASSERT_TRUE(WIFSIGNALED(status));
    std::set<std::string> names = Names();
    ASSERT_EQ(names.size(), 2u) << "the killed writer's temporary file";
    // The set is sorted, and "wdornik.INI" is a prefix of the temporary's name, so the second name
    // is the temporary.
    const std::string left = *std::next(names.begin());
    ASSERT_TRUE(left.starts_with("wdornik.INI.tmp-")) << left;

    // Others that must stay: another writer's that is still fresh, and
    // names of the pattern that are not ours.
    const std::string fresh = "wdornik.INI.tmp-99999999-0";
    // These differ from the writer's own temporaries: another base name, a non-numeric part, an
    // extra suffix, or nothing after "tmp-". They must stay even when an hour old, as must the
    // directory made below.
    const std::string old[] = {"other.INI.tmp-1-2", "wdornik.INI.tmp-1-x",
                               "wdornik.INI.tmp-1-2.keep", "wdornik.INI.tmp-"};
    std::ofstream(folder / fresh) << "x";
    for (const std::string& name : old)
        std::ofstream(folder / name) << "x";
    fs::create_directory(folder / "wdornik.INI.tmp-1-3");
    // Moves the modification time back by the given amount, so staleness can be tested without
    // waiting.
    auto age = [&](const std::string& name, std::chrono::minutes by) {
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - by);
    };

    // At nine minutes the temporary must survive a write; at eleven it must be gone. Its writer
    // may still be running.
    age(left, std::chrono::minutes(9));
    ASSERT_TRUE(WriteProfileEntry(file, "Window size", "icon", "1"));
    EXPECT_TRUE(fs::exists(folder / left)) << "nine minutes old: its writer may still be at it";

    age(left, std::chrono::minutes(11));
    for (const std::string& name : old)
        age(name, std::chrono::hours(1));
    age("wdornik.INI.tmp-1-3", std::chrono::hours(1));
    ASSERT_TRUE(WriteProfileEntry(file, "Window size", "max", "0"));
    std::set<std::string> expected{"wdornik.INI", fresh, "wdornik.INI.tmp-1-3"};
    expected.insert(std::begin(old), std::end(old));
    EXPECT_EQ(Names(), expected);
    // icon=1 comes from the write at nine minutes and max=0 from the last one. The cleanup did not
    // disturb the entries.
    EXPECT_EQ(Get(), "[Window size]\nicon=1\nmax=0\n");
}

TEST_F(profile_file, replacing_keeps_a_symbolic_link_and_the_old_permissions)
{
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directory(elsewhere);
    const fs::path real = elsewhere / "real.INI";
    struct Case {
        const char* what;
        fs::path link;    // empty: the file itself
        fs::path target;  // the link's text
        mode_t mode;
    };
    // The link cases point file at real.INI directly, by a relative path, or through a second
    // link. The bytes must land in real.INI and the link must stay a link with the same text.
    const Case cases[] = {
        {"private file", {}, {}, 0600},
        {"group-readable file", {}, {}, 0640},
        {"link to a folder of its own", file, real, 0644},
        {"relative link", file, "elsewhere/real.INI", 0600},
        {"link to a link", file, folder / "second-link", 0604},
    };
    for (const Case& c : cases) {
        fs::remove(file);
        fs::remove(folder / "second-link");
        const fs::path written = c.link.empty() ? file : real;
        std::ofstream(written, std::ios::binary) << "[a]\nb=c\n";
        ::chmod(written.c_str(), c.mode);
        if (!c.link.empty()) {
            fs::create_symlink(c.target, c.link);
            // Builds the chain file -> second-link -> real.INI.
            if (c.target == folder / "second-link")
                fs::create_symlink(real, c.target);
        }

        ASSERT_TRUE(WriteProfileEntry(file, "a", "b", "d")) << c.what;
        EXPECT_EQ(ReadProfileEntry(written, "a", "b"), "d") << c.what;
        struct stat info {};
        ASSERT_EQ(::stat(written.c_str(), &info), 0) << c.what;
        // Masking with 07777 compares permission, setuid, setgid and sticky bits, and leaves out
        // the file-type bits.
        EXPECT_EQ(info.st_mode & 07777, c.mode) << c.what;
        if (!c.link.empty()) {
            EXPECT_TRUE(fs::is_symlink(c.link)) << c.what;
            EXPECT_EQ(fs::read_symlink(c.link), c.target) << c.what;
        }
        // elsewhere holds only real.INI, or nothing in the cases before real.INI is first made. A
        // second name there would be a temporary left beside the target.
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()),
                  c.link.empty() ? 0 : 1)
            << c.what << ": no temporary file";
    }
}

TEST_F(profile_file, a_new_file_gets_the_permissions_the_umask_allows)
{
    // With umask 027 the new file must come out 0640: no group write and nothing for others.
    mode_t old = ::umask(027);
    bool written = WriteProfileEntry(file, "a", "b", "c");
    ::umask(old);
    ASSERT_TRUE(written);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

#endif

#ifdef _WIN32
TEST(profile_file_path, the_application_data_folder)
{
    wdornik_test::scoped_environment environment;
    environment.set("APPDATA", "C:\\Users\\ann\\AppData\\Roaming");
    // The file is named after the given base and placed in APPDATA. Without APPDATA the bare
    // relative name is used.
    EXPECT_EQ(ProfileFilePath("wdornik"), fs::path("C:\\Users\\ann\\AppData\\Roaming\\wdornik.INI"));
    environment.unset("APPDATA");
    EXPECT_EQ(ProfileFilePath("wdornik"), fs::path("wdornik.INI"));
}
#else
TEST(profile_file_path, config_home_then_home)
{
    struct Case {
        const char* configHome;
        const char* expected;
    };
    // Following the XDG base directory rule, XDG_CONFIG_HOME is used only when it is set,
    // non-empty and absolute. Otherwise HOME/.config is used.
    const Case cases[] = {
        {"/srv/conf", "/srv/conf/wdornik.INI"},
        {nullptr, "/home/ann/.config/wdornik.INI"},
        {"", "/home/ann/.config/wdornik.INI"},
        {"relative/conf", "/home/ann/.config/wdornik.INI"},
    };
    wdornik_test::scoped_environment environment;
    environment.set("HOME", "/home/ann");
    for (const Case& c : cases) {
        if (c.configHome)
            environment.set("XDG_CONFIG_HOME", c.configHome);
        else
            environment.unset("XDG_CONFIG_HOME");
        EXPECT_EQ(ProfileFilePath("wdornik"), fs::path(c.expected));
    }
}
#endif

}  // namespace
