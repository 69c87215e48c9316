// Look-ups that touch the file system: a key of the configuration table,
// which opens, scans and closes the table on every call, and the host name
// of a DOS name, which lists a folder whenever a component's case differs.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "bridge/field.h"
#include "bridge/host_names.h"
#include "services/config_table.h"
#include "tests/support/scoped_environment.h"

namespace {

constexpr int kTableLines = 3000;
constexpr int kSmallFolder = 10;
constexpr int kLargeFolder = 2000;

// Entry n of the table and of the folders: every key as long as every other,
// so no key is the start of another.
std::string numbered(const char* format, long n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// Drive C: in a temporary folder, the current directory C:\WORK, DARUVE
// c:\cam with a table of kTableLines keys (OPTION0001 to OPTION3000, each
// with a value and a comment), and two folders of files FILE0001.DAT
// onwards: C:\SMALL with kSmallFolder, C:\LARGE with kLargeFolder.
class installation {
public:
    installation() {
        std::string table;
        for (int n = 1; n <= kTableLines; ++n) {
            table += numbered("OPTION%04ld", n) + " = c:\\cam\\data\\" + numbered("d%04ld", n) +
                     "   set by the installer\n";
        }
        m_drive.file("c/CAM/CONFIG.TBL", table);
        m_drive.folder("c/WORK");
        for (int n = 1; n <= kSmallFolder; ++n) m_drive.file("c/SMALL/" + numbered("FILE%04ld.DAT", n));
        for (int n = 1; n <= kLargeFolder; ++n) m_drive.file("c/LARGE/" + numbered("FILE%04ld.DAT", n));

        m_environment.set("HALVARD_DRIVES", "C=" + (m_drive.path() / "c").string());
        m_environment.set("DARUVE", "c:\\cam");
        m_environment.unset("REVEVA");
        m_environment.change_directory(m_drive.path() / "c" / "WORK");
    }

private:
    wdornik_test::temp_folder m_drive;
    wdornik_test::scoped_environment m_environment;
};

// Made once for the whole run, removed at its end.
void install() { static installation the_installation; }

// Argument: the line that holds the key; 0 asks for a key that no line
// holds, so the whole table is read.
void config_value_lookup(benchmark::State& state) {
    install();
    const long line = state.range(0);
    const std::string key = line > 0 ? numbered("option%04ld", line) : "OPTION9999";
    char key_field[80];
    char value[80];
    for (auto _ : state) {
        wdornik::assign(key_field, key);
        wdornik::config_value(key_field, value);
        benchmark::DoNotOptimize(value);
    }
    const bool found = value[0] != ' ';
    if (found != (line > 0)) state.SkipWithError("the look-up did not give the expected value");
}
BENCHMARK(config_value_lookup)->ArgName("line")->Arg(1)->Arg(kTableLines)->Arg(0);

// Arguments: files in the folder; 1 to spell the name as it is on disk, 0
// to spell it in lower case, which lists the drive's folder to find the
// folder and then the folder to find the file.
void host_name_resolution(benchmark::State& state) {
    install();
    const long files = state.range(0);
    const bool exact = state.range(1) != 0;
    std::string name = (files == kSmallFolder ? "C:\\SMALL\\" : "C:\\LARGE\\") +
                       numbered("FILE%04ld.DAT", files / 2);
    if (!exact) {
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string host;
    for (auto _ : state) {
        host = wdornik::host_file_name(name).value_or("");
        benchmark::DoNotOptimize(host);
    }
    if (host.find("/FILE") == std::string::npos) state.SkipWithError("the name was not resolved");
}
BENCHMARK(host_name_resolution)
    ->ArgNames({"files", "exact"})
    ->Args({kSmallFolder, 1})
    ->Args({kSmallFolder, 0})
    ->Args({kLargeFolder, 1})
    ->Args({kLargeFolder, 0});

}  // namespace
