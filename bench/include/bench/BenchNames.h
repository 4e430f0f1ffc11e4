// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace tevrani {

// The benchmarks that the ratios are formed from, by name.
inline constexpr const char* kLookupFloor = "Lookup/ReadFloor";
inline constexpr const char* kLookupAddLines = "Lookup/AddLines";
inline constexpr const char* kAssemblyFloor = "Assembly/ReadFiveFilesTwice";
inline constexpr const char* kAssemblyReport = "Assembly/AssembleReport";
inline constexpr const char* kPdfPlain = "Pdf/PlainParagraphs";
inline constexpr const char* kPdfReport = "Pdf/Report";
inline constexpr const char* kStartupBare = "Startup/BareWindow";
inline constexpr const char* kStartupProgram = "Startup/Program";

// The counter that the start-up benchmarks report peak memory in.
inline constexpr const char* kPeakCounter = "peak_KiB";

} // namespace tevrani
