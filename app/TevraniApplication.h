#pragma once

#include <QApplication>

// The application object. An exception thrown by any event handler is shown in the error box
// titled with the application's name, and the program goes on with its next event.
class TTevraniApplication : public QApplication {
public:
    TTevraniApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
