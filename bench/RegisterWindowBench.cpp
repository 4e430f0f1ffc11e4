// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Registrul testelor..." with 10,000 kept tests: the time from the command to the list painted
// (the register opened, listed, the dialog shown; target 200 ms), and the filter's answer to each
// key typed (the list filtered and painted again; target 50 ms). Run by scripts/register-bench on
// the offscreen platform, or on a display of your choice (QT_QPA_PLATFORM). The register lives in
// a temporary folder.

#include "app/RegisterDialog.h"
#include "register/KeptReport.h"
#include "register/TestRegister.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using namespace tevrani;

namespace {

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Waits until the view has painted what it shows now.
void Painted(QWidget* view)
{
    view->update();
    QCoreApplication::processEvents();
    view->repaint();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("registru.sqlite"));
    constexpr int count = 10000;
    {
        QString error;
        auto reg = TTestRegister::OpenFile(path, TTestRegister::TCreate::File, &error);
        const auto test = AssembleTestToKeep(*ParseOrderText(QStringLiteral("31245067")),
                                             *ParseOrderText(QStringLiteral("13245607")),
                                             TEVRANI_DATA_DIR, '.', QString(), QString(), QString(), &error);
        if (!reg || !test) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return 1;
        }
        std::mt19937 random(26);
        std::vector<TNewTest> tests;
        for (int i = 0; i < count; ++i) {
            TNewTest t = *test;
            t.person = QStringLiteral("P-%1").arg(static_cast<int>(random() % 3000), 5, 10, QLatin1Char('0'));
            t.note = i % 4 == 0 ? QStringLiteral("retest") : QString();
            t.moment = QDateTime::fromSecsSinceEpoch(1767225600 + i * 600, Qt::UTC);
            tests.push_back(std::move(t));
        }
        if (!reg->AddAll(tests)) {
            std::fprintf(stderr, "%s\n", reg->ErrorText().toUtf8().constData());
            return 1;
        }
    }

    std::vector<double> opens;
    std::vector<double> keys;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        QString error;
        auto reg = TTestRegister::Open(path, TTestRegister::TCreate::Nothing, &error);
        TRegisterDialog dialog(reg.get());
        if (!reg || !dialog.load())
            return 1;
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return 1;
        Painted(dialog.view()->viewport());
        opens.push_back(Since(start));
        if (dialog.model()->rowCount() != count)
            return 1;

        // A person's code typed key by key, then taken back key by key.
        auto* filter = dialog.findChild<QLineEdit*>(QStringLiteral("FiltruEdit1"));
        for (const QString& key : {QStringLiteral("p"), QStringLiteral("-"), QStringLiteral("0"),
                                   QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            const auto typed = std::chrono::steady_clock::now();
            QTest::keyClicks(filter, key);
            Painted(dialog.view()->viewport());
            keys.push_back(Since(typed));
        }
        for (int i = 0; i < 6; ++i) {
            const auto typed = std::chrono::steady_clock::now();
            QTest::keyClick(filter, Qt::Key_Backspace);
            Painted(dialog.view()->viewport());
            keys.push_back(Since(typed));
        }
    }
    std::sort(opens.begin(), opens.end());
    std::sort(keys.begin(), keys.end());
    const double openMedian = opens[opens.size() / 2];
    const double keyMedian = keys[keys.size() / 2];
    std::printf("Registrul testelor with %d tests: list shown in %.1f ms median of %zu (max %.1f); "
                "target < 200 ms %s\n",
                count, openMedian, opens.size(), opens.back(), opens.back() < 200 ? "PASS" : "FAIL");
    std::printf("filter by person: %.1f ms a key median of %zu keys (max %.1f); target < 50 ms %s\n",
                keyMedian, keys.size(), keys.back(), keys.back() < 50 ? "PASS" : "FAIL");
    return opens.back() < 200 && keys.back() < 50 ? 0 : 3;
}
