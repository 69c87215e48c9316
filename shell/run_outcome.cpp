/*
 * Turns a run's findings into what scripts see at its end: an optional JSON summary file and an
 * optional exit status taken from the findings. RunSettingsFrom builds the settings, BeginRun
 * stores them in file-level state, and FinishRun reads the last report findings, writes the
 * summary through platform::ReplaceFileContents and works out the status. FinishRun keeps its
 * first result until BeginRun resets it.
 */
#include "shell/run_outcome.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/app/file_replace.h"

namespace {

// Shared by BeginRun and FinishRun; without a BeginRun, FinishRun writes no summary and passes the
// status through.
RunSettings s_settings;
bool s_bFinished = false;
// The status the first FinishRun returned, handed back on every later call.
int s_nFinishedStatus = 0;

// Local time in ISO 8601 with the offset from UTC (2026-12-13T09:55:18+01:00).
// The offset is worked out from the two broken-down times rather than taken
// from strftime's %z, which names the zone instead on Windows.
std::string IsoLocalTime(std::time_t when) {
    std::tm local{};
    std::tm utc{};
#ifdef _WIN32
    localtime_s(&local, &when);
    gmtime_s(&utc, &when);
#else
    localtime_r(&when, &local);
    gmtime_r(&when, &utc);
#endif
    // The two dates differ by at most one day, and tm_yday gives that difference within a year.
    int nDays = local.tm_yday - utc.tm_yday;
    // At a year's turn tm_yday wraps: local 00:30 on 1 January against UTC 23:30 on 31 December
    // gives 1 day, so (24 + 0 - 23) * 60 + 30 - 30 = 60 minutes, +01:00.
    if (local.tm_year != utc.tm_year) nDays = local.tm_year > utc.tm_year ? 1 : -1;
    const int nMinutes = (nDays * 24 + local.tm_hour - utc.tm_hour) * 60 + local.tm_min - utc.tm_min;
    char szText[40];
    const size_t nLength = std::strftime(szText, sizeof szText, "%Y-%m-%dT%H:%M:%S", &local);
    // Sign and magnitude are printed apart, so -90 minutes becomes -01:30.
    const int nAbsolute = nMinutes < 0 ? -nMinutes : nMinutes;
    std::snprintf(szText + nLength, sizeof szText - nLength, "%c%02d:%02d", nMinutes < 0 ? '-' : '+',
                  nAbsolute / 60, nAbsolute % 60);
    return szText;
}

nlohmann::ordered_json FileJson(const std::optional<wdornik::file_finding>& file) {
    // A missing file becomes null, so its key stays in the summary.
    if (!file) return nullptr;
    return {{"dos_path", file->dos_path}, {"host_path", file->host_path}};
}

constexpr const char* StatusText(wdornik::report_status status) {
    switch (status) {
        case wdornik::report_status::passed: return "passed";
        case wdornik::report_status::warning: return "warning";
        case wdornik::report_status::not_run: return "not run";
    }
    // Reached only for a value outside the three named ones.
    return "not run";
}

}  // namespace

RunSettings RunSettingsFrom(const char* pszStatus, const char* pszSummary, std::time_t started) {
    RunSettings settings;
    // The match is exact and case-sensitive; any other value, or none, leaves the caller's status
    // as it is.
    settings.bStatusFromFindings = pszStatus && std::strcmp(pszStatus, "findings") == 0;
    if (pszSummary) settings.strSummaryFile = pszSummary;
    settings.started = started;
    return settings;
}

std::string SummaryJson(const wdornik::report_findings& findings, std::time_t started) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const wdornik::key_finding& key : findings.keys)
        keys.push_back({{"key", key.key}, {"value", key.value}, {"folder_exists", key.folder_exists}});
    nlohmann::ordered_json table = FileJson(findings.table);
    // A table that was not found still gets an object, so name and found are always present.
    if (table.is_null()) table = nlohmann::ordered_json::object();
    table["name"] = findings.table_name;
    table["found"] = findings.table.has_value();
    const wdornik::report_status status = findings.status();
    const nlohmann::ordered_json summary = {
        {"program", "wdornik"},
        {"version", WDORNIK_VERSION},
        {"date_time", IsoLocalTime(started)},
        {"mode", findings.unattended ? "unattended" : "normal"},
        {"log", FileJson(findings.log)},
        {"root", findings.root},
        {"table", table},
        {"keys", keys},
        {"tmp", findings.tmp},
        {"temp", findings.temp},
        {"checked", findings.checked},
        {"status", static_cast<int>(status)},
        {"result", StatusText(status)},
    };
    // Values come from the environment and the table as bytes; one that is
    // not UTF-8 must not cost the whole summary.
    return summary.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void BeginRun(RunSettings settings) {
    s_settings = std::move(settings);
    s_bFinished = false;
}

int FinishRun(int nStatus) {
    // A repeated call ignores nStatus and writes nothing again.
    if (s_bFinished) return s_nFinishedStatus;
    s_bFinished = true;
    const wdornik::report_findings& findings = wdornik::last_report_findings();
    bool bSummaryWritten = true;
    if (!s_settings.strSummaryFile.empty()) {
        bSummaryWritten = platform::ReplaceFileContents(s_settings.strSummaryFile,
                                                        SummaryJson(findings, s_settings.started));
        if (!bSummaryWritten)
            std::fprintf(stderr, "wdornik: cannot write the summary %s\n", s_settings.strSummaryFile.c_str());
    }
    // With the findings asked for, a summary that failed to write turns the status into not_run,
    // whatever the findings say.
    if (s_settings.bStatusFromFindings)
        nStatus = bSummaryWritten ? static_cast<int>(findings.status())
                                  : static_cast<int>(wdornik::report_status::not_run);
    s_nFinishedStatus = nStatus;
    return nStatus;
}
