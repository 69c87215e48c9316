// The console view's redraw on the headless backend: a full repaint and a
// written line, with a short and a full buffer in a low and a tall window.
// A redraw should cost the rows that fit in the window, not the lines held,
// so the two buffer sizes must cost the same once the buffer outgrows the
// window. Each case reports the buffer lines that one redraw drew
// ("lines_drawn").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "platform/backends/headless/backend_headless.h"
#include "shell/console_app.h"
#include "shell/console_calls.h"
#include "shell/console_doc.h"
#include "shell/console_service.h"
#include "shell/console_view.h"
#include "shell/line_read.h"
#include "shell/window_console.h"
#include "tests/support/scoped_environment.h"

namespace {

// A report line as the console receives it: 79 characters.
const std::string kReportLine = "Unc$library=C:\\CAM\\LIB" + std::string(79 - 22, ' ');

// The console window as the program opens it, sized so that its text area
// holds a given number of rows, holding a given number of lines.
class console_window {
public:
    console_window(int nRows, int nLines) {
        m_environment.set("XDG_CONFIG_HOME", m_settings.path().string());
        auto backend = std::make_unique<platform::HeadlessBackend>();
        m_pBackend = backend.get();
        platform::SetBackend(std::move(backend));
        m_pApp = std::make_unique<CConsoleApp>();
        m_pApp->InitInstance();
        m_pConsole = std::make_unique<CWindowConsole>(*m_pApp);
        SetConsoleService(m_pConsole.get());
        DispatchWaiting();

        // Around the text area: a menu bar of 20 pixels and a sunken edge of
        // 2 at each side; a row is 16 pixels.
        const int nTextHeight = nRows * 16 + 8;
        Window().UserMove(RECT{10, 10, 500, 10 + nTextHeight + 24});
        DispatchWaiting();
        Fill(nLines);
        Window().Recording().Clear();
    }

    ~console_window() {
        SetConsoleService(nullptr);
        if (m_pApp->m_pMainWnd) m_pApp->m_pMainWnd->DestroyWindow();
        m_pApp.reset();
        m_pConsole.reset();
        platform::SetBackend(std::make_unique<platform::HeadlessBackend>());
    }

    console_window(const console_window&) = delete;
    console_window& operator=(const console_window&) = delete;

    platform::HeadlessWindow& Window() { return *m_pBackend->TopWindow(); }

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

    bool Fits(int nRows) const { return g_pConsoleView->GetPageLines() == nRows; }

private:
    // What the window system posted (size, paint) is handled now.
    void DispatchWaiting() {
        g_bPollOnly = 1;
        m_pApp->WaitForInput();
    }

    wdornik_test::temp_folder m_settings;
    wdornik_test::scoped_environment m_environment;
    platform::HeadlessBackend* m_pBackend = nullptr;
    std::unique_ptr<CConsoleApp> m_pApp;
    std::unique_ptr<CWindowConsole> m_pConsole;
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
    if (!window.Fits(nRows)) state.SkipWithError("the window does not hold the rows asked for");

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
    if (!window.Fits(nRows)) state.SkipWithError("the window does not hold the rows asked for");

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
