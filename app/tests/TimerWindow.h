// The timer window made as the program makes it, from its layout, in the
// test's process, on a clock the test sets, with its settings in a key of
// the test's own.
#pragma once

#include <memory>
#include <string>

#include "app/MainTimer.h"
#include "app/MainTimerPublish.h"
#include "app/tests/ScopedProgramKey.h"
#include "framework/Application.h"
#include "framework/Timer.h"
#include "framework/rtl/DateTime.h"

inline constexpr TColor kGreen = 0x00FF00;   // the upper read-out's digits
inline constexpr TColor kYellow = 0x00FFFF;  // the lower one's
inline constexpr TColor kWhite = 0xFFFFFF;   // paused
inline constexpr TColor kNavy = 0x800000;    // the background

// At(s) sets the clock to s seconds after 14 March 2024 10:00:00.300. The
// tick runs only when the test calls Tick.
class TimerWindow {
public:
    TimerWindow()
    {
        RegisterMainTimerClasses();
        app_ = std::make_unique<TApplication>(nullptr);
        app_->CreateForm(form, "TFRMMAINTIMER");
        timerEnabledByCreate = form && form->Timer1->Enabled();
        if (form)
            form->Timer1->SetEnabled(false);
    }

    void At(double seconds) { now_ = start_ + seconds / 86400; }
    void AtDay(TDateTime day, double seconds) { now_ = day + seconds / 86400; }
    void Tick() { form->Timer1Timer(form->Timer1); }
    TfrmMainTimer& operator*() { return *form; }
    TfrmMainTimer* operator->() { return form; }
    const std::string& Title() const { return app_->Title(); }

    TfrmMainTimer* form = nullptr;
    bool timerEnabledByCreate = false;

private:
    ScopedProgramKey key_;  // before the window, which reads and writes it
    TDateTime start_ = EncodeDate(2024, 3, 14) + EncodeTime(10, 0, 0, 300);
    TDateTime now_ = start_;
    TScopedClock clock_{[this] { return now_; }};
    std::unique_ptr<TApplication> app_;
};
