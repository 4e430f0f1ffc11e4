// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/PdfPagination.h"

#include <algorithm>
#include <cstddef>

namespace tevrani {

namespace {

// How many rows of a block that is not a heading must stand on the page where it starts.
std::size_t LeadRows(const TPdfBlock& block)
{
    return block.heading || block.rows.size() <= 3 ? block.rows.size() : 2;
}

// The height that must stand on one page from the start of block `b`: a heading with the
// headings after it and the lead rows of the first other block.
qreal LeadHeight(const std::vector<TPdfBlock>& blocks, std::size_t b)
{
    qreal height = 0;
    for (std::size_t i = b; i < blocks.size(); ++i) {
        const TPdfBlock& block = blocks[i];
        if (i > b)
            height += std::max(blocks[i - 1].after, block.before);
        const std::size_t rows = LeadRows(block);
        for (std::size_t r = 0; r < rows; ++r)
            height += block.rows[r].height;
        if (!block.heading)
            break;
    }
    return height;
}

class TPaginator {
public:
    TPaginator(const std::vector<TPdfBlock>& continuations, qreal top, qreal bottom)
        : continuations_(continuations), top_(top), bottom_(bottom), y_(top), contentTop_(top)
    {
    }

    void Add(const std::vector<TPdfBlock>& blocks, std::size_t b)
    {
        const TPdfBlock& block = blocks[b];
        if (y_ > contentTop_ && y_ + Gap(block) + LeadHeight(blocks, b) > bottom_)
            NewPage(block.record);
        y_ += Gap(block);

        const std::size_t n = block.rows.size();
        for (std::size_t i = 0; i < n;) {
            std::size_t fit = 0;
            for (qreal end = y_; i + fit < n && end + block.rows[i + fit].height <= bottom_;)
                end += block.rows[i + fit++].height;
            // The start of the block fits (LeadHeight); the rest may not.
            if (fit < n - i) {
                std::size_t keep = fit;
                if (block.heading)
                    keep = 0;
                else if (keep > 0 && n - i - keep == 1)
                    --keep;  // not the last row alone at the top of the next page
                if (keep == 0 && y_ <= contentTop_)
                    keep = std::max<std::size_t>(fit, 1);
                fit = keep;
            }
            for (std::size_t r = 0; r < fit; ++r, ++i)
                Place(block.rows[i], block.record);
            if (i < n)
                NewPage(block.record);
        }
        after_ = block.after;
    }

    TPdfPages Pages() && { return std::move(pages_); }

private:
    qreal Gap(const TPdfBlock& block) const
    {
        return y_ == contentTop_ ? 0 : std::max(after_, block.before);
    }

    void Place(const TPdfRow& row, int record)
    {
        pages_.back().push_back({&row, y_});
        y_ += row.height;
        lastRecord_ = record;
    }

    // A new page; when `record` is the one whose row was placed last, it goes on there, under
    // its continuation heading.
    void NewPage(int record)
    {
        pages_.emplace_back();
        y_ = top_;
        after_ = 0;
        if (record >= 0 && record == lastRecord_ &&
            static_cast<std::size_t>(record) < continuations_.size()) {
            const TPdfBlock& heading = continuations_[static_cast<std::size_t>(record)];
            for (const TPdfRow& row : heading.rows)
                Place(row, record);
            y_ += heading.after;
        }
        contentTop_ = y_;
    }

    const std::vector<TPdfBlock>& continuations_;
    const qreal top_;
    const qreal bottom_;
    TPdfPages pages_{1};
    qreal y_;
    qreal contentTop_;  // where the page's content starts: below its continuation heading
    qreal after_ = 0;
    int lastRecord_ = -1;
};

} // namespace

TPdfPages Paginate(const std::vector<TPdfBlock>& blocks, const std::vector<TPdfBlock>& continuations,
                   qreal top, qreal bottom)
{
    TPaginator paginator(continuations, top, bottom);
    for (std::size_t b = 0; b < blocks.size(); ++b)
        paginator.Add(blocks, b);
    return std::move(paginator).Pages();
}

} // namespace tevrani
