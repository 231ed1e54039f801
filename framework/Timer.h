// TTimer: raises OnTimer every Interval milliseconds while Enabled.
#pragma once

#include <memory>

#include "framework/core/Component.h"

class TUtilWindow;

// The ticks come from a Windows timer on a hidden message-only window, so
// they arrive through the message loop of the thread that made the timer.
// Each OnTimer runs inside the exception guard. A tick that comes while
// OnTimer is still running (its handler pumps messages, for instance behind
// an error box) is dropped, so the handler never runs inside itself.
// Interval 0 stops the ticks; a change of Enabled or Interval starts the
// count again. While a layout is being read the timer waits for Loaded.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned value);

    TNotifyEvent OnTimer;

    void Loaded() override;

private:
    void UpdateTimer();
    void Tick();

    std::unique_ptr<TUtilWindow> window_;  // owned, made when first needed
    bool enabled_ = true;
    unsigned interval_ = 1000;
    bool running_ = false;  // the system timer is set
    bool inTick_ = false;
};
