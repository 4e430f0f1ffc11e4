// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/WidgetTestSupport.h"

#include "app/Unit1.h"
#include "board/BoardGeometry.h"
#include "board/ColourBoard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

TWorkingDir::TWorkingDir(bool withFiles) : previous_(QDir::currentPath())
{
    if (withFiles)
        WritePairNamingFiles(dir_.path());
    QDir::setCurrent(QString::fromStdString(dir_.path().string()));
}

TWorkingDir::~TWorkingDir()
{
    QDir::setCurrent(previous_);
}

bool ShowAndWait(TForm1& form)
{
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

void UseFreshConfigFolder()
{
    static QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
}

TBoxCatcher::TBoxCatcher()
{
    qApp->installEventFilter(this);
}

TBoxCatcher::~TBoxCatcher()
{
    qApp->removeEventFilter(this);
}

bool TBoxCatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            TShownBox shown;
            shown.title = box->windowTitle();
            shown.text = box->text();
            shown.icon = box->icon();
            for (QAbstractButton* button : box->buttons())
                shown.buttons << button->text();
            shown.applicationModal = box->windowModality() == Qt::ApplicationModal;
            boxes.push_back(shown);
            QMetaObject::invokeMethod(
                box,
                [this, box] {
                    if (whileOpen)
                        whileOpen(box);
                    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                        ok->click();
                    else
                        box->reject();
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

QPoint BlockCentre(const TForm1& form, int block)
{
    const TRect r = BlockRect(block, form.Paint->width(), form.Paint->height());
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void PressBoard(TForm1& form, Qt::MouseButton button, QPoint position)
{
    QTest::mousePress(form.Paint, button, Qt::NoModifier, position);
    QTest::mouseRelease(form.Paint, button, Qt::NoModifier, position);
}

void RankAll(TForm1& form, const std::vector<int>& order)
{
    for (int block : order)
        PressBoard(form, Qt::LeftButton, BlockCentre(form, block));
}

void Reactivate(TForm1& form)
{
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        qWarning("the form did not become active");
}

void PressKey(TForm1& form, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}
