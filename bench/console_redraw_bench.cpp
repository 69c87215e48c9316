// The console view's redraw on the headless backend: a full repaint and a
// written line, with a short and a full buffer in a low and a tall window.
// A redraw should cost the rows that fit in the window, not the lines held,
// so the two buffer sizes must cost the same once the buffer outgrows the
// window. Each case reports the buffer lines that one redraw drew
// ("lines_drawn").
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "shell/console_calls.h"
#include "shell/console_doc.h"
#include "shell/console_view.h"
#include "tests/support/console_window.h"

namespace {

// A report line as the console receives it: 79 characters.
const std::string kReportLine = "Unc$library=C:\\CAM\\LIB" + std::string(79 - 22, ' ');

// The console window as the program opens it, sized so that its text area
// holds a given number of rows, holding a given number of lines.
class console_window : private wdornik_test::ConsoleWindow {
public:
    console_window(int nRows, int nLines) {
        Open();
        Start();
        m_bFits = SizeForRows(nRows);
        Fill(nLines);
        Window().Recording().Clear();
    }

    ~console_window() { Close(); }

    using ConsoleWindow::Window;

    // Replaces the buffer with nLines report lines, without drawing them.
    void Fill(int nLines) {
        g_pConsoleDoc->ClearLines();
        for (int k = 0; k < nLines; ++k) g_pConsoleDoc->AppendLine(kReportLine.c_str());
        g_pConsoleView->ShowNewestLine(g_pConsoleDoc);
    }

    // The strings drawn since the last call. The prompt and the input line
    // are empty here and draw nothing, so each one is a buffer line.
    int LinesDrawn() {
        std::istringstream dump(Window().Recording().Dump());
        Window().Recording().Clear();
        int nDrawn = 0;
        for (std::string line; std::getline(dump, line);) nDrawn += line.rfind("  text ", 0) == 0;
        return nDrawn;
    }

    bool Fits() const { return m_bFits; }

private:
    bool m_bFits = false;
};

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// Arguments: lines held, rows that fit. Only the redraw is timed; clearing
// the recording surface's record of it is not.
void repaint_all(benchmark::State& state) {
    const int nLines = static_cast<int>(state.range(0));
    const int nRows = static_cast<int>(state.range(1));
    console_window window(nRows, nLines);
    if (!window.Fits()) state.SkipWithError("the window does not hold the rows asked for");

    for (auto _ : state) {
        const auto start = clock_type::now();
        g_pConsoleView->RepaintAll();
        state.SetIterationTime(seconds_since(start));
        window.Window().Recording().Clear();
    }
    g_pConsoleView->RepaintAll();
    state.counters["lines_drawn"] = window.LinesDrawn();
}

// Arguments as above. Each write appends to a buffer that holds the given
// number of lines once the line is in: a full buffer stays full by itself
// (its oldest line falls away), a shorter one is filled anew between
// writes, untimed.
void write_line(benchmark::State& state) {
    const int nLines = static_cast<int>(state.range(0));
    const int nRows = static_cast<int>(state.range(1));
    console_window window(nRows, nLines < MAX_CONSOLE_LINES ? nLines - 1 : nLines);
    if (!window.Fits()) state.SkipWithError("the window does not hold the rows asked for");

    for (auto _ : state) {
        const auto start = clock_type::now();
        console_write_line(kReportLine.c_str());
        state.SetIterationTime(seconds_since(start));
        window.Window().Recording().Clear();
        if (nLines < MAX_CONSOLE_LINES) window.Fill(nLines - 1);
    }
    console_write_line(kReportLine.c_str());
    state.counters["lines_drawn"] = window.LinesDrawn();
}

void lines_and_rows(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"lines", "rows"})->UseManualTime();
    for (int nLines : {10, MAX_CONSOLE_LINES}) {
        for (int nRows : {5, 40}) bench->Args({nLines, nRows});
    }
}

BENCHMARK(repaint_all)->Apply(lines_and_rows);
BENCHMARK(write_line)->Apply(lines_and_rows);

}  // namespace
