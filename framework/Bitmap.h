// TBitmap: an off-screen picture with a memory DC and a canvas of its own.
#pragma once

#include <windows.h>

#include "framework/Canvas.h"

// The bitmap is compatible with the screen. Setting Width or Height makes a
// new one of the new size (its content is not kept); a size of 0 in either
// direction holds no bitmap. A size the system refuses raises an Exception
// and leaves the bitmap as it was.
class TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;

    TCanvas* Canvas() { return &canvas_; }
    HBITMAP Handle() const { return bitmap_.get(); }

    int Width() const { return width_; }
    void SetWidth(int value);
    int Height() const { return height_; }
    void SetHeight(int value);
    void SetSize(int width, int height);

private:
    // Declared so that teardown runs canvas, selection, bitmap, DC: the bitmap
    // is deselected before it is freed, and freed before its DC.
    OwnedDC dc_;
    GdiObject<HBITMAP> bitmap_;  // owned
    ScopedSelect selection_;     // bitmap_ in dc_
    TCanvas canvas_;
    int width_ = 0;
    int height_ = 0;
};
