// Paints with any property values, sizes and texts: nothing may crash, hang
// or reach undefined behaviour.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "lcd/DisplayText.h"
#include "lcd/LCDPaintHost.h"
#include "lcd/SegmentPainter.h"

namespace {

// Counts instead of drawing.
class CountingCanvas : public SegmentCanvas {
public:
    std::uint64_t Calls = 0;
    void SetBrushColor(TColor) override { ++Calls; }
    void SetBrushStyle(SegmentBrushStyle) override { ++Calls; }
    void SetPenColor(TColor) override { ++Calls; }
    void Polygon(std::span<const SegmentPoint> points) override { Calls += points.size(); }
    void Polyline(std::span<const SegmentPoint> points) override { Calls += points.size(); }
    void Ellipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++Calls; }
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++Calls; }
    void FillRect(const SegmentRect&) override { ++Calls; }
    void CopyRect(const SegmentRect&, SegmentCanvas&, const SegmentRect&) override { ++Calls; }
};

class FuzzHost : public LCDPaintHost {
public:
    explicit FuzzHost(FuzzedDataProvider& data) : data_(data) {}

    std::int32_t W = 0;
    std::int32_t H = 0;
    bool Designing = false;
    bool FailBuffer = false;
    std::uint32_t Now = 0;
    std::uint32_t Step = 1;
    LCDFields* Fields = nullptr;
    SegmentPainter* Painter = nullptr;
    CountingCanvas Control;
    CountingCanvas Buffer;

    std::int32_t Width() const override { return W; }
    std::int32_t Height() const override { return H; }
    SegmentRect ClientRect() const override { return SegmentRect{0, 0, W, H}; }
    TColor Color() const override { return clNavy; }
    bool IsDesigning() const override { return Designing; }
    SegmentCanvas& ControlCanvas() override { return Control; }
    SegmentCanvas& MakeBackBuffer() override
    {
        if (FailBuffer)
            throw std::runtime_error("no bitmap");
        return Buffer;
    }
    void FreeBackBuffer() noexcept override {}
    std::uint32_t TickCount() override { return Now += Step; }
    // A handler running during a wait may change anything, or paint again.
    void ProcessMessages() override
    {
        if (data_.remaining_bytes() == 0)
            return;
        switch (data_.ConsumeIntegralInRange(0, 5)) {
        case 0: Fields->Value = FilterValue(data_.ConsumeRandomLengthString(16)); break;
        case 1: Fields->DigitNum = data_.ConsumeIntegral<std::int32_t>(); break;
        case 2: Fields->SegmentSize = data_.ConsumeIntegral<std::int32_t>(); break;
        case 3: Fields->DotSpacing = data_.ConsumeIntegral<std::int32_t>(); break;
        case 4: Fields->DotDisplay = !Fields->DotDisplay; break;
        case 5: Painter->Paint(); break;
        }
    }
    std::int32_t Random(std::int32_t range) override { return range > 0 ? data_.ConsumeIntegralInRange(0, range - 1) : 0; }

private:
    FuzzedDataProvider& data_;
};

// Sizes: mostly small, sometimes anything.
std::int32_t Size(FuzzedDataProvider& data)
{
    return data.ConsumeBool() ? data.ConsumeIntegralInRange(-8, 800) : data.ConsumeIntegral<std::int32_t>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    LCDFields f;
    FuzzHost host(data);
    SegmentPainter painter(f, host);
    host.Fields = &f;
    host.Painter = &painter;

    f.Animation = static_cast<TLCDAnimation>(data.ConsumeIntegralInRange(0, 7));
    f.AnimationDelay = data.ConsumeIntegral<std::int32_t>();
    f.DigitNum = data.ConsumeBool() ? data.ConsumeIntegralInRange(-2, 40) : data.ConsumeIntegral<std::int32_t>();
    f.DigitSpacing = Size(data);
    f.DotDisplay = data.ConsumeBool();
    f.DotSpacing = Size(data);
    f.DoubleBuffer = data.ConsumeBool();
    f.GapX = Size(data);
    f.GapY = Size(data);
    f.AnimatePending = data.ConsumeBool();
    f.OffColor = data.ConsumeIntegral<TColor>();
    f.OnColor = data.ConsumeIntegral<TColor>();
    f.Preview = data.ConsumeBool();
    f.SegmentSize = Size(data);
    host.W = Size(data);
    host.H = Size(data);
    host.Designing = data.ConsumeBool();
    host.FailBuffer = data.ConsumeBool();
    host.Now = data.ConsumeIntegral<std::uint32_t>();
    // Long delays must end in a few thousand readings.
    host.Step = data.ConsumeIntegralInRange<std::uint32_t>(1u << 16, 1u << 24);
    f.LastValue = FilterValue(data.ConsumeRandomLengthString(24));
    f.Value = FilterValue(data.ConsumeRandomLengthString(24));

    painter.Paint();
    f.Value = FilterValue(data.ConsumeRandomLengthString(24));
    f.AnimatePending = true;
    painter.Paint();
    return 0;
}
