// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <clocale>
#if defined(__APPLE__)
#include <xlocale.h>
#endif
#endif

namespace tevrani {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void ThrowNotANumber(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// The double nearest to `number` (ties to even), read by the platform: `number` is our grammar's
// with a point as the separator and no "+" before the mantissa, which every reader below takes.
// None of them looks at the C library's locale. Nothing when the value is too large for a double,
// or rounds to zero while its digits are not all zeros.
std::optional<double> ReadNumber(const std::string& number)
{
#if defined(__cpp_lib_to_chars)
    double value = 0;
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
#else
    // libc++ has no from_chars for floating point (before version 17); strtod_l, which glibc and
    // macOS have, reads our grammar too, in the C locale whatever the program's is.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char* stop = nullptr;
    errno = 0;
    const double value = strtod_l(number.c_str(), &stop, cLocale);
    // ERANGE below the normal range too: only zero and infinity are out of range for us.
    if (stop != number.c_str() + number.size() ||
        (errno == ERANGE && (value == 0 || std::isinf(value))))
        return std::nullopt;
    return value;
#endif
}

} // namespace

double TextToFloat(std::string_view text, char decimalSeparator)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;

    // The grammar of NumberText.h, checked here: the platform readers each accept more (blanks,
    // "inf", hexadecimal, their own separator).
    std::string number;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            number += '-';
        ++i;
    }
    const auto digits = [&] {
        const std::size_t first = i;
        while (i < end && IsDigit(text[i]))
            number += text[i++];
        return i - first;
    };
    std::size_t mantissaDigits = digits();
    if (i < end && text[i] == decimalSeparator) {
        number += '.';
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        ThrowNotANumber(text);
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        number += text[i++];
        if (i < end && (text[i] == '+' || text[i] == '-'))
            number += text[i++];
        if (digits() == 0)
            ThrowNotANumber(text);
    }
    if (i != end)
        ThrowNotANumber(text);

    const std::optional<double> value = ReadNumber(number);
    if (!value)
        ThrowNotANumber(text);
    return *value;
}

std::string FloatToText(double value, char decimalSeparator)
{
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    constexpr int kPrecision = 15;
    // d.dddddddddddddde[+-]x: fifteen significant digits, correctly rounded.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, kPrecision - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));

    const bool negative = scientific.front() == '-';
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, ePos)) {
        if (IsDigit(c))
            digits += c;
    }
    const int exponent = std::atoi(std::string(scientific.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= kPrecision || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += decimalSeparator;
            out += digits.substr(1);
        }
        out += 'E';
        if (exponent < 0)
            out += '-';
        out += std::to_string(std::abs(exponent));
        return out;
    }
    if (exponent < 0) {
        out += '0';
        out += decimalSeparator;
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, integerDigits);
        out += decimalSeparator;
        out += digits.substr(integerDigits);
    }
    return out;
}

} // namespace tevrani
