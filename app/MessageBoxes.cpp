// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MessageBoxes.h"

#include "report/Windows1250.h"

#include <QApplication>
#include <QByteArray>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringDecoder>

namespace tevrani {

namespace {

// Shows a one-button box and blocks until it is closed; application modality blocks input to every
// window of the program, since the box has no parent. Plain text keeps markup in the message from
// being rendered.
void ShowBox(QMessageBox::Icon icon, const QString& text, const QString& title)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);  // never guessed as rich text from a '<' in a file's text
    box.exec();
}

// Tries the bytes as UTF-8 first; if the decoder meets any invalid sequence, the whole message is
// read again as Windows-1250, so text in either encoding shows without replacement characters. The
// message must end with a zero byte, because QByteArray(const char*) stops at the first one.
QString DecodeMessage(const char* message)
{
    const QByteArray bytes(message);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromStdU16String(Windows1250ToUtf16(message));
}

} // namespace

void ShowMessageBox(const QString& text, const QString& title)
{
    ShowBox(QMessageBox::NoIcon, text, title);
}

// No is both the default and the escape button, so Enter without moving focus, Escape and closing
// the window all give false. Only pressing Yes gives true.
bool AskYesNo(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Da"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nu"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void ShowException(const QString& message)
{
    // Errors are titled with the application's name rather than a title passed in.
    ShowBox(QMessageBox::Critical, message, QApplication::applicationName());
}

void ShowException(const std::exception& error)
{
    ShowException(DecodeMessage(error.what()));
}

} // namespace tevrani
