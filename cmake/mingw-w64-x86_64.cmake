# SPDX-FileCopyrightText: 2026 The Test Tevrani developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-building the core for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix:
# the POSIX thread model, which std::thread and GoogleTest need): the compilers and search rules
# of mingw-w64-x86_64-shared.cmake, with programs linked statically, so that they run under Wine,
# or on Windows, without the compiler's DLLs beside them. Give
# -DCMAKE_CROSSCOMPILING_EMULATOR=wine64 (or its path) to run the tests under Wine.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64-shared.cmake)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
