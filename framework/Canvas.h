// Drawing on a device context.
//
//   ColorToRGB         a TColor as a GDI colour (system colours resolved)
//   GdiObject<T>       owns one GDI object (pen, brush, bitmap); move-only
//   OwnedDC            owns a memory device context; move-only
//   ScopedSelect       selects an object into a DC, restores the old one
//   TBrush, TPen       drawing attributes; their GDI objects made on demand
//   TCanvas            drawing over a borrowed HDC
//   TControlCanvas     the canvas a control paints on
//   ScopedCanvasHandle binds a DC to a canvas for one scope
#pragma once

#include <windows.h>

#include <span>
#include <utility>

#include "framework/core/Color.h"
#include "framework/core/Component.h"
#include "framework/UniqueHandle.h"

COLORREF ColorToRGB(TColor color);

struct GdiObjectFree {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <class T>
using GdiObject = UniqueHandle<T, GdiObjectFree>;

struct DCFree {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using OwnedDC = UniqueHandle<HDC, DCFree>;

// Selects an object into a DC for the guard's lifetime and puts the previous
// one back at the end, so that the object can be freed afterwards.
class ScopedSelect {
public:
    ScopedSelect() = default;
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ScopedSelect(ScopedSelect&& other) noexcept
        : dc_(std::exchange(other.dc_, nullptr)), previous_(std::exchange(other.previous_, nullptr))
    {
    }
    ScopedSelect& operator=(ScopedSelect&& other) noexcept
    {
        if (this != &other) {
            reset();
            dc_ = std::exchange(other.dc_, nullptr);
            previous_ = std::exchange(other.previous_, nullptr);
        }
        return *this;
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect() { reset(); }

    explicit operator bool() const { return dc_ != nullptr; }

    void reset()
    {
        if (dc_ && previous_)
            SelectObject(dc_, previous_);
        dc_ = nullptr;
        previous_ = nullptr;
    }

private:
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

enum TBrushStyle : unsigned char { bsSolid, bsClear };
enum TPenStyle : unsigned char { psSolid, psClear };

// The last few GDI objects a brush or pen made, by their settings, so that
// switching back and forth between colours makes no new object. Entries are
// reused least recently used first; the two most recent are never taken, so
// the one a canvas has selected is never freed under it.
template <class Key, class Handle>
class GdiObjectCache {
public:
    // The object for key, made by make() when not cached; none on failure.
    template <class Make>
    Handle Get(const Key& key, Make make)
    {
        Entry* oldest = &entries_[0];
        for (Entry& e : entries_) {
            if (e.object && e.key == key) {
                e.used = ++clock_;
                return e.object.get();
            }
            if (e.used < oldest->used)
                oldest = &e;
        }
        GdiObject<Handle> made(make());
        if (!made)
            return nullptr;
        oldest->key = key;
        oldest->object = std::move(made);
        oldest->used = ++clock_;
        return oldest->object.get();
    }

private:
    struct Entry {
        Key key{};
        GdiObject<Handle> object;  // owned
        unsigned long long used = 0;
    };
    Entry entries_[4];
    unsigned long long clock_ = 0;
};

// Brush and pen keep their settings and make (or find) the GDI object only
// when a drawing needs it.
class TBrush : public TObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle value) { style_ = value; }

    // The brush as a GDI object; a stock null brush for bsClear. Raises when
    // the system has no room for another object.
    HBRUSH Handle();

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    GdiObjectCache<COLORREF, HBRUSH> objects_;
};

class TPen : public TObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    int Width() const { return width_; }
    void SetWidth(int value) { width_ = value; }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle value) { style_ = value; }

    // The pen as a GDI object; a stock null pen for psClear.
    HPEN Handle();

private:
    struct Key {
        COLORREF color;
        int width;
        friend bool operator==(const Key&, const Key&) = default;
    };

    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    GdiObjectCache<Key, HPEN> objects_;
};

// Draws on a device context that somebody else owns (a paint DC, a memory DC).
// Shapes are filled with the brush and edged with the pen; as in GDI, the
// right and bottom edges of a box lie outside it. Drawing without a DC raises
// an Exception.
//
// The brush and pen stay selected into the DC from one drawing to the next;
// the DC gets its own objects back when the canvas lets go of it (a new
// handle, or none) or is destroyed.
class TCanvas : public TObject {
public:
    TCanvas() = default;
    ~TCanvas() override { Deselect(); }

    HDC Handle() const { return dc_; }
    void SetHandle(HDC dc);

    TBrush* Brush() { return &brush_; }
    TPen* Pen() { return &pen_; }

    void Polygon(std::span<const POINT> points);
    void Polyline(std::span<const POINT> points);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    // Fills with the brush only; nothing for bsClear.
    void FillRect(const RECT& rect);
    // Copies source's rectangle onto dest of this canvas, stretched if the
    // sizes differ.
    void CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect);

private:
    HDC RequireHandle() const;
    // Brings the brush's and the pen's present objects into the DC.
    HDC UseBrush();
    HDC UsePen();
    void Use(UINT type, HGDIOBJ object, ScopedSelect& selection);
    void Deselect();

    TBrush brush_;
    TPen pen_;
    HDC dc_ = nullptr;  // borrowed
    // Declared after brush_ and pen_: the DC's own objects go back before
    // ours are freed.
    ScopedSelect brushSelection_;
    ScopedSelect penSelection_;
};

class TControl;

// The canvas of a control: the control binds its paint DC to it while it
// paints (ScopedCanvasHandle) and it has no DC otherwise.
class TControlCanvas : public TCanvas {
public:
    TControl* Control() const { return control_; }
    void SetControl(TControl* control) { control_ = control; }

private:
    TControl* control_ = nullptr;  // not owned
};

// Binds a DC to a canvas and puts the previous DC back at the end of scope.
class ScopedCanvasHandle {
public:
    ScopedCanvasHandle(TCanvas& canvas, HDC dc) : canvas_(canvas), previous_(canvas.Handle())
    {
        canvas_.SetHandle(dc);
    }
    ScopedCanvasHandle(const ScopedCanvasHandle&) = delete;
    ScopedCanvasHandle& operator=(const ScopedCanvasHandle&) = delete;
    ~ScopedCanvasHandle() { canvas_.SetHandle(previous_); }

private:
    TCanvas& canvas_;
    HDC previous_;
};
