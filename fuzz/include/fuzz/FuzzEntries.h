// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

namespace tevrani {

// What the fuzz targets run on each input, shared with the regression test that replays every
// input that ever crashed. Each checks its own invariants and aborts when one breaks.

// Byte 0 picks the first colour (-2..9), byte 1 the second, byte 2 the rules: bit 0 a comma as
// the decimal separator, bit 1 the file name psiho.005, the other six bits the size of the
// blocks in which AddLines reads (1 to 32 bytes, or 64 bytes to 2 MiB; at least a 256th of the
// file). The rest is the file.
// AddLines, reading it from a file block by block, must give what RenderRecord gives from the
// whole bytes: the same lines, or the same error.
void FuzzReader(const std::uint8_t* data, std::size_t size);

// Byte 0 picks the rules as above (without the block size); the rest is the file. Besides its own invariants, the checker
// must agree with the reader: no error means every pair's record builds, and a pair it does not
// call missing renders a record (one it calls missing renders none).
void FuzzChecker(const std::uint8_t* data, std::size_t size);

} // namespace tevrani
