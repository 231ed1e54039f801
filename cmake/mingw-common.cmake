# Shared by both MinGW-w64 toolchains: the -posix compilers (std::thread and
# friends work) unless the preset names others, windres, and a fully static
# run-time so that an .exe needs no DLL beyond the system's.
#
# The release presets name the -win32 compilers, whose run-time has no
# thread library of its own: the program runs on one thread, and the posix
# one's 26 KB took the i686 program over its size limit. Their std:: has no
# thread or mutex.
if(NOT CMAKE_C_COMPILER)
  set(CMAKE_C_COMPILER ${PENDREL_MINGW_TRIPLET}-gcc-posix)
endif()
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER ${PENDREL_MINGW_TRIPLET}-g++-posix)
endif()
set(CMAKE_RC_COMPILER  ${PENDREL_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${PENDREL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Windows executables run under Wine: test discovery and runs go through it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/winerun)
