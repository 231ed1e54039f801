#include "ProgramRun.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <stdexcept>
#include <vector>

namespace {

struct WindowSearch {
    DWORD processId;
    const std::wstring* caption;  // or
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM param)
{
    auto& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner != search.processId)
        return TRUE;
    if (search.className) {
        wchar_t name[64];
        if (GetClassNameW(hwnd, name, 64) && lstrcmpW(name, search.className) == 0) {
            search.found = hwnd;
            return FALSE;
        }
        return TRUE;
    }
    RECT r;
    // The application's owner window is visible too, of no size, with the
    // same caption: only a window one can see counts.
    if (IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r) && r.right > r.left && r.bottom > r.top &&
        WindowText(hwnd) == *search.caption) {
        search.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

std::wstring WindowText(HWND hwnd)
{
    wchar_t text[256];
    const int n = GetWindowTextW(hwnd, text, 256);
    return std::wstring(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

HWND FindWindowOf(DWORD processId, const std::wstring& caption)
{
    WindowSearch search{processId, &caption, nullptr, nullptr};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindClassWindowOf(DWORD processId, const wchar_t* className)
{
    WindowSearch search{processId, nullptr, className, nullptr};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

ProgramRun::ProgramRun(const std::wstring& path, const std::wstring& arguments, const std::wstring& caption,
                       const Stopwatch& clock, DWORD timeoutMs)
{
    std::wstring folder = path;
    const std::size_t slash = folder.find_last_of(L"\\/");
    folder = slash == std::wstring::npos ? L"." : folder.substr(0, slash);
    std::vector<wchar_t> commandLine;
    for (wchar_t c : L"\"" + path + L"\"" + (arguments.empty() ? L"" : L" " + arguments))
        commandLine.push_back(c);
    commandLine.push_back(0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const LONGLONG from = clock.Now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &info))
        throw std::runtime_error("cannot start " + Narrow(path) + " (error " + std::to_string(GetLastError()) + ")");
    process_.reset(info.hProcess);
    CloseHandle(info.hThread);
    id_ = info.dwProcessId;

    WaitForInputIdle(info.hProcess, timeoutMs);
    for (;;) {
        window_ = FindWindowOf(id_, caption);
        if (window_)
            break;
        if (WaitForSingleObject(info.hProcess, 1) == WAIT_OBJECT_0) {
            ended_ = true;
            throw std::runtime_error(Narrow(path) + " ended before its window showed");
        }
        if (clock.Microseconds(from, clock.Now()) > 1000.0 * timeoutMs) {
            Close(timeoutMs);
            throw std::runtime_error(Narrow(path) + " showed no window \"" + Narrow(caption) + "\" in time");
        }
    }
    startup_ = clock.Microseconds(from, clock.Now()) / 1000;
}

ProgramRun::~ProgramRun()
{
    Close(5000);
}

bool ProgramRun::Close(DWORD timeoutMs)
{
    if (ended_ || !process_)
        return true;
    ended_ = true;
    if (window_)
        PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0)
        return true;
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), timeoutMs);
    return false;
}

ProcessMemory MemoryOf(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    ProcessMemory memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
        memory.workingSetKB = static_cast<double>(counters.WorkingSetSize) / 1024;
        // Wine leaves PrivateUsage at 0 and gives the private memory
        // (resident anonymous memory) as PagefileUsage, which on Windows is
        // the private commit as well.
        const SIZE_T privateBytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
        memory.privateKB = static_cast<double>(privateBytes) / 1024;
    }
    return memory;
}

namespace {

double Milliseconds(const FILETIME& kernel, const FILETIME& user)
{
    auto ticks = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / 1e4;  // 100 ns units
}

// The sum over the process's threads as they are now. Under Wine this is the
// way to another process's time: its GetProcessTimes gives the whole time of
// the calling process alone (of another, a part), its GetThreadTimes that
// of any thread.
double ThreadsMilliseconds(DWORD processId)
{
    const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (snapshot.get() == INVALID_HANDLE_VALUE)
        return 0;
    double total = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID != processId)
            continue;
        const OwnedHandle thread(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID));
        FILETIME created, exited, kernel, user;
        if (thread && GetThreadTimes(thread.get(), &created, &exited, &kernel, &user))
            total += Milliseconds(kernel, user);
    }
    return total;
}

bool UnderWine()
{
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

}  // namespace

double CpuMilliseconds(HANDLE process)
{
    if (UnderWine())
        return ThreadsMilliseconds(GetProcessId(process));
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    return Milliseconds(kernel, user);
}
