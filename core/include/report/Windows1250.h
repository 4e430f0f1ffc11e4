// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace tevrani {

// Windows-1250 (Central European) to Unicode, by the code page's own table: the bytes 0x00..0x7F
// are ASCII, the upper 128 bytes are fixed by the code page. The five bytes that the code page
// leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) become the C1 controls of the same number, as
// ICU decodes them, so that every byte has a character and nothing is lost. Every character is
// in the Basic Multilingual Plane: one byte, one UTF-16 unit.

// The Unicode code point of one byte.
char16_t Windows1250ToUnicode(unsigned char byte);

// True for the five bytes that the code page does not define.
bool UndefinedInWindows1250(unsigned char byte);

// The text as UTF-16 (one unit per byte) and as UTF-8.
std::u16string Windows1250ToUtf16(std::string_view bytes);
std::string Windows1250ToUtf8(std::string_view bytes);

} // namespace tevrani
