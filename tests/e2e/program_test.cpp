// Runs the built program as a process on the stream console, with folders of
// a fresh fixture mapped as drives C: and D:, and compares what it prints and
// the log it writes byte for byte. Only the date and time are masked.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pty.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/date_time_mask.h"
#include "tests/support/scoped_environment.h"

namespace {

namespace fs = std::filesystem;
using wdornik_test::file_content;
using wdornik_test::temp_folder;

// What one run gave.
struct run_result {
    int exit_status = -1;
    std::string out;        // standard output, masked
    std::string err;        // standard error
    off_t input_taken = 0;  // bytes of standard input that the program read
    std::string terminal;   // what a terminal showed, masked
};

std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// A line built in an 80-character field as the console shows it: 79
// characters, the last position being the terminator's.
std::string shown(const std::string& text) { return padded(text, 79) + "\n"; }
// A log record: the whole 80- or 280-character field and a line end.
std::string record(const std::string& text) { return padded(text, 80) + "\n"; }
std::string path_record(const std::string& text) { return padded(text, 280) + "\n"; }
// A 280-character path field as the console shows it: its first 130.
std::string shown_path(const std::string& text) { return padded(text, 130) + "\n"; }
// An I/O error line; the stream console shows its line feeds as blanks.
std::string error_shown(std::string text) {
    std::string line = " DUD/Zendrix_abort= " + text + " \n";
    for (char& c : line)
        if (c == '\n') c = ' ';
    return line + "\n";
}

const std::string banner = shown("Environment check of the CAM installation");
const std::string completion = shown(" Dornik Completed: enter any key...");
const std::string header = "File wdornik.log - Date:MM/DD/YY Time:HH:MM:SS";
const std::string missing = "Env DARUVE not defined or CONFIG.TBL file is missing!";
const std::string see_log = shown(" See wdornik.log file for a printout");

// The console and the log of a check that reached its end: findings are
// lines 2 to 16 of the report, from the date-time header to "End".
std::string complete_out(const std::vector<std::string>& findings, const std::string& log_path) {
    std::string out = banner + "\n";
    for (const auto& finding : findings) out += shown(finding);
    return out + see_log + shown_path(log_path) + completion;
}

std::string complete_log(const std::vector<std::string>& findings, const std::string& log_path) {
    std::string log = path_record(log_path);
    for (const auto& finding : findings) log += record(finding);
    return log + path_record(log_path);
}

// The findings of the reference installation: DARUVE c:\cam, a table that
// names C:\CAM\SYSTEM, C:\CAM\LIB and C:\CAM\SCRATCH, only the library
// folder present, TMP and TEMP set to C:\TEMP.
const std::vector<std::string> reference_findings = {
    header,
    "",
    "Daruve=C:\\CAM",
    "Config.tbl=C:\\CAM\\CONFIG.TBL",
    "Unc$system=C:\\CAM\\SYSTEM",
    "Unc$library=C:\\CAM\\LIB",
    "Unc$scratch=C:\\CAM\\SCRATCH",
    "***Unc$scratch folder is missing - make one!",
    "",
    "Recommend Env variables TMP,TEMP=C:\\TEMP",
    "Your TMP=C:\\TEMP",
    "Your TEMP=C:\\TEMP",
    "",
    "End",
};

const std::string reference_table =
    "UNC$SYSTEM=c:\\cam\\system\n"
    "Unc$library=c:\\cam\\lib\n"
    "Unc$scratch=c:\\cam\\scratch\n";

// How the program is started, where a case needs more than its arguments
// and input.
struct launch {
    std::vector<std::string> arguments;
    std::string input = "\n";
    int closed_descriptor = -1;   // 0, 1 or 2: not open when the program starts
    bool output_unread = false;   // standard output a pipe that nobody reads
    rlim_t largest_file = RLIM_INFINITY;  // bytes the program may write to a file
    bool unprivileged = false;  // run as an ordinary user, also when the tests run as root
    // What a terminal (without echo or line editing) stands for: nothing,
    // all three standard descriptors, or standard input and error only.
    enum class on_terminal { nothing, everything, input_and_errors } terminal = on_terminal::nothing;
};

constexpr uid_t nobody = 65534;

class program : public testing::Test {
public:
    // C: is the fixture's folder c, D: its folder d; the program starts in
    // C:\WORK with only the variables that a case sets.
    program() {
        m_fixture.folder("c/WORK");
        m_fixture.folder("d");
        m_working = Drive("WORK");
    }

    fs::path Drive(const std::string& relative) const { return m_fixture.path() / "c" / relative; }

    void Set(const std::string& name, const std::string& value) { m_variables[name] = value; }
    void Unset(const std::string& name) { m_variables.erase(name); }
    void StartIn(const fs::path& folder) { m_working = folder; }

    // The reference installation of reference_findings.
    void Install() {
        m_fixture.file("c/CAM/CONFIG.TBL", reference_table);
        m_fixture.folder("c/CAM/LIB");
        m_fixture.folder("c/TEMP");
        Set("DARUVE", "c:\\cam");
        Set("TMP", "C:\\TEMP");
        Set("TEMP", "C:\\TEMP");
    }

    run_result Run(const std::vector<std::string>& arguments = {}, const std::string& input = "\n") {
        launch how;
        how.arguments = arguments;
        how.input = input;
        return Run(how);
    }

    run_result Run(const launch& how) {
        const fs::path in = m_fixture.file("stdin", how.input);
        const fs::path err = m_fixture.path() / "stderr";
        // The program shares this descriptor's offset, which tells afterwards
        // how much input it took.
        const int input_fd = open(in.c_str(), O_RDONLY);
        int master = -1;
        int slave = -1;
        if (how.terminal != launch::on_terminal::nothing) {
            if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) ADD_FAILURE() << "openpty";
            termios mode{};
            tcgetattr(slave, &mode);
            cfmakeraw(&mode);
            tcsetattr(slave, TCSANOW, &mode);
            if (write(master, how.input.data(), how.input.size()) != static_cast<ssize_t>(how.input.size()))
                ADD_FAILURE() << "typing ahead";
        }
        // Standard output is a pipe, read to its end while the program runs.
        int output[2];
        if (pipe(output) != 0) ADD_FAILURE() << "pipe";
        if (how.output_unread) {
            close(output[0]);
            output[0] = -1;
        }

        std::vector<std::string> environment = {
            "HALVARD_UI=stream",
            "HALVARD_DRIVES=C=" + (m_fixture.path() / "c").string() + ";D=" +
                (m_fixture.path() / "d").string(),
        };
        for (const auto& [name, value] : m_variables) environment.push_back(name + "=" + value);
        for (const char* sanitizer : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (const char* value = std::getenv(sanitizer)) environment.push_back(std::string(sanitizer) + "=" + value);
        std::vector<std::string> argv_text = {WDORNIK_EXECUTABLE};
        argv_text.insert(argv_text.end(), how.arguments.begin(), how.arguments.end());

        std::vector<char*> argv;
        for (auto& text : argv_text) argv.push_back(text.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& text : environment) envp.push_back(text.data());
        envp.push_back(nullptr);

        const pid_t child = fork();
        if (child == 0) {
            const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(input_fd, STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            dup2(err_fd, STDERR_FILENO);
            if (slave >= 0) {
                dup2(slave, STDIN_FILENO);
                dup2(slave, STDERR_FILENO);
                if (how.terminal == launch::on_terminal::everything) dup2(slave, STDOUT_FILENO);
            }
            // The program starts with the three standard descriptors only.
            close_range(3, ~0U, 0);
            if (how.closed_descriptor >= 0) close(how.closed_descriptor);
            if (how.largest_file != RLIM_INFINITY) {
                // The limit stands in for a disk that fills up: a write
                // beyond it fails instead of ending the process.
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{how.largest_file, how.largest_file};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            // Root reads any file: an unreadable one needs another user.
            if (how.unprivileged && geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
                _exit(125);
            // A run that hangs ends in a failure, not in a stalled suite.
            alarm(60);
            if (chdir(m_working.c_str()) != 0) _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(output[1]);
        if (slave >= 0) close(slave);
        std::string out;
        if (output[0] >= 0) {
            char buffer[4096];
            for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) != 0;) {
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) break;
                out.append(buffer, static_cast<size_t>(got));
            }
            close(output[0]);
        }
        // What the terminal showed, up to its hang-up when the program ends.
        std::string shown_on_terminal;
        if (master >= 0) {
            char buffer[4096];
            for (ssize_t got; (got = read(master, buffer, sizeof buffer)) != 0;) {
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) break;
                shown_on_terminal.append(buffer, static_cast<size_t>(got));
            }
            close(master);
        }
        int status = 0;
        waitpid(child, &status, 0);
        run_result result;
        result.terminal = Masked(shown_on_terminal);
        result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.input_taken = lseek(input_fd, 0, SEEK_CUR);
        close(input_fd);
        result.out = Masked(out);
        result.err = file_content(err);
        return result;
    }

    // The log at a place under C:, masked; empty when there is none.
    std::string Log(const std::string& relative) const {
        return Masked(file_content(Drive(relative)));
    }

    std::string Masked(const std::string& text) const {
        return wdornik_test::masked_date_time(text);
    }

    temp_folder m_fixture;
    fs::path m_working;
    std::map<std::string, std::string> m_variables;
};

TEST_F(program, a_complete_normal_run_shows_and_logs_every_finding_then_waits) {
    Install();
    const run_result run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, complete_out(reference_findings, "C:\\WORK\\wdornik.log"));
    EXPECT_EQ(Log("WORK/wdornik.log"), complete_log(reference_findings, "C:\\WORK\\wdornik.log"));
    EXPECT_EQ(run.input_taken, 1);  // the final wait took its Enter
    EXPECT_EQ(run.err, "");
}

TEST_F(program, installation_variants_show_in_their_lines) {
    struct variant {
        std::string name;
        std::function<void(program&)> setup;
        std::map<size_t, std::string> changed;  // finding index -> its text
        std::vector<size_t> dropped;            // findings that do not appear
    };
    const std::string long_tmp = "C:\\" + std::string(97, 'T');
    const std::vector<variant> variants = {
        {"user 3 reads CONFIG.T03",
         [](program& p) {
             fs::rename(p.Drive("CAM/CONFIG.TBL"), p.Drive("CAM/CONFIG.T03"));
             p.Set("REVEVA", "3");
         },
         {{3, "Config.tbl=C:\\CAM\\CONFIG.T03"}},
         {}},
        {"a TMP of 100 characters is cut to 60",
         [&](program& p) { p.Set("TMP", long_tmp); },
         {{10, "Your TMP=" + long_tmp.substr(0, 60)}},
         {}},
        {"a blank library value gives no warning",
         [](program& p) {
             p.m_fixture.file("c/CAM/CONFIG.TBL",
                              "UNC$SYSTEM=c:\\cam\\system\nUnc$library=\nUnc$scratch=c:\\cam\\lib\n");
         },
         {{5, "Unc$library="}, {6, "Unc$scratch=C:\\CAM\\LIB"}},
         {7}},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        program& p = *this;
        Install();
        v.setup(p);
        std::vector<std::string> findings;
        for (size_t i = 0; i < reference_findings.size(); ++i) {
            if (std::find(v.dropped.begin(), v.dropped.end(), i) != v.dropped.end()) continue;
            const auto change = v.changed.find(i);
            findings.push_back(change == v.changed.end() ? reference_findings[i] : change->second);
        }
        const run_result run = Run();
        EXPECT_EQ(run.out, complete_out(findings, "C:\\WORK\\wdornik.log"));
        EXPECT_EQ(Log("WORK/wdornik.log"), complete_log(findings, "C:\\WORK\\wdornik.log"));
        fs::remove_all(Drive("CAM"));
        m_variables.clear();
    }
}

TEST_F(program, started_in_a_drive_root_the_log_path_doubles_the_backslash) {
    Install();
    StartIn(Drive(""));
    const run_result run = Run();
    EXPECT_EQ(run.out, complete_out(reference_findings, "C:\\\\wdornik.log"));
    EXPECT_EQ(Log("wdornik.log"), complete_log(reference_findings, "C:\\\\wdornik.log"));
}

TEST_F(program, without_daruve_or_any_table_the_check_stops_after_its_header) {
    // An earlier log is replaced, not appended to.
    m_fixture.file("c/WORK/wdornik.log", std::string(500, 'o') + "\n");
    const run_result run = Run();
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, banner + shown(header) + shown(missing) + completion);
    EXPECT_EQ(Log("WORK/wdornik.log"),
              path_record("C:\\WORK\\wdornik.log") + record(header) + record(missing));
    EXPECT_EQ(run.input_taken, 1);
}

TEST_F(program, the_first_argument_chooses_the_unattended_run_by_its_first_seven_letters) {
    struct start {
        std::string argument;
        bool unattended;
    };
    const std::vector<start> starts = {
        {"nulqnsq", true}, {"NulQnSqAndMore", true}, {"NULQNS", false}, {"XNULQNSQ", false}};
    for (const auto& s : starts) {
        SCOPED_TRACE(s.argument);
        m_fixture.folder("c/TEMP");
        Set("TEMP", "C:\\TEMP");
        const run_result run = Run({s.argument, "second"});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out, banner + shown(header) + shown(missing) + completion);
        const std::string log_path = s.unattended ? "C:\\TEMP\\wdornik.log" : "C:\\WORK\\wdornik.log";
        const std::string where = s.unattended ? "TEMP/wdornik.log" : "WORK/wdornik.log";
        EXPECT_EQ(Log(where), path_record(log_path) + record(header) + record(missing));
        EXPECT_FALSE(fs::exists(Drive(s.unattended ? "WORK/wdornik.log" : "TEMP/wdornik.log")));
        // The unattended run ends without waiting for an answer.
        EXPECT_EQ(run.input_taken, s.unattended ? 0 : 1);
        fs::remove_all(Drive("TEMP"));
        fs::remove(Drive("WORK/wdornik.log"));
    }
}

TEST_F(program, the_log_falls_back_to_temp_and_says_so_only_when_that_fails_too) {
    const std::string log_in_temp = path_record("C:\\TEMP\\wdornik.log") + record(header) + record(missing);
    const std::string checked = banner + shown(header) + shown(missing) + completion;

    // The current folder refuses the log (a folder that is not empty holds
    // its name, so it can be neither deleted nor created): TEMP takes it
    // without a word.
    m_fixture.file("c/WORK/wdornik.log/kept");
    m_fixture.folder("c/TEMP");
    Set("TEMP", "C:\\TEMP");
    run_result run = Run();
    EXPECT_EQ(run.out, checked);
    EXPECT_EQ(Log("TEMP/wdornik.log"), log_in_temp);

    // TEMP unset: the root of the current drive.
    Unset("TEMP");
    run = Run({"NULQNSQ"});
    EXPECT_EQ(run.out, checked);
    EXPECT_EQ(Log("wdornik.log"), path_record("\\wdornik.log") + record(header) + record(missing));

    // TEMP names a folder that is not there: nothing is examined or logged.
    fs::remove(Drive("wdornik.log"));
    fs::remove(Drive("TEMP/wdornik.log"));
    Set("TEMP", "C:\\GONE");
    run = Run({"NULQNSQ"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, banner + shown(" Unable to create wdornik.log file!") + completion);
    EXPECT_FALSE(fs::exists(Drive("wdornik.log")));
    EXPECT_FALSE(fs::exists(Drive("TEMP/wdornik.log")));
    EXPECT_EQ(run.input_taken, 0);
}

TEST_F(program, a_temp_that_names_a_host_path_takes_the_log_from_any_drive) {
    // The current folder lies on a mapped drive; TEMP, as POSIX users set
    // it, names a folder of the host from its root, on no drive at all.
    const fs::path host_temp = m_fixture.folder("host-tmp");
    Set("TEMP", host_temp.string());
    const run_result run = Run({"nulqnsq"});
    const std::string log_path = host_temp.string() + "\\wdornik.log";
    EXPECT_EQ(run.out, banner + shown(header) + shown(missing) + completion);
    EXPECT_EQ(Masked(file_content(host_temp / "wdornik.log")),
              path_record(log_path) + record(header) + record(missing));
}

TEST_F(program, a_link_planted_under_the_log_name_is_removed_never_followed) {
    // A dangling link, as anyone may plant in a shared TEMP: following it
    // would make its target, anywhere, and fill it with the log.
    m_fixture.folder("elsewhere");
    const fs::path target = m_fixture.path() / "elsewhere" / "planted.log";
    m_fixture.folder("c/TEMP");
    Set("TEMP", "C:\\TEMP");
    const std::string checked = banner + shown(header) + shown(missing) + completion;
    for (const bool unattended : {false, true}) {
        SCOPED_TRACE(unattended ? "TEMP" : "current folder");
        const std::string where = unattended ? "TEMP/wdornik.log" : "WORK/wdornik.log";
        const std::string log_path = unattended ? "C:\\TEMP\\wdornik.log" : "C:\\WORK\\wdornik.log";
        fs::create_symlink(target, Drive(where));
        const run_result run = Run(unattended ? std::vector<std::string>{"nulqnsq"} : std::vector<std::string>{});
        EXPECT_EQ(run.out, checked);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(fs::is_symlink(Drive(where)));
        EXPECT_EQ(Log(where), path_record(log_path) + record(header) + record(missing));
        fs::remove(Drive(where));
    }
}

// A small file system of its own, mounted over a folder for as long as it
// lives; filled up, it takes new files but none of their bytes.
class scoped_small_disk {
public:
    explicit scoped_small_disk(const fs::path& folder) : m_folder(folder) {
        m_mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4k") == 0;
        if (!m_mounted) return;
        std::FILE* filler = std::fopen((folder / "filler").c_str(), "w");
        while (filler && std::fputc('x', filler) != EOF && std::fflush(filler) == 0) {}
        if (filler) std::fclose(filler);
    }
    ~scoped_small_disk() {
        if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
    }
    scoped_small_disk(const scoped_small_disk&) = delete;
    scoped_small_disk& operator=(const scoped_small_disk&) = delete;
    bool mounted() const { return m_mounted; }

private:
    fs::path m_folder;
    bool m_mounted = false;
};

TEST_F(program, a_full_disk_is_no_place_for_the_log) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    Install();
    scoped_small_disk full(Drive("WORK"));
    ASSERT_TRUE(full.mounted()) << std::strerror(errno);

    // The current folder takes the file but not its records: TEMP is tried.
    run_result run = Run();
    EXPECT_EQ(run.out, complete_out(reference_findings, "C:\\TEMP\\wdornik.log"));
    EXPECT_EQ(Log("TEMP/wdornik.log"), complete_log(reference_findings, "C:\\TEMP\\wdornik.log"));
    EXPECT_FALSE(fs::exists(Drive("WORK/wdornik.log")));

    // TEMP on the full disk as well: no log, and the run says so.
    Set("TEMP", "C:\\WORK");
    run = Run({"nulqnsq"});
    EXPECT_EQ(run.out, banner + shown(" Unable to create wdornik.log file!") + completion);
    EXPECT_FALSE(fs::exists(Drive("WORK/wdornik.log")));
}

TEST_F(program, a_log_that_could_not_be_written_whole_is_never_reported_as_written) {
    Install();
    // Room for the first record but not the rest: the check is shown, and
    // the end says that the log is not whole instead of pointing to it.
    run_result run = Run(launch{{}, "\n", -1, false, 1000});
    std::string out = banner + "\n";
    for (const auto& finding : reference_findings) out += shown(finding);
    EXPECT_EQ(run.out, out + shown(" Unable to write wdornik.log file!") + completion);
    EXPECT_EQ(run.exit_status, 0);

    // Room for not even the first record, here or in TEMP: as if neither
    // folder took the file.
    fs::remove(Drive("WORK/wdornik.log"));
    run = Run(launch{{}, "\n", -1, false, 100});
    EXPECT_EQ(run.out, banner + shown(" Unable to create wdornik.log file!") + completion);
    EXPECT_FALSE(fs::exists(Drive("WORK/wdornik.log")));
    EXPECT_FALSE(fs::exists(Drive("TEMP/wdornik.log")));
}

TEST_F(program, a_standard_descriptor_closed_at_the_start_never_receives_the_log) {
    Install();
    const std::string log_path = "C:\\WORK\\wdornik.log";
    for (int closed : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        SCOPED_TRACE("descriptor " + std::to_string(closed));
        launch how;
        how.closed_descriptor = closed;
        const run_result run = Run(how);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(Log("WORK/wdornik.log"), complete_log(reference_findings, log_path));
        if (closed != STDOUT_FILENO) {
            // Without input the final wait ends as a closed console does.
            EXPECT_EQ(run.out, complete_out(reference_findings, log_path));
        }
    }
}

TEST_F(program, an_output_nobody_reads_any_more_ends_neither_the_check_nor_its_log) {
    Install();
    launch how;
    how.output_unread = true;
    const run_result run = Run(how);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(Log("WORK/wdornik.log"), complete_log(reference_findings, "C:\\WORK\\wdornik.log"));
    EXPECT_EQ(run.input_taken, 1);  // the final wait still takes its Enter
    EXPECT_EQ(run.err, "");
}

TEST_F(program, a_terminal_shows_lines_without_their_blanks_and_the_answer_after_its_question) {
    Install();
    launch how;
    how.terminal = launch::on_terminal::everything;
    run_result run = Run(how);
    EXPECT_EQ(run.exit_status, 0);
    std::string expected = "Environment check of the CAM installation\n\n";
    for (const auto& finding : reference_findings) expected += finding + "\n";
    expected += " See wdornik.log file for a printout\nC:\\WORK\\wdornik.log\n";
    EXPECT_EQ(run.terminal, expected + " Dornik Completed: enter any key...");
    // The log keeps its fixed-width records.
    EXPECT_EQ(Log("WORK/wdornik.log"), complete_log(reference_findings, "C:\\WORK\\wdornik.log"));

    // Output into a file, answer at the terminal: the file keeps every line
    // as it is, and the question is asked at the terminal as well.
    how.terminal = launch::on_terminal::input_and_errors;
    run = Run(how);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, complete_out(reference_findings, "C:\\WORK\\wdornik.log"));
    EXPECT_EQ(run.terminal, " Dornik Completed: enter any key...");
}

// A socket where the table is expected: bound for as long as it lives.
class scoped_socket {
public:
    explicit scoped_socket(const fs::path& where) : m_fd(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = where.string();
        if (path.size() < sizeof address.sun_path) std::strcpy(address.sun_path, path.c_str());
        m_bound = bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~scoped_socket() { close(m_fd); }
    scoped_socket(const scoped_socket&) = delete;
    scoped_socket& operator=(const scoped_socket&) = delete;
    bool bound() const { return m_bound; }

private:
    int m_fd;
    bool m_bound = false;
};

TEST_F(program, a_table_that_is_not_a_regular_file_is_not_there) {
    // Each stands under the root's table name; the table at C:\CONFIG.TBL,
    // the next place, is the one read, and the run neither hangs on an
    // endless read nor reports an error.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } kinds[] = {
        {"a pipe", [](const fs::path& where) { ASSERT_EQ(mkfifo(where.c_str(), 0644), 0); }},
        {"a link to an endless device", [](const fs::path& where) { fs::create_symlink("/dev/zero", where); }},
        {"a folder", [](const fs::path& where) { fs::create_directory(where); }},
    };
    Install();
    fs::rename(Drive("CAM/CONFIG.TBL"), Drive("CONFIG.TBL"));
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        kind.make(Drive("CAM/CONFIG.TBL"));
        const run_result run = Run();
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out, complete_out(reference_findings, "C:\\WORK\\wdornik.log"));
        EXPECT_EQ(run.err, "");
        fs::remove(Drive("CAM/CONFIG.TBL"));
    }
    scoped_socket socket(Drive("CAM/CONFIG.TBL"));
    ASSERT_TRUE(socket.bound());
    const run_result run = Run();
    EXPECT_EQ(run.out, complete_out(reference_findings, "C:\\WORK\\wdornik.log"));
}

TEST_F(program, an_io_error_is_reported_and_the_check_goes_on_after_enter) {
    // A table that is there but that this user may not read.
    Install();
    fs::permissions(Drive("CAM/CONFIG.TBL"), fs::perms::none);
    // The rest of the fixture is open to the user that runs the program.
    for (const fs::path& folder : {m_fixture.path(), Drive(""), Drive("CAM"), Drive("CAM/LIB")})
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(Drive("WORK"), fs::perms::all);
    launch how;
    how.input = "\n\n";
    how.unprivileged = true;
    const run_result run = Run(how);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, banner +
                           error_shown("apparent state: unit 71 ") +
                           error_shown("named C:\\CAM\\CONFIG.TBL\n") +
                           error_shown("lately writing sequential formatted external") +
                           error_shown("File input/output error SIGNAL executed\n") +
                           error_shown("MSG= IO") +
                           "Press <Enter> to try again and continue with error\n"
                           "or Close this window now to exit!\n" +
                           shown(header) + shown(missing) + completion);
    // The system's own text goes to standard error only.
    EXPECT_EQ(run.err, "open: Permission denied\n");
    EXPECT_EQ(run.input_taken, 2);  // the abort prompt's Enter, then the final one
    EXPECT_EQ(Log("WORK/wdornik.log"),
              path_record("C:\\WORK\\wdornik.log") + record(header) + record(missing));
}

}  // namespace

namespace {

TEST_F(program, only_an_exact_help_or_version_command_line_is_answered_by_the_shell) {
    struct start {
        std::vector<std::string> arguments;
        std::string begins;  // what standard output begins with
    };
    const std::vector<start> starts = {
        {{"--help"}, "Usage: wdornik [NULQNSQ]\n"},
        {{"-h"}, "Usage: wdornik [NULQNSQ]\n"},
        {{"--version"}, "wdornik 1.0.0\n"},
        {{"--helpx"}, banner},
        {{"--help", "more"}, banner},
        {{"-H"}, banner},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.arguments[0] + " and " + std::to_string(s.arguments.size() - 1) + " more");
        const run_result run = Run(s.arguments);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out.substr(0, s.begins.size()), s.begins);
        const bool checked = s.begins == banner;
        EXPECT_EQ(fs::exists(Drive("WORK/wdornik.log")), checked);
        EXPECT_EQ(run.input_taken, checked ? 1 : 0);
        fs::remove(Drive("WORK/wdornik.log"));
    }
    const run_result help = Run({"--help"});
    // The usage names every setting.
    for (const char* setting : {"DARUVE", "REVEVA", "TMP", "TEMP", "HALVARD_UI", "HALVARD_DRIVES",
                                "HALVARD_STATUS", "HALVARD_SUMMARY", "XDG_CONFIG_HOME", "wdornik.log"})
        EXPECT_NE(help.out.find(setting), std::string::npos) << setting;
}

// The status for scripts and the summary, on the installations that a fleet
// shows: complete, a folder missing, no table, no place for the log.
TEST_F(program, the_status_and_the_summary_follow_the_findings_when_asked_for) {
    struct installation {
        std::string name;
        std::function<void(program&)> setup;
        int status;
    };
    const std::vector<installation> installations = {
        {"complete", [](program& p) { p.Install(); p.m_fixture.folder("c/CAM/SCRATCH"); }, 0},
        {"a folder missing", [](program& p) { p.Install(); }, 1},
        {"no table", [](program& p) { p.Set("TEMP", "C:\\TEMP"); }, 2},
        {"no log", [](program& p) { p.Install(); p.Set("TEMP", "C:\\GONE"); }, 2},
    };
    const fs::path summary = m_fixture.path() / "out" / "summary.json";
    for (const auto& i : installations) {
        SCOPED_TRACE(i.name);
        program& p = *this;
        m_fixture.folder("c/TEMP");
        i.setup(p);
        // Without the settings the status stays 0 and nothing else is written.
        EXPECT_EQ(Run({"nulqnsq"}).exit_status, 0);
        EXPECT_FALSE(fs::exists(summary));
        const std::string log_without = Log("TEMP/wdornik.log");

        Set("HALVARD_STATUS", "findings");
        Set("HALVARD_SUMMARY", summary.string());
        const run_result run = Run({"nulqnsq"});
        EXPECT_EQ(run.exit_status, i.status);
        EXPECT_EQ(run.err, "");
        // The log is the same with the summary as without it.
        EXPECT_EQ(Log("TEMP/wdornik.log"), log_without);

        const nlohmann::json json = nlohmann::json::parse(file_content(summary));
        EXPECT_EQ(json["status"], i.status);
        EXPECT_EQ(json["mode"], "unattended");
        // Local time with its offset: 2026-12-13T09:55:18+01:00.
        const std::string date_time = json["date_time"];
        ASSERT_EQ(date_time.size(), 25u) << date_time;
        for (size_t at = 0; at < date_time.size(); ++at) {
            const char expected = "0000-00-00T00:00:00+00:00"[at];
            if (expected == '0') EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(date_time[at]))) << date_time;
            else if (expected == '+') EXPECT_TRUE(date_time[at] == '+' || date_time[at] == '-') << date_time;
            else EXPECT_EQ(date_time[at], expected) << date_time;
        }
        if (i.name == "no log") {
            EXPECT_TRUE(json["log"].is_null());
        } else {
            EXPECT_EQ(json["log"]["dos_path"], "C:\\TEMP\\wdornik.log");
            EXPECT_EQ(json["log"]["host_path"], Drive("TEMP/wdornik.log").string());
        }
        if (i.name == "no table") {
            EXPECT_EQ(json["root"], "");
            EXPECT_EQ(json["table"]["found"], false);
            EXPECT_EQ(json["table"]["name"], "CONFIG.TBL");
        }
        if (i.status == 0 || i.status == 1) {
            EXPECT_EQ(json["root"], "C:\\CAM");
            EXPECT_EQ(json["table"]["dos_path"], "C:\\CAM\\CONFIG.TBL");
            EXPECT_EQ(json["table"]["host_path"], Drive("CAM/CONFIG.TBL").string());
            const nlohmann::json keys = {
                {{"key", "UNC$SYSTEM"}, {"value", "C:\\CAM\\SYSTEM"}, {"folder_exists", false}},
                {{"key", "Unc$library"}, {"value", "C:\\CAM\\LIB"}, {"folder_exists", true}},
                {{"key", "Unc$scratch"}, {"value", "C:\\CAM\\SCRATCH"}, {"folder_exists", i.status == 0}},
            };
            EXPECT_EQ(json["keys"], keys);
            EXPECT_EQ(json["tmp"], "C:\\TEMP");
            EXPECT_EQ(json["temp"], "C:\\TEMP");
        }
        fs::remove_all(Drive("CAM"));
        fs::remove_all(Drive("TEMP"));
        fs::remove(summary);
        m_variables.clear();
    }
}

TEST_F(program, a_run_that_ends_in_its_final_wait_still_leaves_its_status_and_summary) {
    // A normal run whose input ends before the answer ends in the wait; the
    // findings are complete by then.
    Install();
    const fs::path summary = m_fixture.path() / "summary.json";
    Set("HALVARD_STATUS", "findings");
    Set("HALVARD_SUMMARY", summary.string());
    const run_result run = Run({}, "");
    EXPECT_EQ(run.exit_status, 1);
    const nlohmann::json json = nlohmann::json::parse(file_content(summary));
    EXPECT_EQ(json["mode"], "normal");
    EXPECT_EQ(json["log"]["host_path"], Drive("WORK/wdornik.log").string());

    // A summary that cannot be written is said, and the status says the
    // run did not give what was asked.
    Set("HALVARD_SUMMARY", (m_fixture.file("a-file") / "summary.json").string());
    const run_result refused = Run();
    EXPECT_EQ(refused.exit_status, 2);
    EXPECT_NE(refused.err.find("cannot write the summary"), std::string::npos);
}

}  // namespace
