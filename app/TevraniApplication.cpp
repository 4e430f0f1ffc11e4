#include "app/TevraniApplication.h"

#include "app/MessageBoxes.h"

#include <QByteArray>
#include <QStringDecoder>

#include <exception>

namespace {

// Messages carry file names (UTF-8 here) and sometimes bytes of an interpretation file
// (Windows-1250): read them as UTF-8 when they are, as Windows-1250 otherwise.
QString DecodeMessage(const char* message)
{
    const QByteArray bytes(message);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1250("windows-1250");
    return windows1250.isValid() ? QString(windows1250(bytes)) : text;
}

} // namespace

TTevraniApplication::TTevraniApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TTevraniApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(DecodeMessage(error.what()));
    }
    return false;
}
