// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/Windows1250.h"

#include <gtest/gtest.h>

using namespace tevrani;

namespace {

TEST(Windows1250, RomanianLettersAndTheCodePagesOwnSigns)
{
    // ă â î ş ţ Ă Â Î Ş Ţ, the euro sign, the en dash, and an undefined byte kept as its control.
    const std::string bytes = "\xE3\xE2\xEE\xBA\xFE\xC3\xC2\xCE\xAA\xDE \x80\x96\x81";
    EXPECT_EQ(Windows1250ToUtf16(bytes), u"ăâîşţĂÂÎŞŢ €–\u0081");
    EXPECT_EQ(Windows1250ToUtf8(bytes),
              "\xC4\x83\xC3\xA2\xC3\xAE\xC5\x9F\xC5\xA3\xC4\x82\xC3\x82\xC3\x8E\xC5\x9E\xC5\xA2"
              " \xE2\x82\xAC\xE2\x80\x93\xC2\x81");
    EXPECT_EQ(Windows1250ToUtf8(std::string("a\0b\r\n", 5)), std::string("a\0b\r\n", 5));
}

TEST(Windows1250, EveryByteHasOneCharacterAndTheUndefinedAreKnown)
{
    int undefined = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const std::u16string one = Windows1250ToUtf16(std::string(1, static_cast<char>(b)));
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0], Windows1250ToUnicode(b));
        if (UndefinedInWindows1250(b)) {
            ++undefined;
            EXPECT_EQ(Windows1250ToUnicode(b), char16_t{b});
        }
    }
    EXPECT_EQ(undefined, 5);
}

} // namespace
