// The program measured from outside, each figure against the bare program
// (bench/BareWindow.cpp) in the same run:
//
//   start-up   CreateProcess to the window shown and idle, the program and
//              the bare one in turn, medians; the program both at a first
//              start (its registry key deleted before) and at a start with
//              the settings its last close stored
//   memory     working set and private bytes once shown and idle, medians
//              of the first starts
//   CPU        kernel and user time over a stretch of seconds, all at once:
//              the program with both read-outs running (Alt+1, Alt+2), the
//              program with none running, the bare program twice, whose two
//              figures show the noise, and the bare program with a timer of
//              one second (detail: what waking once a second costs alone)
//
//   program_bench <program.exe> <bare_window.exe> [--starts N] [--seconds S]
//                 [--stand-in]
//
// Paths are Windows paths. --stand-in takes the bare program for the
// program (a check of the benchmark itself: every ratio near 1): it then
// finds the program by the bare caption, leaves the registry alone and
// starts no read-outs.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BareWindow.h"
#include "BenchRows.h"
#include "ProgramRun.h"

namespace {

constexpr wchar_t kSettingsKey[] = L"Software\\Velmora Corporation\\Pendrel";
constexpr wchar_t kProgramCaption[] = L"Pendrel";
constexpr wchar_t kApplicationClass[] = L"TApplication";
constexpr DWORD kTimeoutMs = 15000;

struct Options {
    std::wstring program;
    std::wstring bare;
    int starts = 20;
    int seconds = 60;
    bool standIn = false;
};

Options ReadOptions()
{
    int argc = 0;
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> argv(CommandLineToArgvW(GetCommandLineW(), &argc),
                                                             &LocalFree);
    Options options;
    std::vector<std::wstring> paths;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv.get()[i];
        if (arg == L"--starts" && i + 1 < argc)
            options.starts = std::max(1, _wtoi(argv.get()[++i]));
        else if (arg == L"--seconds" && i + 1 < argc)
            options.seconds = std::max(1, _wtoi(argv.get()[++i]));
        else if (arg == L"--stand-in")
            options.standIn = true;
        else
            paths.push_back(arg);
    }
    if (paths.size() != 2)
        throw std::runtime_error(
            "usage: program_bench <program.exe> <bare_window.exe> [--starts N] [--seconds S] [--stand-in]");
    options.program = paths[0];
    options.bare = paths[1];
    return options;
}

// Every start of the program a first start: the same work each time.
void DeleteSettings()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey);
}

bool SettingsStored()
{
    HKEY key = nullptr;
    const std::wstring options = std::wstring(kSettingsKey) + L"\\Options";
    if (RegOpenKeyExW(HKEY_CURRENT_USER, options.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD values = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return values > 0;
}

// "00:01:02" (or "01:02", or "100:00:00") as seconds; -1 when it is none.
long Seconds(const std::wstring& text)
{
    long total = 0;
    int fields = 0;
    for (std::size_t i = 0;;) {
        std::size_t digits = 0;
        long field = 0;
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, ++digits)
            field = field * 10 + (text[i] - L'0');
        if (digits < 2)
            return -1;
        total = total * 60 + field;
        ++fields;
        if (i == text.size())
            break;
        if (text[i++] != L':')
            return -1;
    }
    return fields >= 2 ? total : -1;
}

// The title with both read-outs running: the upper time, a blank, the lower.
bool TwoTimes(const std::wstring& title, long& upper, long& lower)
{
    const std::size_t blank = title.find(L' ');
    if (blank == std::wstring::npos)
        return false;
    upper = Seconds(title.substr(0, blank));
    lower = Seconds(title.substr(blank + 1));
    return upper >= 0 && lower >= 0;
}

void KeyInput(std::vector<INPUT>& into, WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    into.push_back(input);
}

bool WaitForTwoTimes(HWND application, DWORD timeoutMs)
{
    long upper, lower;
    for (const DWORD until = GetTickCount() + timeoutMs; GetTickCount() < until; Sleep(50))
        if (TwoTimes(WindowText(application), upper, lower))
            return true;
    return false;
}

// Starts both read-outs as a user does: the window in the foreground, then
// Alt+1 and Alt+2 typed. When the title does not show two times, the same
// key messages posted to the window. Returns how they were started, or an
// empty text when they were not.
std::string StartReadOuts(const ProgramRun& run)
{
    const HWND application = FindClassWindowOf(run.Id(), kApplicationClass);
    if (!application)
        return {};
    SetForegroundWindow(run.Window());
    for (const DWORD until = GetTickCount() + 2000; GetForegroundWindow() != run.Window() && GetTickCount() < until;)
        Sleep(10);
    std::vector<INPUT> keys;
    KeyInput(keys, VK_MENU, false);
    for (WORD key : {WORD('1'), WORD('2')}) {
        KeyInput(keys, key, false);
        KeyInput(keys, key, true);
    }
    KeyInput(keys, VK_MENU, true);
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    if (WaitForTwoTimes(application, 3000))
        return "Alt+1, Alt+2 typed (SendInput)";

    const HWND target = GetFocus() ? GetFocus() : run.Window();
    for (WPARAM key : {WPARAM('1'), WPARAM('2')}) {
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(target, WM_SYSKEYDOWN, key, scan | 1 | (1 << 29));
        PostMessageW(target, WM_SYSKEYUP, key, scan | 1 | (1 << 29) | (1u << 30) | (1u << 31));
    }
    if (WaitForTwoTimes(application, 3000))
        return "Alt+1, Alt+2 posted as WM_SYSKEYDOWN";
    return {};
}

// Moves a window nearly off the screen, out of the way of the one that
// paints.
void Park(HWND hwnd, int left, int top)
{
    SetWindowPos(hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

struct Spread {
    double median, low, high;
};

Spread SpreadOf(const std::vector<double>& v)
{
    if (v.empty())
        return {0, 0, 0};
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    return {Median(v), *low, *high};
}

void PrintSpread(const char* what, const std::vector<double>& v, const char* unit)
{
    const Spread s = SpreadOf(v);
    std::printf("  %-36s median %9.1f %s  (%.1f .. %.1f, %zu runs)\n", what, s.median, unit, s.low, s.high, v.size());
}

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

class Bench {
public:
    explicit Bench(const Options& options)
        : options_(options), programCaption_(options.standIn ? kBareWindowCaption : kProgramCaption),
          tag_(options.standIn ? " [stand-in]" : "")
    {
    }

    void StartUp()
    {
        std::printf("start-up: %d rounds of a first start, a bare start, a start with stored settings and a bare "
                    "start\n",
                    options_.starts);
        // One round unmeasured: the files come into the cache.
        Start(options_.program, programCaption_, nullptr, true);
        Start(options_.bare, kBareWindowCaption, nullptr, false);
        Starts first, stored, bare;
        int unsaved = 0;
        for (int i = 0; i < options_.starts; ++i) {
            Start(options_.program, programCaption_, &first, true);
            Start(options_.bare, kBareWindowCaption, &bare, false);
            if (!options_.standIn && !SettingsStored())
                ++unsaved;
            Start(options_.program, programCaption_, &stored, false);
            Start(options_.bare, kBareWindowCaption, &bare, false);
        }
        PrintSpread("program, first start", first.ms, "ms");
        PrintSpread("program, stored settings", stored.ms, "ms");
        PrintSpread("bare program", bare.ms, "ms");
        if (unsaved)
            std::printf("  the program stored no settings at %d of its closes\n", unsaved);
        if (killed_)
            std::printf("  %d programs did not end on WM_CLOSE and were killed\n", killed_);
        std::printf("memory once shown and idle:\n");
        PrintSpread("working set, program, first start", first.workingSetKB, "KB");
        PrintSpread("working set, program, stored settings", stored.workingSetKB, "KB");
        PrintSpread("working set, bare program", bare.workingSetKB, "KB");
        PrintSpread("private bytes, program, first start", first.privateKB, "KB");
        PrintSpread("private bytes, program, stored settings", stored.privateKB, "KB");
        PrintSpread("private bytes, bare program", bare.privateKB, "KB");

        const double b = Median(bare.ms);
        Row("start-up, first start (no stored settings)", Median(first.ms), b, "%.1f ms", "<= 1.30");
        // A program that stores nothing starts the second time as the first.
        Row(unsaved == options_.starts ? "start-up, second start (the program stored no settings)"
                                       : "start-up, with stored settings",
            Median(stored.ms), b, "%.1f ms", "<= 1.30");
        MemoryRow("working set once started (first start)", Median(first.workingSetKB), Median(bare.workingSetKB));
        MemoryRow("private bytes once started (first start)", Median(first.privateKB), Median(bare.privateKB));
    }

    // Returns false when the read-outs could not be started.
    bool Cpu()
    {
        const int seconds = options_.seconds;
        std::printf("CPU over %d s, all five at once:\n", seconds);
        if (!options_.standIn)
            DeleteSettings();
        ProgramRun running(options_.program, L"", programCaption_, clock_, kTimeoutMs);
        ProgramRun idle(options_.program, L"", programCaption_, clock_, kTimeoutMs);
        ProgramRun bare1(options_.bare, L"", kBareWindowCaption, clock_, kTimeoutMs);
        ProgramRun bare2(options_.bare, L"", kBareWindowCaption, clock_, kTimeoutMs);
        ProgramRun ticking(options_.bare, L"--tick", kBareWindowCaption, clock_, kTimeoutMs);
        // Only the running program paints: it keeps the middle of the screen,
        // the others a strip at the edges.
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        RECT r;
        GetWindowRect(idle.Window(), &r);
        Park(idle.Window(), 40 - (r.right - r.left), 0);
        Park(bare1.Window(), screenWidth - 40, 0);
        Park(bare2.Window(), screenWidth - 40, 200);
        Park(ticking.Window(), screenWidth - 40, 400);

        HWND application = nullptr;
        std::string how = "none (stand-in)";
        if (!options_.standIn) {
            how = StartReadOuts(running);
            application = FindClassWindowOf(running.Id(), kApplicationClass);
            if (how.empty() || !application) {
                std::printf("  the read-outs did not start: the title reads \"%s\"\n",
                            application ? Narrow(WindowText(application)).c_str() : "(no application window)");
                return false;
            }
        }
        Sleep(1000);  // the start's own work done
        const std::wstring titleBefore = application ? WindowText(application) : L"";
        constexpr int kRuns = 5;
        ProgramRun* runs[kRuns] = {&running, &idle, &bare1, &bare2, &ticking};
        double before[kRuns], after[kRuns];
        const LONGLONG from = clock_.Now();
        for (int k = 0; k < kRuns; ++k)
            before[k] = CpuMilliseconds(runs[k]->Process());
        Sleep(static_cast<DWORD>(seconds) * 1000);
        for (int k = 0; k < kRuns; ++k)
            after[k] = CpuMilliseconds(runs[k]->Process());
        const double wallMs = clock_.Microseconds(from, clock_.Now()) / 1000;
        const std::wstring titleAfter = application ? WindowText(application) : L"";

        double cpu[kRuns];
        ProcessMemory memory[kRuns];
        for (int k = 0; k < kRuns; ++k) {
            cpu[k] = after[k] - before[k];
            memory[k] = MemoryOf(runs[k]->Process());
        }
        const char* names[kRuns] = {"program, both read-outs running", "program, none running", "bare program",
                                    "bare program, second", "bare program with a 1 s timer"};
        std::printf("  read-outs started by: %s\n", how.c_str());
        if (application)
            std::printf("  title \"%s\" at the start, \"%s\" at the end\n", Narrow(titleBefore).c_str(),
                        Narrow(titleAfter).c_str());
        for (int k = 0; k < kRuns; ++k)
            std::printf("  %-32s %8.1f ms  %6.3f %% of one core (%.0f ms since its start); then %.0f KB working "
                        "set, %.0f KB private\n",
                        names[k], cpu[k], 100 * cpu[k] / wallMs, after[k], memory[k].workingSetKB,
                        memory[k].privateKB);
        for (ProgramRun* run : runs)
            if (!run->Close(10000))
                ++killed_;

        bool ok = true;
        if (application) {
            // Both read-outs went on for the whole stretch.
            long u0, l0, u1, l1;
            if (!TwoTimes(titleBefore, u0, l0) || !TwoTimes(titleAfter, u1, l1) ||
                std::abs((u1 - u0) - seconds) > 2 || std::abs((l1 - l0) - seconds) > 2) {
                std::printf("  the read-outs did not run all along\n");
                ok = false;
            }
        }

        const double bareMs = (cpu[2] + cpu[3]) / 2;
        const double runningShare = 100 * cpu[0] / wallMs;
        const double bareShare = 100 * bareMs / wallMs;
        char figure[96];
        std::snprintf(figure, sizeof figure, "CPU over %d s, both read-outs running", seconds);
        Cells(figure, Format("%.3f %% of a core", runningShare) + Format(" (%.0f ms)", cpu[0]),
              Format("%.3f %%", bareShare), bareShare > 0 ? runningShare / bareShare : -1, "< 0.50 % of a core",
              ok && runningShare < 0.5 ? "met" : "missed");

        // Within noise: no further from the bare program's mean than the two
        // bare programs are from each other, or than two of the clock's
        // 10 ms steps in which Wine counts a process's time.
        const double noise = std::max(std::abs(cpu[2] - cpu[3]), 20.0);
        const double difference = cpu[1] - bareMs;
        std::snprintf(figure, sizeof figure, "CPU over %d s, no read-out running", seconds);
        Cells(figure,
              Format("%.0f ms", cpu[1]) + Format(" (%+.0f ms", difference) +
                  Format(", %+.3f %% of a core)", 100 * difference / wallMs),
              Format("%.0f ms", bareMs), bareMs > 0 ? cpu[1] / bareMs : -1,
              ("within noise, +-" + Format("%.0f ms", noise)).c_str(),
              std::abs(difference) <= noise ? "met" : "missed");
        return ok;
    }

    int Killed() const { return killed_; }

private:
    // The figures of a kind of start, one entry per start.
    struct Starts {
        std::vector<double> ms, workingSetKB, privateKB;
    };

    // One start, measured into (when not null), then closed.
    void Start(const std::wstring& path, const std::wstring& caption, Starts* into, bool firstStart)
    {
        if (firstStart && !options_.standIn)
            DeleteSettings();
        ProgramRun run(path, L"", caption, clock_, kTimeoutMs);
        if (into) {
            const ProcessMemory memory = MemoryOf(run.Process());
            into->ms.push_back(run.StartupMilliseconds());
            into->workingSetKB.push_back(memory.workingSetKB);
            into->privateKB.push_back(memory.privateKB);
        }
        if (!run.Close(10000))
            ++killed_;
    }

    void Row(const char* figure, double program, double floor, const char* format, const char* goal)
    {
        Cells(figure, Format(format, program), Format(format, floor), floor > 0 ? program / floor : -1, goal, "");
    }
    void MemoryRow(const char* figure, double programKB, double floorKB)
    {
        const std::string program = Format("%.0f KB", programKB) + Format(" (%+.0f KB)", programKB - floorKB);
        Cells(figure, program, Format("%.0f KB", floorKB), floorKB > 0 ? programKB / floorKB : -1, "<= 1.50", "");
    }
    void Cells(const char* figure, const std::string& program, const std::string& floor, double ratio,
               const char* goal, const char* verdict)
    {
        const std::string name = figure + tag_;
        PrintRowCells(name.c_str(), program.c_str(), floor.c_str(), ratio, goal, verdict);
    }

    const Options& options_;
    const std::wstring programCaption_;
    const std::string tag_;
    const Stopwatch clock_;
    int killed_ = 0;
};

}  // namespace

int main()
{
    try {
        const Options options = ReadOptions();
        std::printf("program %s\nbare    %s\n", Narrow(options.program).c_str(), Narrow(options.bare).c_str());
        Bench bench(options);
        bench.StartUp();
        const bool ran = bench.Cpu();
        return ran && bench.Killed() == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "program_bench: %s\n", e.what());
        return 1;
    }
}
