// Any input either reads or raises ELayoutError; nothing else may happen.
#include "framework/core/LayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        ReadLayout(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const ELayoutError&) {
    }
    return 0;
}
