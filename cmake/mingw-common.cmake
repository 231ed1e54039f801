# Shared by both MinGW-w64 toolchains: the -posix compilers (std::thread and
# friends work), windres, and a fully static run-time so that an .exe needs
# no DLL beyond the system's.
set(CMAKE_C_COMPILER   ${PENDREL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PENDREL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${PENDREL_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${PENDREL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Windows executables run under Wine: test discovery and runs go through it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/winerun)
