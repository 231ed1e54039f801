// Message pumping for tests, through the framework's own handling of queued
// messages (ProcessMessages: the application's menu shortcuts first, when
// an application or a test has set them).
//
//   Pump()            handles every message waiting now
//   PumpFor(ms, done) handles messages for ms milliseconds, or until done
//                     holds; returns whether it held (true without one)
#pragma once

#include <windows.h>

#include <functional>

#include "framework/AppServices.h"

inline void Pump()
{
    ProcessMessages();
}

inline bool PumpFor(DWORD ms, const std::function<bool()>& done = {})
{
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        ProcessMessages();
        if (done && done())
            return true;
        if (GetTickCount64() >= end)
            return !done;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}
