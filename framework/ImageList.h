// TImageList: images of one size with masks, for menus and the tray icon.
//
//   OwnedIcon    owns one icon handle; move-only
//   TImageList   images of one size with masks, drawn and made into icons
//                with plain GDI (the common controls' image list would load
//                comctl32 at every start)
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "framework/Canvas.h"
#include "framework/core/Color.h"
#include "framework/core/Component.h"
#include "framework/UniqueHandle.h"

struct IconFree {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = UniqueHandle<HICON, IconFree>;

// Images are Width x Height (16 x 16 unless set otherwise); a change of size
// empties the list, a negative size is refused. A bitmap added to the list
// is cut into images from left to right, and its pixels of the see-through
// colour are left out by the mask, so that they show what lies below.
class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner);
    ~TImageList() override;

    int Width() const { return width_; }
    void SetWidth(int value);
    int Height() const { return height_; }
    void SetHeight(int value);

    int Count() const;
    void Clear();

    // Adds the images of a bitmap (which stays the caller's, unchanged) and
    // returns the index of the first; raises Exception when the system
    // refuses it.
    int AddMasked(HBITMAP bitmap, TColor seeThrough);
    // The same with a bitmap resource of the program, by name; raises
    // Exception when there is none of that name.
    int AddResource(const std::string& resourceName, TColor seeThrough);
    // What a layout sets: the list becomes the images of the bitmap resource,
    // the colour of its bottom-left pixel see-through.
    void SetBitmap(const std::string& resourceName);

    // Draws image `index` with its top-left corner at (x, y); nothing for an
    // index out of range.
    void Draw(HDC dc, int x, int y, int index) const;
    // A new icon made of image `index` and its mask; empty for an index out
    // of range.
    OwnedIcon GetIcon(int index) const;

private:
    // An empty list of that size.
    void Recreate(int width, int height);

    // Both strips hold the images side by side, each Width wide: the colours
    // (24 bits), black where the mask is white, and the mask, white where
    // the see-through colour was.
    GdiObject<HBITMAP> colours_;
    GdiObject<HBITMAP> mask_;
    int count_ = 0;
    int width_ = 16;
    int height_ = 16;
};
