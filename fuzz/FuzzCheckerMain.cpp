// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target: the checker of interpretation files on any bytes.
#include "fuzz/FuzzEntries.h"

using namespace tevrani;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzChecker(data, size);
    return 0;
}
