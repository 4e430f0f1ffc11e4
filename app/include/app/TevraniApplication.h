// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

namespace tevrani {

// The application object. An exception thrown by any event handler is shown in the error box
// titled with the application's name, and the program goes on with its next event, where Qt
// alone would end it. (Handlers that expect errors catch them themselves: unwinding through the
// toolkit's event delivery is a last resort.)
//
// Qt's hash tables get a fixed seed before the application starts: the PDF writer lists what it
// embeds in hash order, and "Salveaza PDF..." must write the bytes that tevrani-report --pdf
// writes for the same report. Nothing else depends on that order.
class TTevraniApplication : public QApplication {
public:
    TTevraniApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tevrani
