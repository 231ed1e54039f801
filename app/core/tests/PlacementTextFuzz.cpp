// Any stored text with any delimiter: reading never overruns or hangs, a read
// that takes a number off keeps at most 255 characters, and numbers written
// with a plain delimiter read back unchanged.
#include "app/core/PlacementText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t delimiterLength = data[0] % 4u;
    if (size < 1 + delimiterLength)
        return 0;
    const std::string delimiter(reinterpret_cast<const char*>(data + 1), delimiterLength);
    std::string text(reinterpret_cast<const char*>(data + 1 + delimiterLength), size - 1 - delimiterLength);

    for (int field = 0; field < 10; ++field) {
        const std::string before = text;
        ReadNextNumber(text, field == 1 ? 1 : 0, delimiter);
        if (text != before && text.size() > 4 * kPlacementTextKeep)
            std::abort();
    }

    // Round trip: ten numbers taken from the input, written and read back.
    std::int32_t numbers[10] = {};
    std::memcpy(numbers, data, std::min(size, sizeof numbers));
    for (std::string_view plain : {" ", ";", ", "}) {
        std::string stored;
        for (std::int32_t n : numbers)
            stored = AddPlacementNumber(stored, n, plain);
        for (std::int32_t n : numbers)
            if (ReadNextNumber(stored, 0, plain) != n)
                std::abort();
        if (!stored.empty())
            std::abort();
    }
    return 0;
}
