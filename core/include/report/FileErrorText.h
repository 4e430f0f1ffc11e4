// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace tevrani {

// Why a file could not be read or written, in words for the user: in Romanian, in ASCII, like
// every other text of the program. The window's boxes and the command-line tools show the same
// reasons.

// What can go wrong with a file without an error number of the system.
enum class TFileProblem {
    NotRegularFile = 1,  // a FIFO, a device or a socket where a file was expected
    IncompleteWrite,     // a write stopped short, and the system named no reason
    FolderTakesNoFiles,  // the folder exists, but no file can be made in it (as /proc)
};

const std::error_category& FileProblemCategory();
std::error_code make_error_code(TFileProblem problem);

// What precedes a reason that has no text of its own here: the system's own text follows.
inline constexpr std::string_view SystemErrorLeadIn = "eroare de sistem: ";

// The reason for `error`: an error number of the system (generic or system category, as errno
// gives it) or an TFileProblem. The common reasons have their own Romanian text; any other keeps
// the system's own text after a Romanian lead-in.
std::string FileErrorText(std::error_code error);

} // namespace tevrani

template <>
struct std::is_error_code_enum<tevrani::TFileProblem> : std::true_type {};
