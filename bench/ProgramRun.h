// One start of a GUI program, as the program benchmark sees it from outside:
//
//   ProgramRun      starts the program, times it until its window is shown
//                   and idle, closes it politely (killing it only when it
//                   does not end)
//   MemoryOf        a process's working set and private bytes
//   CpuMilliseconds a process's kernel and user time so far
//   FindWindowOf    a process's top-level window by caption or class
//   WindowText      a window's text, also another process's
//   Narrow          a text for the output
#pragma once

#include <windows.h>

#include <string>

#include "BenchRows.h"
#include "framework/UniqueHandle.h"

struct KernelHandleFree {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = UniqueHandle<HANDLE, KernelHandleFree>;

class ProgramRun {
public:
    // Starts path (in its own folder, with the arguments) and waits, at most
    // timeoutMs, until it is idle (WaitForInputIdle) and has a visible
    // top-level window of some size with the caption. Throws
    // std::runtime_error when the program does not start, ends early or
    // shows no such window in time.
    ProgramRun(const std::wstring& path, const std::wstring& arguments, const std::wstring& caption,
               const Stopwatch& clock, DWORD timeoutMs);
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun();

    // From just before CreateProcess to the window found shown and idle.
    double StartupMilliseconds() const { return startup_; }
    HWND Window() const { return window_; }
    HANDLE Process() const { return process_.get(); }
    DWORD Id() const { return id_; }

    // WM_CLOSE to the window, then waits for the exit; kills the program
    // when it has not ended within timeoutMs. True when it ended by itself.
    bool Close(DWORD timeoutMs);

private:
    OwnedHandle process_;
    DWORD id_ = 0;
    HWND window_ = nullptr;
    double startup_ = 0;
    bool ended_ = false;
};

struct ProcessMemory {
    double workingSetKB = 0;
    double privateKB = 0;
};
ProcessMemory MemoryOf(HANDLE process);

double CpuMilliseconds(HANDLE process);

// The process's visible top-level window of non-zero size with this
// caption; null when there is none.
HWND FindWindowOf(DWORD processId, const std::wstring& caption);
// The process's top-level window of this class, shown or not.
HWND FindClassWindowOf(DWORD processId, const wchar_t* className);

std::wstring WindowText(HWND hwnd);

// A text for the benchmark's output: ASCII, anything else as '?'.
std::string Narrow(const std::wstring& text);
