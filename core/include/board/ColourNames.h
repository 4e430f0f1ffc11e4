// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string_view>

namespace tevrani {

// The eight colours' Romanian names in careful spelling, by colour number, as a caption: what the
// printable report prints and what the board tells assistive technology. (The report's text
// lines keep the interpretation files' spelling without diacritics; see InterpretationFile.h.)
// Escapes rather than the letters themselves, so that no compiler's idea of the source's code
// page can change them: \u0219 is ș, the comma-below letter of Romanian orthography.
inline constexpr std::array<std::u16string_view, 8> ColourCaptions = {
    u"Gri", u"Albastru", u"Verde", u"Ro\u0219u", u"Galben", u"Violet", u"Maro", u"Negru",
};

} // namespace tevrani
