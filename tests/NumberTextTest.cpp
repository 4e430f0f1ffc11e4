// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/NumberText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace tevrani;

namespace {

TEST(NumberText, FrequencyFieldsAsTheReportShowsThem)
{
    // field, separator, the field's value times 0.01 as text
    const struct {
        const char* field;
        char separator;
        const char* text;
    } cases[] = {
        {"100", '.', "1"},     {"150", '.', "1.5"},   {"125", '.', "1.25"},
        {"075", '.', "0.75"},  {"-25", '.', "-0.25"}, {" 5 ", '.', "0.05"},
        {"125", ',', "1,25"},  {"999", '.', "9.99"},  {"+7 ", '.', "0.07"},
        {"1e2", '.', "1"},     {"1E3", '.', "10"},    {"2.5", '.', "0.025"},
        {"2,5", ',', "0,025"}, {".5 ", '.', "0.005"}, {"5. ", '.', "0.05"},
        {"001", '.', "0.01"},  {"  1", ',', "0,01"},
    };
    for (const auto& c : cases) {
        const double value = TextToFloat(c.field, c.separator);
        EXPECT_EQ(FloatToText(value * 0.01, c.separator), c.text) << "'" << c.field << "'";
    }
}

TEST(NumberText, ZeroFieldsAreZero)
{
    for (const char* field : {"000", "0  ", " -0", "0e5", "0.0"})
        EXPECT_EQ(TextToFloat(field, '.'), 0.0) << field;
}

TEST(NumberText, TextsThatAreNoNumberAreRefusedWithTheirText)
{
    for (const char* field : {"", "   ", " ", "abc", "1 2", "--1", "1e", "e5", ".", "1.5", "1,5x",
                              "\t1", "0x1", "1e+", "inf", "nan", "1e999"}) {
        const char separator = std::string(field) == "1.5" ? ',' : '.';
        try {
            TextToFloat(field, separator);
            ADD_FAILURE() << "accepted '" << field << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(field) + "' is not a valid floating point value");
        }
    }
}

TEST(NumberText, TextsAreReadCorrectlyRounded)
{
    // Cases that a reader which is not correctly rounded gets wrong, the limits of a double,
    // and values whose neighbours differ in the last bit.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0.1", 0.1},
        {"9007199254740993", 9007199254740992.0},  // halfway: to the even neighbour
        {"9007199254740995", 9007199254740996.0},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"2.2250738585072012e-308", 2.2250738585072014e-308},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"3e-324", 4.9406564584124654e-324},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.30000000000000004", 0.30000000000000004},
        {"1,000000000000000000000000000001", 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToFloat(c.text, c.text[1] == ',' ? ',' : '.'), c.value) << c.text;
    // Out of range either way is no number: too large for a double, or so small that it would
    // read as zero.
    for (const char* text : {"1.8e308", "-1e309", "2e-324", "1e-400"})
        EXPECT_THROW(TextToFloat(text, '.'), EConvertError) << text;
}

#ifdef __GLIBC__
// Random texts read as the GNU C library reads them (correctly rounded, like every strtod that
// follows IEEE 754): many digits, values near the limits and below the normal range, and the
// shortest texts of random doubles.
TEST(NumberText, ReadsRandomTextsAsTheGnuCLibrary)
{
    std::mt19937_64 random(2026);
    std::vector<std::string> texts;
    for (int n = 0; n < 4000; ++n) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 30);
        for (int k = 0; k < length; ++k)
            text += static_cast<char>('0' + random() % 10);
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(random() % (text.size() + 1)), '.');
        text += 'e';
        text += std::to_string(static_cast<int>(random() % 680) - 350);
        texts.push_back(text);

        std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            char shortest[40];
            std::snprintf(shortest, sizeof shortest, "%.*e", static_cast<int>(random() % 17), std::fabs(value));
            texts.push_back(shortest);
        }
    }
    for (const std::string& text : texts) {
        errno = 0;
        const double expected = std::strtod(text.c_str(), nullptr);
        if (errno == ERANGE && (expected == 0 || std::isinf(expected))) {
            EXPECT_THROW(TextToFloat(text, '.'), EConvertError) << text;
        } else {
            EXPECT_EQ(TextToFloat(text, '.'), expected) << text;
        }
    }
}
#endif

TEST(NumberText, GeneralFormatWithFifteenSignificantDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-0.0000015, "-1.5E-6"},
        {0.1 + 0.2, "0.3"},
        {-12.5, "-12.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToText(c.value, '.'), c.text) << c.value;
    EXPECT_EQ(FloatToText(1.5e-6, ','), "1,5E-6");
}

} // namespace
