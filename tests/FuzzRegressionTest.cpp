// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replays the fuzzing seeds and every input that ever crashed through both fuzz entries.

#include "fuzz/FuzzEntries.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

using namespace tevrani;

namespace {

TEST(FuzzRegression, SavedInputsRunClean)
{
    std::size_t replayed = 0;
    for (const char* folder : {"seeds/reader", "seeds/checker", "regressions"}) {
        const auto path = std::filesystem::path(TEVRANI_FUZZ_DIR) / folder;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (!entry.is_regular_file() || entry.path().filename().string().front() == '.')
                continue;
            SCOPED_TRACE(entry.path().string());
            const std::string bytes = ReadBytes(entry.path());
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
            FuzzReader(data, bytes.size());
            FuzzChecker(data, bytes.size());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u) << "no saved inputs found";
}

} // namespace
