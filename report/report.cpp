#include "report/report.h"

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "bridge/display.h"
#include "bridge/field.h"
#include "bridge/host_names.h"
#include "bridge/records.h"
#include "report/findings.h"
#include "services/config_table.h"
#include "services/field_utils.h"
#include "services/stamps.h"

namespace wdornik {
namespace {

// The report's work fields: static, as all of the text program's are.
char first_argument[80];
char second_argument[80];
char log_name[80];
char log_name_copy[80];  // serves the closing message
char log_path[280];
char work_path[280];
char line[80];
char header[80];
char value[80];
char root[80];
char table[10];
char folder_test[80];
char variable_value[280];
char env_shown[80];
char date_text[8];
char time_text[8];
char answer[80];
shortint mode;  // 0: normal run, 1: unattended run
char looked_for[10];  // the table's name as the look-ups ask for it
char table_path[280];
report_findings findings;

constexpr shortint display_line = DISPLAY_LINE;
constexpr std::string_view log_file = "wdornik.log";
constexpr std::string_view unattended_word = "NULQNSQ";

std::string trimmed(text_source text) { return std::string(text.sub(1, trim_length(text)).view()); }

// A DOS name as the file system sees it, made absolute against the current
// folder; the name itself when it cannot be resolved.
std::string host_path(std::string_view dos_name) {
    const std::optional<std::string> host = host_file_name(dos_name);
    if (!host) return std::string(dos_name);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(*host, error);
    return error ? *host : absolute.lexically_normal().string();
}

void show(text_source text) { ::display_field(text.data(), &display_line, text.size()); }

// A message line: built in the line field like every line, then shown.
void show_line(std::string_view text) {
    assign(line, text);
    show(line);
}

// The writes have no error branch: a failing one reports on the console,
// and the report goes on with its next line.
void write_log(text_source record) { write_record(LOG_UNIT, "(a)", record); }

void show_and_log(text_source text) {
    show(text);
    write_log(text);
}

// Builds the line from its pieces (cut at 80 characters, blank-padded),
// then shows it and writes it.
void show_and_log(std::initializer_list<text_source> pieces) {
    concat(line, pieces);
    show_and_log(line);
}

// An earlier log is removed before the new one is made. Whatever else
// stands under its name (a symbolic link above all, which would lead the
// log out of its folder) is removed as it is, never followed. The delete
// has no error branch; if it fails, the create that follows fails as well
// and that failure is handled there.
void delete_earlier_log(text_source name) {
    remove_special_file(name);
    if (!file_exists(name)) return;
    open_file(LOG_UNIT, name, "OLD");
    close_file(LOG_UNIT, "DELETE");
}

bool create_log(text_source name) {
    delete_earlier_log(name);
    return try_open_file(LOG_UNIT, name, "NEW") == 0;
}

// Writes the first record, the log's path. A folder that takes the file but
// not its first record (a full disk) refuses the log just as one that will
// not take the file at all; the empty file goes again. opened_as is the
// name the log was created under.
bool begin_log(text_source opened_as) {
    write_log(log_path);
    if (flush_file(LOG_UNIT) == 0) {
        findings.log = file_finding{trimmed(log_path), host_path(trimmed(opened_as))};
        return true;
    }
    close_file(LOG_UNIT, "DELETE");
    return false;
}

// The log is told as written only when all of it reached the file.
bool close_log() {
    if (close_file(LOG_UNIT, "KEEP") == 0) return true;
    show_line(" Unable to write wdornik.log file!");
    return false;
}

bool open_log_in_current_folder() {
    assign(log_name, log_file);
    assign(log_name_copy, log_name);
    if (!create_log(log_name)) return false;
    blank(work_path);
    cwd_to_field(work_path);
    const shortint length = trim_length(work_path);
    concat(log_path, {text_source(work_path).sub(1, length), "\\", log_file});
    return begin_log(log_name);
}

bool open_log_in_temp_folder() {
    blank(variable_value);
    env_to_field("TEMP", variable_value);
    const shortint length = trim_length(variable_value);
    assign(log_name, log_file);
    assign(log_name_copy, log_name);
    // With TEMP unset this is \wdornik.log, in the root of the current drive.
    concat(log_path, {text_source(variable_value).sub(1, length), "\\wdornik.log"});
    if (!create_log(log_path)) return false;
    return begin_log(log_path);
}

void show_and_log_date_time() {
    date_stamp(date_text);
    time_stamp(time_text);
    concat(header, {"File wdornik.log - Date:", date_text, " Time:", time_text});
    show_and_log(header);
}

// One key of the table: its line, and the warning when its folder is not
// there. A blank value names the root folder of the current drive, which
// always exists.
void show_and_log_folder(std::string_view key, std::string_view label, std::string_view warning) {
    assign(line, key);
    config_value(line, value);
    const shortint length = trim_length(value);
    const text_source folder = text_source(value).sub(1, length);
    show_and_log({label, folder});
    concat(folder_test, {folder, "\\."});
    const bool exists = file_exists(folder_test);
    if (!exists) show_and_log({warning});
    findings.keys.push_back({std::string(key), std::string(folder.view()), exists, !exists});
}

// The value of TMP or TEMP as set, cut at 60 characters.
void show_and_log_variable(std::string_view name, std::string_view label) {
    blank(variable_value);
    env_to_field(name, variable_value);
    assign(env_shown, cut_whole(variable_value, 60));
    const shortint length = trim_length(env_shown);
    show_and_log({label, text_source(env_shown).sub(1, length)});
    (name == "TMP" ? findings.tmp : findings.temp) = trimmed(variable_value);
}

// What the look-ups of the table were based on. The report itself names the
// table under the root; the summary says where it was really found.
void record_configuration(text_source system_value) {
    const shortint root_length = config_root(root);
    findings.root = std::string(text_source(root).sub(1, root_length).view());
    table_name(looked_for, user_number());
    findings.table_name = std::string(text_source(looked_for).view());
    if (config_table_path(table_path))
        findings.table = file_finding{trimmed(table_path), host_path(trimmed(table_path))};
    const std::string system(system_value.view());
    concat(folder_test, {system_value, "\\."});
    findings.keys.push_back({"UNC$SYSTEM", system, file_exists(folder_test), false});
}

void check_environment() {
    assign(line, "UNC$SYSTEM");
    config_value(line, value);
    const shortint system_length = trim_length(value);
    record_configuration(text_source(value).sub(1, system_length));
    if (system_length == 0) {
        show_and_log_date_time();
        show_and_log({"Env DARUVE not defined or CONFIG.TBL file is missing!"});
        close_log();
        return;
    }

    show(" ");  // an empty line, on the console only
    show_and_log_date_time();
    show_and_log({""});

    const shortint root_length = config_root(root);
    const shortint user = user_number();
    if (user > 0)
        table_name(table, user);
    else
        assign(table, "CONFIG.TBL");
    const text_source root_text = text_source(root).sub(1, root_length);
    show_and_log({"Daruve=", root_text});
    show_and_log({"Config.tbl=", root_text, "\\", table});
    show_and_log({"Unc$system=", text_source(value).sub(1, system_length)});

    show_and_log_folder("Unc$library", "Unc$library=", "***Unc$library folder is missing - make one!");
    show_and_log_folder("Unc$scratch", "Unc$scratch=", "***Unc$scratch folder is missing - make one!");

    show_and_log({""});
    show_and_log({"Recommend Env variables TMP,TEMP=C:\\TEMP"});
    show_and_log_variable("TMP", "Your TMP=");
    show_and_log_variable("TEMP", "Your TEMP=");
    show_and_log({""});
    show_and_log({"End"});

    // The closing record is not shown, so the log is closed, and known to
    // be whole, before the console points to it.
    write_log(log_path);
    if (!close_log()) return;
    findings.checked = true;
    const shortint name_length = trim_length(log_name_copy);
    concat(line, {" See ", text_source(log_name_copy).sub(1, name_length), " file for a printout"});
    show(line);
    show(log_path);
}

}  // namespace

report_status report_findings::status() const {
    if (!log || !checked) return report_status::not_run;
    for (const key_finding& key : keys)
        if (key.warned) return report_status::warning;
    return report_status::passed;
}

const report_findings& last_report_findings() { return findings; }

}  // namespace wdornik

int report_main(const int16_t* argument_count, const char* first, const char* second,
                int32_t first_length, int32_t second_length) {
    using namespace wdornik;

    blank(log_path);
    blank(first_argument);
    blank(second_argument);
    if (*argument_count >= 2) assign(first_argument, std::string_view(first, first_length));
    if (*argument_count >= 3) assign(second_argument, std::string_view(second, second_length));

    show_line("Environment check of the CAM installation");

    // Only the first seven characters count: any word that begins with
    // them asks for the unattended run.
    upper_field(first_argument);
    mode = compare(text_source(first_argument).sub(1, 7), unattended_word) == 0 ? 1 : 0;
    findings = report_findings{};
    findings.unattended = mode == 1;

    const bool log_open = (mode == 0 && open_log_in_current_folder()) || open_log_in_temp_folder();
    if (log_open)
        check_environment();
    else
        show_line(" Unable to create wdornik.log file!");

    if (mode == 1) {
        show_line(" Dornik Completed: enter any key...");
    } else {
        assign(line, " Dornik Completed: enter any key...");
        prompt_and_read(line, answer, sizeof line, sizeof answer);
    }
    return 0;
}
