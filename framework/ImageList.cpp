#include "framework/ImageList.h"

#include "framework/Canvas.h"
#include "framework/WinText.h"
#include "framework/rtl/SysUtils.h"

namespace {

GdiObject<HBITMAP> LoadBitmapResource(const std::string& name)
{
    GdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), Widen(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap)
        throw Exception("Bitmap resource not found: " + name);
    return bitmap;
}

TColor BottomLeftPixel(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    OwnedDC dc(CreateCompatibleDC(nullptr));
    ScopedSelect select(dc.get(), bitmap);
    return static_cast<TColor>(GetPixel(dc.get(), 0, info.bmHeight - 1));
}

}  // namespace

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner)
{
    Recreate(width_, height_);
}

TImageList::~TImageList() = default;

void TImageList::SetWidth(int value)
{
    if (value == width_)
        return;
    Recreate(value, height_);
}

void TImageList::SetHeight(int value)
{
    if (value == height_)
        return;
    Recreate(width_, value);
}

void TImageList::Recreate(int width, int height)
{
    // The old list and size stay when the system refuses the new one.
    HIMAGELIST fresh = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, 4, 4);
    if (!fresh)
        throw Exception("Cannot create an image list of " + std::to_string(width) + " x " + std::to_string(height));
    list_.reset(fresh);
    width_ = width;
    height_ = height;
}

int TImageList::Count() const
{
    return ImageList_GetImageCount(list_.get());
}

void TImageList::Clear()
{
    ImageList_Remove(list_.get(), -1);
}

int TImageList::AddMasked(HBITMAP bitmap, TColor seeThrough)
{
    // The list blackens the masked pixels of what it is given: give it a copy.
    GdiObject<HBITMAP> copy(static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    const int first = copy ? ImageList_AddMasked(list_.get(), copy.get(), ColorToRGB(seeThrough)) : -1;
    if (first < 0)
        throw Exception("Cannot add the bitmap to image list " + Name());
    return first;
}

int TImageList::AddResource(const std::string& resourceName, TColor seeThrough)
{
    const GdiObject<HBITMAP> bitmap = LoadBitmapResource(resourceName);
    return AddMasked(bitmap.get(), seeThrough);
}

void TImageList::SetBitmap(const std::string& resourceName)
{
    const GdiObject<HBITMAP> bitmap = LoadBitmapResource(resourceName);
    Clear();
    AddMasked(bitmap.get(), BottomLeftPixel(bitmap.get()));
}

void TImageList::Draw(HDC dc, int x, int y, int index) const
{
    if (index >= 0 && index < Count())
        ImageList_Draw(list_.get(), index, dc, x, y, ILD_NORMAL);
}

OwnedIcon TImageList::GetIcon(int index) const
{
    if (index < 0 || index >= Count())
        return OwnedIcon();
    return OwnedIcon(ImageList_GetIcon(list_.get(), index, ILD_NORMAL));
}
