// What a run leaves for scripts, both opt-in so that nothing that relies on
// today's behaviour changes: an exit status that follows the findings
// (HALVARD_STATUS=findings) and a JSON summary of the run written to the file
// that HALVARD_SUMMARY names. wdornik.log is never touched by either.
#pragma once

#include <ctime>
#include <string>

#include "report/findings.h"

struct RunSettings {
    bool bStatusFromFindings = false;
    std::string strSummaryFile;  // empty: no summary
    std::time_t started = 0;     // the run's date and time
};

// The settings from the values of HALVARD_STATUS and HALVARD_SUMMARY (null
// when unset).
RunSettings RunSettingsFrom(const char* pszStatus, const char* pszSummary, std::time_t started);

// The summary as a JSON document.
std::string SummaryJson(const wdornik::report_findings& findings, std::time_t started);

// Ends the run: writes the summary (once, atomically) when asked for, and
// returns the status the process ends with: nStatus, or with the findings
// asked for, the findings' status (2 also when the summary could not be
// written).
void BeginRun(RunSettings settings);
int FinishRun(int nStatus);
