#include "lcd/SegmentLayout.h"

std::optional<SegmentLayout> ComputeLayout(const LCDFields& fields, std::int32_t Width, std::int32_t Height)
{
    const std::int64_t W = Width;
    const std::int64_t H = Height;
    const std::int64_t N = fields.DigitNum;
    const std::int64_t SS = fields.SegmentSize;
    const std::int64_t DS = fields.DotSpacing;
    const std::int64_t P = SS + DS;
    if (N < 1 || (fields.DotDisplay && P < 1))
        return std::nullopt;

    SegmentLayout l{};
    l.SS = SS;
    l.P = P;
    l.Dots = fields.DotDisplay;
    if (!fields.DotDisplay) {
        l.S = std::int64_t{fields.DigitSpacing} + 1;
        l.CW = (W - 1 - l.S - N * l.S) / N;
        l.CH = H - 1;
        l.OX = fields.GapX;
        l.OY = fields.GapY;
    } else {
        l.S = fields.DigitSpacing;
        l.CW = (((W - 1) / N - l.S + DS) / P) * P - DS;
        l.CH = 2 * P * (((H - 1 - SS) / 2) / P) + SS;
        l.OX = 0;
        l.OY = 0;
    }
    l.HL = l.CW - 2 * l.OX;
    l.VL = l.CH / 2 - 2 * l.OY;
    l.E = (l.S - 2 < SS) ? l.S - 2 : SS;
    return l;
}
