// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An unsigned integer of any size, little-endian in 32-bit limbs; just what the correctly
// rounded reading below needs.
class TBigInteger {
public:
    explicit TBigInteger(std::uint32_t value = 0)
    {
        if (value != 0)
            limbs_.push_back(value);
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t add)
    {
        std::uint64_t carry = add;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void MultiplyByPowerOfTen(long long power)
    {
        for (; power >= 9; power -= 9)
            MultiplyAdd(1'000'000'000u, 0);
        for (; power > 0; --power)
            MultiplyAdd(10, 0);
    }

    void ShiftLeft(long long bits)
    {
        if (limbs_.empty() || bits <= 0)
            return;
        const auto words = static_cast<std::size_t>(bits / 32);
        const int rest = static_cast<int>(bits % 32);
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - rest);
                limb = (limb << rest) | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), words, 0u);
    }

    void ShiftRightOne()
    {
        for (std::size_t k = 0; k < limbs_.size(); ++k) {
            limbs_[k] >>= 1;
            if (k + 1 < limbs_.size())
                limbs_[k] |= limbs_[k + 1] << 31;
        }
        Trim();
    }

    long long BitLength() const
    {
        if (limbs_.empty())
            return 0;
        long long bits = static_cast<long long>(limbs_.size() - 1) * 32;
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1)
            ++bits;
        return bits;
    }

    friend int Compare(const TBigInteger& a, const TBigInteger& b)
    {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t k = a.limbs_.size(); k-- > 0;) {
            if (a.limbs_[k] != b.limbs_[k])
                return a.limbs_[k] < b.limbs_[k] ? -1 : 1;
        }
        return 0;
    }

    // *this -= other; other is not larger.
    void Subtract(const TBigInteger& other)
    {
        std::int64_t borrow = 0;
        for (std::size_t k = 0; k < limbs_.size(); ++k) {
            std::int64_t difference = std::int64_t{limbs_[k]} - borrow -
                                      (k < other.limbs_.size() ? std::int64_t{other.limbs_[k]} : 0);
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0)
                difference += std::int64_t{1} << 32;
            limbs_[k] = static_cast<std::uint32_t>(difference);
        }
        Trim();
    }

private:
    void Trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// The double nearest to digits x 10^exponent10 (ties to even), as every correct reader gives it,
// computed exactly with integers; nothing when it is too large for a double or rounds to zero
// while the digits are not all zeros.
std::optional<double> DecimalToDouble(std::string_view digits, long long exponent10)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent10;
    }
    if (digits.empty())
        return 0.0;

    // Beyond 800 significant digits only whether any of the rest is non-zero can change the
    // rounding: they are replaced by one non-zero digit.
    std::string kept(digits.substr(0, std::min<std::size_t>(digits.size(), 800)));
    if (kept.size() < digits.size()) {
        exponent10 += static_cast<long long>(digits.size() - kept.size()) - 1;
        kept += '1';
    }
    const auto count = static_cast<long long>(kept.size());
    // value < 10^(count + exponent10): below 10^-324 it rounds to zero; at least
    // 10^(count - 1 + exponent10): from 10^309 on it is too large.
    if (count + exponent10 < -324 || count - 1 + exponent10 > 308)
        return std::nullopt;

    TBigInteger numerator;
    for (const char c : kept)
        numerator.MultiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    TBigInteger denominator(1);
    if (exponent10 >= 0)
        numerator.MultiplyByPowerOfTen(exponent10);
    else
        denominator.MultiplyByPowerOfTen(-exponent10);

    // value = numerator / denominator = q x 2^e with q of 53 bits (fewer below the normal
    // range, where e stays at -1074), rounded to the nearest, ties to even.
    constexpr int kMantissaBits = 53;
    constexpr long long kLeastExponent = -1074;
    long long e = numerator.BitLength() - denominator.BitLength() - kMantissaBits;
    for (;;) {
        if (e < kLeastExponent)
            e = kLeastExponent;
        TBigInteger scaledNumerator = numerator;
        TBigInteger scaledDenominator = denominator;
        scaledNumerator.ShiftLeft(-e);
        scaledDenominator.ShiftLeft(e);

        // q = scaledNumerator / scaledDenominator, bit by bit: it has at most 55 bits here.
        TBigInteger shifted = scaledDenominator;
        shifted.ShiftLeft(55);
        std::uint64_t q = 0;
        for (int bit = 55; bit >= 0; --bit) {
            q <<= 1;
            if (Compare(scaledNumerator, shifted) >= 0) {
                scaledNumerator.Subtract(shifted);
                q |= 1;
            }
            shifted.ShiftRightOne();
        }
        if (q >= (std::uint64_t{1} << kMantissaBits)) {
            ++e;  // one bit too many: again one place further
            continue;
        }
        if (q < (std::uint64_t{1} << (kMantissaBits - 1)) && e > kLeastExponent) {
            --e;
            continue;
        }
        // The remainder against half the divisor decides the rounding.
        scaledNumerator.ShiftLeft(1);
        const int half = Compare(scaledNumerator, scaledDenominator);
        if (half > 0 || (half == 0 && (q & 1) != 0))
            ++q;
        const double value = std::ldexp(static_cast<double>(q), static_cast<int>(e));
        if (std::isinf(value) || value == 0)
            return std::nullopt;
        return value;
    }
}

[[noreturn]] void ThrowNotANumber(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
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

    // Validate by the grammar above while collecting the mantissa's digits and the power of ten.
    std::size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;
    long long exponent10 = 0;  // the value is digits x 10^exponent10
    int mantissaDigits = 0;
    while (i < end && IsDigit(text[i])) {
        digits += text[i++];
        ++mantissaDigits;
    }
    if (i < end && text[i] == decimalSeparator) {
        ++i;
        while (i < end && IsDigit(text[i])) {
            digits += text[i++];
            ++mantissaDigits;
            --exponent10;
        }
    }
    if (mantissaDigits == 0)
        ThrowNotANumber(text);
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        int exponentDigits = 0;
        long long written = 0;
        while (i < end && IsDigit(text[i])) {
            if (written < 100'000'000)  // far past any double; more digits change nothing
                written = written * 10 + (text[i] - '0');
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            ThrowNotANumber(text);
        exponent10 += negativeExponent ? -written : written;
    }
    if (i != end)
        ThrowNotANumber(text);

    // Too large for a double, or so small that it would read as zero: no number either.
    const std::optional<double> value = DecimalToDouble(digits, exponent10);
    if (!value)
        ThrowNotANumber(text);
    return negative ? -*value : *value;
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
