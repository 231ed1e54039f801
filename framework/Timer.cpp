#include "framework/Timer.h"

#include <windows.h>

#include "framework/UtilWindow.h"
#include "framework/rtl/SysUtils.h"

namespace {

constexpr UINT_PTR kTimerId = 1;

}  // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner)
{
    UpdateTimer();
}

TTimer::~TTimer()
{
    if (running_)
        KillTimer(window_->Handle(), kTimerId);
}

void TTimer::SetEnabled(bool value)
{
    if (value == enabled_)
        return;
    enabled_ = value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned value)
{
    if (value == interval_)
        return;
    interval_ = value;
    UpdateTimer();
}

void TTimer::Loaded()
{
    TComponent::Loaded();
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    if (running_) {
        KillTimer(window_->Handle(), kTimerId);
        running_ = false;
    }
    if (!enabled_ || interval_ == 0 || IsLoading() || IsDesigning())
        return;
    if (!window_)
        window_ = std::make_unique<TUtilWindow>([this](TMessage& m) {
            if (m.Msg != WM_TIMER || m.WParam != kTimerId)
                return false;
            Tick();
            return true;
        });
    if (!SetTimer(window_->Handle(), kTimerId, interval_, nullptr))
        throw Exception("Not enough timers available");
    running_ = true;
}

void TTimer::Tick()
{
    if (inTick_ || !OnTimer)
        return;
    inTick_ = true;
    // The window procedure's guard shows what escapes; the flag must drop
    // either way.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inTick_};
    OnTimer(this);
}
