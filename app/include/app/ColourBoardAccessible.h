// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>
#include <QString>

#include <array>

namespace tevrani {

class TColourBoard;

// What assistive technology (a screen reader, through AT-SPI on Linux) learns of the colour
// board: a list named "Culorile testului" with the selection under way ("Culorile testului,
// selecția 1"), whose eight items are the blocks, in block order, each named after its colour
// as the printable report writes it ("Roșu") and described by its rank in the selection under
// way ("locul 3 în selecția 1", or "neales"). A ranked block is selected; the current block is
// focused while the board has the focus. The board's description says the same of the test
// ("selecția 2 în curs", "niciun test în curs"). The press action of an item presses the block
// as Space does.
class TColourBoardAccessible : public QAccessibleWidget {
public:
    explicit TColourBoardAccessible(TColourBoard* board);
    ~TColourBoardAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    TColourBoard* board() const;

    // Installs the factory that gives every TColourBoard this interface; once is enough.
    static void InstallFactory();

private:
    // The blocks' interfaces, made when first asked for; the accessibility cache owns them.
    mutable std::array<QAccessibleInterface*, 8> blocks_{};
    mutable std::array<QAccessible::Id, 8> blockIds_{};
};

// The texts above, one place for the board and its tests.
QString BoardAccessibleName(const TColourBoard& board);
QString BoardAccessibleDescription(const TColourBoard& board);
QString BlockAccessibleName(int block);
QString BlockAccessibleDescription(const TColourBoard& board, int block);

} // namespace tevrani
