#include "framework/CustomControl.h"

namespace {

// BeginPaint and EndPaint as one scope.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &ps_)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(hwnd_, &ps_); }
    HDC dc() const { return dc_; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_;
};

}  // namespace

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner)
{
    canvas_.SetControl(this);
}

void TCustomControl::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.WinClassName = L"TCustomControl";
}

void TCustomControl::PaintWindow(HDC dc)
{
    const ScopedCanvasHandle bind(canvas_, dc);
    Paint();
}

void TCustomControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); return;
    case WM_PRINTCLIENT: PaintWindow(reinterpret_cast<HDC>(Message.WParam)); return;
    }
    TWinControl::WndProc(Message);
}

void TCustomControl::WMPaint(TMessage& Message)
{
    const PaintScope paint(Handle());
    PaintWindow(paint.dc());
    Message.Result = 0;
}
