// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Adding one test to a SQLite register with full durability (synchronous=FULL: every commit on the
// disk before Add returns): the median of 100 adds, each its own transaction, in milliseconds.
// Run by scripts/register-bench; the register lives in a temporary folder (TMPDIR's disk).

#include "register/KeptReport.h"
#include "register/TestRegister.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    using namespace tevrani;
    QTemporaryDir folder;
    QString error;
    auto reg = TTestRegister::OpenFile(folder.filePath(QStringLiteral("registru.sqlite")),
                                      TTestRegister::TCreate::File, &error);
    const auto test = AssembleTestToKeep(*ParseOrderText(QStringLiteral("31245067")),
                                         *ParseOrderText(QStringLiteral("13245607")), TEVRANI_DATA_DIR, '.',
                                         InterpretationFingerprint(TEVRANI_DATA_DIR),
                                         QStringLiteral("P-001"), QString(), &error);
    if (!reg || !test) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }
    std::vector<double> ms;
    for (int i = 0; i < 100; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!reg->Add(*test)) {
            std::fprintf(stderr, "%s\n", reg->ErrorText().toUtf8().constData());
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = (ms[49] + ms[50]) / 2;
    std::printf("add one test (SQLite, synchronous=FULL): median %.2f ms of 100 (min %.2f, max %.2f); "
                "target < 20 ms %s\n", median, ms.front(), ms.back(), median < 20 ? "PASS" : "FAIL");
    return median < 20 ? 0 : 3;
}
