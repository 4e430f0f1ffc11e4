// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RegisterTestSupport.h"

#include "register/TestRegister.h"
#include "tests/TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

using namespace tevrani;

// Supplies the register tests' places and the binary's entry point. PostgresServer reads the test
// server's folder from the state file named by TEVRANI_TEST_POSTGRES. RegisterPlace gives each
// test a temporary folder and either a SQLite path in it or a fresh PostgreSQL database, created
// and later dropped through AdminSql on the postgres database. main either runs the tests or, with
// --add-count WHERE COUNT, acts as the writer child that the safety tests start and kill.
QString PostgresServer()
{
    const char* state = std::getenv("TEVRANI_TEST_POSTGRES");
    if (!state) {
        ADD_FAILURE() << "no PostgreSQL server: TEVRANI_TEST_POSTGRES names none (ctest starts it)";
        // Returns an empty string with a non-fatal failure, so the caller goes on and fails on its
        // own checks.
        return {};
    }
    QFile file(QFile::decodeName(state));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no PostgreSQL server: " << state << " cannot be read";
        return {};
    }
    // The file holds the server's folder; the socket is in its "socket" subfolder, reached as role
    // tevrani.
    return QStringLiteral("host=%1/socket user=tevrani").arg(QString::fromLocal8Bit(file.readAll().trimmed()));
}

namespace {

bool AdminSql(const QString& statement)
{
    const QString name = QStringLiteral("admin-%1").arg(QRandomGenerator::global()->generate());
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        // Connects to the postgres database, since a database cannot be dropped over a connection
        // to itself.
        db.setConnectOptions(PostgresServer() + QStringLiteral(" dbname=postgres"));
        if (!db.open()) {
            ADD_FAILURE() << "the tests' PostgreSQL server does not answer: " << db.lastError().text().toStdString();
        } else {
            QSqlQuery query(db);
            ok = query.exec(statement);
            if (!ok)
                ADD_FAILURE() << statement.toStdString() << ": " << query.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

RegisterPlace::RegisterPlace(Engine engine) : folder_(std::make_unique<TTempDir>())
{
    if (engine == Engine::Sqlite) {
        where_ = QFile::decodeName((folder_->path() / "registru.sqlite").c_str());
        return;
    }
    // The process id plus a random number keep parallel test runs apart; the name has only
    // lowercase letters, digits and underscores, so it stands unquoted in SQL.
    database_ = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->generate());
    AdminSql(QStringLiteral("CREATE DATABASE %1").arg(database_));
    where_ = PostgresServer() + QStringLiteral(" dbname=") + database_;
}

RegisterPlace::~RegisterPlace()
{
    // Only PostgreSQL places have a database; FORCE ends connections still open on it, so they do
    // not block the drop.
    if (!database_.isEmpty())
        AdminSql(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database_));
}

QString RegisterPlace::Folder() const { return QFile::decodeName(folder_->path().c_str()); }

namespace {

// The child that the safety tests run: adds COUNT tests to the register WHERE, printing each id
// (and flushing) as soon as Add has returned.
int AddCount(const QString& where, long count)
{
    QString error;
    auto reg = TTestRegister::Open(where, TTestRegister::TCreate::File, &error);
    if (!reg) {
        std::cerr << error.toStdString() << '\n';
        return 1;
    }
    TNewTest test;
    test.order1 = QStringLiteral("01234567");
    test.order2 = QStringLiteral("76543210");
    // 4000-byte reports make each add write more data, widening the window a kill can land in.
    test.report = QByteArray(4000, 'r');
    for (long i = 0; i < count; ++i) {
        // The writer's pid and loop index make every person distinct across writers.
        test.person = QStringLiteral("writer %1 test %2").arg(QCoreApplication::applicationPid()).arg(i);
        const auto id = reg->Add(test);
        if (!id) {
            std::cerr << reg->ErrorText().toStdString() << '\n';
            return 1;
        }
        std::printf("%lld\n", static_cast<long long>(*id));
        // Flushed at once, so the parent sees each id even if the child is killed right after.
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Made before either mode, so applicationPid and applicationFilePath work in both.
    QCoreApplication application(argc, argv);
    if (argc == 4 && std::string_view(argv[1]) == "--add-count")
        return AddCount(QString::fromLocal8Bit(argv[2]), std::atol(argv[3]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
