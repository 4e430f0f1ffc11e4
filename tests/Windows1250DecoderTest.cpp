// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The core's Windows-1250 table against Qt's decoder (ICU on Debian), for every byte.

#include "report/Windows1250.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace tevrani;

namespace {

TEST(Windows1250Decoder, TheTableDecodesEveryByteAsIcuDoes)
{
    QStringDecoder decoder("windows-1250");
    ASSERT_TRUE(decoder.isValid()) << "this Qt has no Windows-1250 decoder to compare with";
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        all += c;
        QStringDecoder one("windows-1250");
        const QString icu = one(QByteArray(1, c));
        ASSERT_EQ(icu.size(), 1) << "byte " << byte;
        EXPECT_EQ(icu.at(0).unicode(), Windows1250ToUnicode(static_cast<unsigned char>(byte)))
            << "byte " << byte;
    }
    // The whole text, as UTF-16 and as UTF-8.
    const QString icu = decoder(QByteArray(all.data(), static_cast<qsizetype>(all.size())));
    EXPECT_EQ(QString::fromStdU16String(Windows1250ToUtf16(all)), icu);
    EXPECT_EQ(Windows1250ToUtf8(all), icu.toUtf8().toStdString());
}

} // namespace
