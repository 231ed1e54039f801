# 32-bit Windows, the program's own target.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PENDREL_MINGW_TRIPLET i686-w64-mingw32)
# Doubles computed in SSE2 registers, not in the x87's 80 bits: every
# intermediate is rounded to double, as on x86_64, so that both targets give
# the same results to the last bit.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
