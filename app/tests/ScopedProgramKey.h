// For in-process tests of the timer window: points the program's key at a
// key of the test's own below HKEY_CURRENT_USER, empty at the start and
// removed at the end, so that the windows a test makes neither read nor
// change the program's own settings, nor another test's.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/ProgramKey.h"

class ScopedProgramKey {
public:
    ScopedProgramKey()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        key_ = std::string("Software\\PendrelTests\\") + (info ? info->test_suite_name() : "none") + "." +
               (info ? info->name() : "none") + "-" + std::to_string(GetCurrentProcessId());
        Remove();
        previous_ = SetProgramKey(key_);
    }
    ScopedProgramKey(const ScopedProgramKey&) = delete;
    ScopedProgramKey& operator=(const ScopedProgramKey&) = delete;
    ~ScopedProgramKey()
    {
        SetProgramKey(previous_);
        Remove();
    }

    const std::string& Key() const { return key_; }
    // The key, or one of its subkeys, for the registry's wide calls.
    std::wstring Wide(const std::string& sub = {}) const
    {
        const std::string path = sub.empty() ? key_ : key_ + "\\" + sub;
        return std::wstring(path.begin(), path.end());
    }

private:
    void Remove() const
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, Wide().c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, Wide().c_str());
    }

    std::string key_;
    std::string previous_;
};
