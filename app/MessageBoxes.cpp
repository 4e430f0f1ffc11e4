#include "app/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text, const QString& title)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void ShowMessageBox(const QString& text, const QString& title)
{
    ShowBox(QMessageBox::NoIcon, text, title);
}

void ShowException(const QString& message)
{
    ShowBox(QMessageBox::Critical, message, QApplication::applicationName());
}
