/*
 * Draws a short text, the sign, as the glyph of a caption button and passes its clicks on. The
 * constructor ties the inner button to this object: painting comes back to PaintSign, clicks go to
 * OnButtonClick, and a change of the sign's font asks for a repaint. PaintSign measures the ink
 * through InkBox twice, first at a fixed height to find the scale, then at the fitted height to
 * find the place.
 */
#include "pack/CaptionButton/CaptionButton.h"

#include <algorithm>

#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/WinText.h"

namespace {

// The size at which a sign's ink is measured before it is fitted.
constexpr int kMeasureHeight = 100;

// The caller owns the font and has to delete it.
HFONT MakeFont(const std::string& name, int height)
{
    LOGFONTW font{};
    // Negative, so that the height means the characters themselves and not the cell with its
    // internal leading.
    font.lfHeight = -height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // Crisp: a sign a few pixels high blurs to grey when smoothed.
    font.lfQuality = NONANTIALIASED_QUALITY;
    // At most 31 characters are copied; the zeroed structure supplies the terminator.
    const std::wstring face = Widen(name).substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return CreateFontIndirectW(&font);
}

// The box of the text's ink as the font draws it, relative to the text's
// origin on the baseline: the text is drawn off-screen and looked at.
// Empty when the text has no ink.
RECT InkBox(HDC dc, HFONT font, const std::wstring& text)
{
    RECT box{};
    const OwnedDC memory(CreateCompatibleDC(dc));
    if (!memory)
        return box;
    const ScopedSelect selectedFont(memory.get(), font);
    SIZE extent{};
    GetTextExtentPoint32W(memory.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    // Ink can reach beyond the measured extent, so a margin of one text height goes all round. An
    // extent of 60 by 100 gives a bitmap of 260 by 300 with the origin at (100, 200). The minimum
    // of 1 keeps the bitmap from having no size.
    const int pad = std::max<int>(extent.cy, 1);
    const int width = extent.cx + 2 * pad;
    const int height = extent.cy + 2 * pad;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const GdiObject<HBITMAP> bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits)
        return box;
    const ScopedSelect selectedBitmap(memory.get(), bitmap.get());
    const RECT all{0, 0, width, height};
    FillRect(memory.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(memory.get(), TRANSPARENT);
    SetTextColor(memory.get(), RGB(0, 0, 0));
    SetTextAlign(memory.get(), TA_BASELINE | TA_LEFT);
    const POINT origin{pad, pad + extent.cy};
    TextOutW(memory.get(), origin.x, origin.y, text.c_str(), static_cast<int>(text.size()));
    // GDI may batch its drawing; without the flush the pixels could be read before the text is in
    // them.
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    bool any = false;
    // Rows of 32-bit pixels need no padding, so y * width + x finds a pixel. The top byte is
    // masked off as it carries no colour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                // Right and bottom are exclusive: a single dot at the origin gives (0, 0, 1, 1).
                const RECT pixel{x - origin.x, y - origin.y, x - origin.x + 1, y - origin.y + 1};
                if (any)
                    UnionRect(&box, &box, &pixel);
                else
                    box = pixel;
                any = true;
            }
    return box;
}

}  // namespace

void TacSignFont::SetName(const std::string& value)
{
    if (value == name_)
        return;
    name_ = value;
    if (changed_)
        changed_();
}

void TacSignFont::SetColor(TColor value)
{
    if (value == color_)
        return;
    color_ = value;
    if (changed_)
        changed_();
}

TacCaptionButton::TacCaptionButton(TComponent* AOwner)
    : TComponent(AOwner), signFont_([this] { button_.Repaint(); })
{
    button_.OnPaintGlyph = [this](HDC dc, const RECT& rect, const TCaptionButtonLook&) { PaintSign(dc, rect); };
    button_.OnClick = [this] {
        if (OnButtonClick)
            OnButtonClick(this);
    };
    // An owner that is not a form, or no owner, gives null here.
    button_.SetForm(dynamic_cast<TForm*>(AOwner));
}

TacCaptionButton::~TacCaptionButton() = default;

void TacCaptionButton::SetSign(const std::string& value)
{
    if (value == sign_)
        return;
    sign_ = value;
    UpdateMenuCaption();
    button_.Repaint();
}

void TacCaptionButton::SetHint(const std::string& value)
{
    // The hint goes in first, because UpdateMenuCaption reads it back from the button.
    button_.SetHint(value);
    UpdateMenuCaption();
}

void TacCaptionButton::UpdateMenuCaption()
{
    // The sign names the menu item only while there is no hint; otherwise the item's own caption
    // is cleared.
    button_.SetMenuCaption(button_.Hint().empty() ? sign_ : std::string());
}

// The sign's ink fills the glyph's place, centred.
void TacCaptionButton::PaintSign(HDC dc, const RECT& rect) const
{
    const std::wstring text = Widen(sign_);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (text.empty() || width <= 0 || height <= 0)
        return;
    RECT ink{};
    {
        const GdiObject<HFONT> probe(MakeFont(signFont_.Name(), kMeasureHeight));
        ink = InkBox(dc, probe.get(), text);
    }
    if (IsRectEmpty(&ink))
        return;
    // The tighter direction decides, so the sign keeps its proportions. Ink of 40 by 64 in a place
    // of 20 by 16 gives min(0.5, 0.25), a font height of 25. At least 1 is asked for, since 0
    // would mean GDI's default size.
    const double scale = std::min(static_cast<double>(width) / (ink.right - ink.left),
                                  static_cast<double>(height) / (ink.bottom - ink.top));
    const GdiObject<HFONT> font(MakeFont(signFont_.Name(), std::max(1, static_cast<int>(kMeasureHeight * scale))));
    // Measured again, because glyphs do not scale exactly with the font height.
    ink = InkBox(dc, font.get(), text);
    if (IsRectEmpty(&ink))
        return;
    const ScopedSelect selected(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(signFont_.Color()));
    SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    // Subtracting the ink's offset centres what is seen, not the text's origin. With left 100,
    // width 20 and ink from 1 to 11, x is 104 and the ink covers 105 to 115.
    const int x = rect.left + (width - (ink.right - ink.left)) / 2 - ink.left;
    const int y = rect.top + (height - (ink.bottom - ink.top)) / 2 - ink.top;
    TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}
