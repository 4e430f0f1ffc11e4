// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

class QPainter;

namespace tevrani {

// The printable report is laid out once as a single column of blocks and then broken into
// pages. A block is a run of rows (the lines of a text, a row of swatches) with space before and
// after it; a page break falls between rows. Heights are in the painter's device units.

struct TPdfRow {
    qreal height = 0;
    std::function<void(QPainter&, qreal top)> draw;  // draws the row with its top at `top`
};

struct TPdfBlock {
    std::vector<TPdfRow> rows;
    // Blocks stand apart by the larger of the one's `after` and the next one's `before`; nothing
    // is added at the top of a page.
    qreal before = 0;
    qreal after = 0;
    // A heading moves to the next page whole, and stands on one page with the start of what
    // follows it.
    bool heading = false;
    // The record that the block belongs to, an index into the continuation headings; -1: none.
    int record = -1;
};

struct TPdfPlacedRow {
    const TPdfRow* row;
    qreal top;
};
using TPdfPages = std::vector<std::vector<TPdfPlacedRow>>;

// Breaks `blocks` into pages whose content stands between `top` and `bottom`:
// - a heading stands on one page with the headings after it and the start of the first other
//   block: its first two rows, or all of them when it has no more than three;
// - no other block leaves a single row alone at the foot of a page or at the top of the next
//   (a paragraph of three lines is never broken);
// - where a record goes on after a page break, the new page starts with its continuation
//   heading, `continuations[record]`;
// - what is taller than a page is cut where the page ends, since nothing better can be done.
// The placed rows point into `blocks` and `continuations`.
TPdfPages Paginate(const std::vector<TPdfBlock>& blocks, const std::vector<TPdfBlock>& continuations,
                   qreal top, qreal bottom);

} // namespace tevrani
