// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/NumberText.h"

#include <gtest/gtest.h>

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
