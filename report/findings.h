// What the last run of the report found, kept for the machine-readable
// summary and the exit status that scripts may ask for. The report fills it
// as it goes; it never changes what the report shows or logs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wdornik {

// The usual monitoring convention.
enum class report_status {
    passed = 0,   // every check passed
    warning = 1,  // the report showed a missing folder
    not_run = 2,  // the check could not run: no log, no table, or it ended early
};

struct file_finding {
    std::string dos_path;   // as the report names it (C:\WORK\wdornik.log)
    std::string host_path;  // where it is on this machine
};

struct key_finding {
    std::string key;    // as the report asks for it (Unc$library)
    std::string value;  // in capitals, blank when the table has none
    bool folder_exists = false;
    bool warned = false;  // the report showed that the folder is missing
};

struct report_findings {
    bool unattended = false;
    std::optional<file_finding> log;  // once the log was created
    std::string root;                 // DARUVE in capitals
    std::string table_name;           // CONFIG.TBL or CONFIG.Tnn
    std::optional<file_finding> table;  // the table the look-ups read
    std::vector<key_finding> keys;      // in the order they were looked up
    std::string tmp, temp;              // as set, empty when unset
    bool checked = false;  // the check ran to its End line

    report_status status() const;
};

// The findings of the run in progress or the last one; empty before any.
const report_findings &last_report_findings();

}  // namespace wdornik
