// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tevrani {

// Number <-> text in the user's decimal separator, independent of the C library's locale (the
// GUI toolkit sets it from the environment, so strtod and printf would change under us).

// Raised when a text is no number; the message quotes the text:
// "'TEXT' is not a valid floating point value".
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// number = blanks [sign] mantissa [exponent] blanks
// mantissa = digits [sep [digits]] | sep digits      (at least one digit)
// exponent = ("e" | "E") [sign] digits
// blanks are spaces; sign is "+" or "-"; sep is `decimalSeparator`.
// Returns the double nearest to the number, ties to even. Throws EConvertError for anything else,
// the empty text and a text of blanks included, and for a number too large for a double or one
// that would read as zero though its digits are not all zeros.
double TextToFloat(std::string_view text, char decimalSeparator);

// General format with at most 15 significant digits: fixed-point when the value is at least
// 0.00001 in magnitude and has at most 15 digits before the separator, scientific otherwise
// ("1.5E-6", "1E20"). No trailing zeros, no separator after the last digit; 0 is "0".
std::string FloatToText(double value, char decimalSeparator);

} // namespace tevrani
