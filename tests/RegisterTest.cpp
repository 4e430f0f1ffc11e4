// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The register's contract on both engines, its safety (a killed writer, two writers at once) and
// the registers it refuses. The PostgreSQL cases use the server that PostgresServer.sh started
// for the run (TEVRANI_TEST_POSTGRES names its state file) and fail when there is none.

#include "RegisterTestSupport.h"

#include "register/KeptReport.h"
#include "register/TestRegister.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <set>

using namespace tevrani;

namespace {

// What a file was before a register refused it: its bytes and its modification time.
struct FileSnapshot {
    // Runs the register's public contract on SQLite and PostgreSQL through the RegisterContract
    // fixture, which gives every test a fresh RegisterPlace and opens registers with
    // TCreate::File. Made assembles a real test from two orders through AssembleTestToKeep,
    // ReportOfTool runs the report program for comparison, and RawSql writes schemas and versions
    // directly, as another program would. The concurrency and kill tests start this same binary
    // with --add-count, whose child mode prints each id once Add has returned, and compare those
    // ids with what the database holds.
    QByteArray bytes;
    QDateTime modified;
    // Compares bytes and modification time together.
    bool operator==(const FileSnapshot&) const = default;
};

FileSnapshot Snapshot(const QString& path)
{
    QFile file(path);
    // The open is not checked: a missing file gives empty bytes and an invalid time, so two
    // snapshots of it compare equal.
    file.open(QIODevice::ReadOnly);
    return {file.readAll(), QFileInfo(path).lastModified()};
}

// Runs SQL on a register's database directly, as another program would.
void RawSql(const QString& where, bool sqlite, const QStringList& statements)
{
    // A random connection name keeps this helper from clashing with other connections in Qt's
    // process-wide registry.
    const QString name = QStringLiteral("raw-%1").arg(QRandomGenerator::global()->generate());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        if (sqlite)
            db.setDatabaseName(where);
        else
            db.setConnectOptions(where);
        // A failing ASSERT here only returns from RawSql; the calling test goes on and fails on
        // its own checks.
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString() << ": "
                                               << query.lastError().text().toStdString();
        }
        // The block destroys db before removeDatabase below, which needs no live handle.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

TNewTest Made(const QString& person, const char* order1, const char* order2, const QString& note = {},
             const QDateTime& moment = {})
{
    QString error;
    auto test = AssembleTestToKeep(*ParseOrderText(QString::fromLatin1(order1)),
                                   *ParseOrderText(QString::fromLatin1(order2)), TEVRANI_DATA_DIR, '.',
                                   InterpretationFingerprint(TEVRANI_DATA_DIR), person, note, &error);
    EXPECT_TRUE(test) << error.toStdString();
    // Set after assembling, so each test controls the moment its record carries; the default is an
    // invalid QDateTime.
    test->moment = moment;
    return *test;
}

QByteArray ReportOfTool(const char* order1, const char* order2)
{
    QProcess tool;
    // Runs in the same data folder that Made passes to AssembleTestToKeep, so both work from the
    // same data.
    tool.setWorkingDirectory(QStringLiteral(TEVRANI_DATA_DIR));
    tool.start(QStringLiteral(TEVRANI_REPORT_PATH), {QString::fromLatin1(order1), QString::fromLatin1(order2)});
    // Waits up to 60 s; on timeout, whatever output was read so far is returned.
    tool.waitForFinished(60000);
    return tool.readAllStandardOutput();
}

class RegisterContract : public ::testing::TestWithParam<Engine> {
protected:
    // A new place per test, so every test starts on an empty file or its own database.
    void SetUp() override { where_ = std::make_unique<RegisterPlace>(GetParam()); }
    std::unique_ptr<TTestRegister> Open()
    {
        QString error;
        auto reg = TTestRegister::Open(where_->Where(), TTestRegister::TCreate::File, &error);
        // EXPECT rather than ASSERT, since this returns a value; callers assert on the result.
        EXPECT_TRUE(reg) << error.toStdString();
        return reg;
    }
    bool Sqlite() const { return GetParam() == Engine::Sqlite; }
    std::unique_ptr<RegisterPlace> where_;
};

TEST_P(RegisterContract, AddsListsFiltersShowsAndRemoves)
{
    auto reg = Open();
    ASSERT_TRUE(reg);
    // Three adds a day apart; the list is expected newest first: third, second, first.
    const QDateTime day = QDateTime(QDate(2026, 3, 1), QTime(9, 30, 15), Qt::UTC);
    const auto first = reg->Add(Made(QStringLiteral("Ana Ștefănescu"), "31245067", "13245607", QStringLiteral("primul"), day));
    const auto second = reg->Add(Made(QStringLiteral("Bogdan"), "01234567", "76543210", {}, day.addDays(1)));
    const auto third = reg->Add(Made(QStringLiteral("ȘTEFAN 100%_x"), "76543210", "01234567", {}, day.addDays(2)));
    ASSERT_TRUE(first && second && third) << reg->ErrorText().toStdString();

    auto ids = [](const std::optional<std::vector<TKeptTest>>& list) {
        std::vector<qint64> result;
        for (const TKeptTest& test : list.value())
            result.push_back(test.id);
        return result;
    };
    EXPECT_EQ(ids(reg->List()), (std::vector<qint64>{*third, *second, *first}));
    // Case-insensitive anywhere in the name, diacritics included; the filter is data, not SQL.
    EXPECT_EQ(ids(reg->List(QStringLiteral("ștef"))), (std::vector<qint64>{*third, *first}));
    // "%_" matches only the name that holds those characters, so they are not SQL wildcards.
    EXPECT_EQ(ids(reg->List(QStringLiteral("%_"))), (std::vector<qint64>{*third}));
    EXPECT_EQ(ids(reg->List(QStringLiteral("' OR 1=1 --"))), (std::vector<qint64>{}));

    const auto listed = reg->List().value();
    EXPECT_EQ(listed.back().person, QStringLiteral("Ana Ștefănescu"));
    EXPECT_EQ(listed.back().note, QStringLiteral("primul"));
    EXPECT_EQ(listed.back().moment, day);
    // The list carries the ten record keys and the 64-character fingerprint but an empty report;
    // only Get loads the report.
    EXPECT_EQ(listed.back().recordKeys.size(), 10);
    EXPECT_EQ(listed.back().fingerprint.size(), 64);
    EXPECT_TRUE(listed.back().report.isEmpty());

    // The report is kept byte for byte: the same bytes as tevrani-report's for the same orders.
    const auto shown = reg->Get(*first);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->report, ReportOfTool("31245067", "13245607"));
    EXPECT_EQ(shown->order1, QStringLiteral("31245067"));

    EXPECT_TRUE(reg->Remove(*second)) << reg->ErrorText().toStdString();
    // A removed id is gone for Get, with a "nu exista" message, and a second Remove fails.
    EXPECT_FALSE(reg->Get(*second));
    EXPECT_TRUE(reg->ErrorText().contains(QStringLiteral("nu exista")));
    EXPECT_FALSE(reg->Remove(*second));
    EXPECT_EQ(ids(reg->List()), (std::vector<qint64>{*third, *first}));

    // What was added is there for the next program that opens the register.
    reg.reset();
    EXPECT_EQ(ids(Open()->List()), (std::vector<qint64>{*third, *first}));
}

TEST_P(RegisterContract, MigratesAVersionOneRegisterAndRefusesANewerOne)
{
    const bool sqlite = Sqlite();
    // Column types for each engine, so one version-1 schema text serves both.
    const QString id = sqlite ? QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")
                              : QStringLiteral("id BIGSERIAL PRIMARY KEY");
    const QString blob = sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    // The first schema as the first program wrote it, with a test in it.
    RawSql(where_->Where(), sqlite, {
        QStringLiteral("CREATE TABLE register_schema (version INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO register_schema (version) VALUES (1)"),
        QStringLiteral("CREATE TABLE kept_test (%1, moment TEXT NOT NULL, person TEXT NOT NULL DEFAULT '', "
                       "order1 TEXT NOT NULL, order2 TEXT NOT NULL, report %2 NOT NULL, "
                       "record_keys TEXT NOT NULL DEFAULT '')").arg(id, blob),
        QStringLiteral("INSERT INTO kept_test (moment, person, order1, order2, report, record_keys) "
                       "VALUES ('2025-01-02T03:04:05Z', 'Ionuț Vechi', '01234567', '76543210', %1, '*01 *76')")
            .arg(sqlite ? QStringLiteral("X'410D0A'") : QStringLiteral("'\\x410d0a'::bytea")),
    });
    {
        auto reg = Open();
        ASSERT_TRUE(reg);
        // Upper-case "IONUȚ" still finds "Ionuț Vechi" after migration.
        const auto list = reg->List(QStringLiteral("IONUȚ"));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->front().moment, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
        EXPECT_EQ(reg->Get(list->front().id)->report, QByteArray("A\r\n"));
        // Adding a note works, so the migration added what the version-1 table lacked.
        EXPECT_TRUE(reg->Add(Made(QStringLiteral("nou"), "31245067", "13245607", QStringLiteral("o nota"))));
    }
    // A register of a later program is refused as it is.
    RawSql(where_->Where(), sqlite, {QStringLiteral("UPDATE register_schema SET version = 3")});
    // Only SQLite has a file to compare; on PostgreSQL the refusal is checked by its message
    // alone.
    const FileSnapshot before = sqlite ? Snapshot(where_->Where()) : FileSnapshot{};
    QString error;
    EXPECT_FALSE(TTestRegister::Open(where_->Where(), TTestRegister::TCreate::File, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("versiune mai noua"))) << error.toStdString();
    if (sqlite) {
        EXPECT_TRUE(Snapshot(where_->Where()) == before);
    }
}

// Two programs adding at once, each with its own connection: nothing lost, no id twice.
TEST_P(RegisterContract, TwoWritersAtOnceLoseNothing)
{
    // The schema is made first so the two writers do not both try to create it.
    ASSERT_TRUE(Open());  // the schema, made before the writers race for it
    QProcess writers[2];
    for (QProcess& writer : writers)
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--add-count"), where_->Where(), QStringLiteral("500")});
    std::set<qint64> reported;
    for (QProcess& writer : writers) {
        // Up to 300 s per writer.
        ASSERT_TRUE(writer.waitForFinished(300000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
        for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                reported.insert(line.toLongLong());
        }
    }
    // 2 × 500 ids go into a set: any id reported twice would leave fewer than 1000.
    EXPECT_EQ(reported.size(), 1000u);
    const auto list = Open()->List();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisterContract, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return std::string(EngineName(info.param)); });

// A writer killed at any moment: the file stays whole and holds every add that had returned.
TEST(RegisterSafety, AWriterKilledAtRandomMomentsLosesNoReturnedAdd)
{
    RegisterPlace place(Engine::Sqlite);
    std::set<qint64> returned;
    // 50 rounds against the same file, so every round reopens what the last killed writer left.
    for (int round = 0; round < 50; ++round) {
        QProcess writer;
        // A million adds keep the writer busy until it is killed.
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--add-count"), place.Where(), QStringLiteral("1000000")});
        ASSERT_TRUE(writer.waitForStarted());
        // Waits up to 10 s for the first id, so most kills land after adds have started.
        writer.waitForReadyRead(10000);
        // A random pause of 1 to 39 ms moves the kill to a different moment each round.
        QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
        writer.kill();  // SIGKILL
        writer.waitForFinished();
        const QByteArray out = writer.readAllStandardOutput();
        for (const QByteArray& line : out.split('\n')) {
            // Only ids followed by '\n' count; a number cut short by the kill is not an add that
            // had returned.
            if (!line.isEmpty() && out.contains(line + '\n'))
                returned.insert(line.toLongLong());
        }
    }
    ASSERT_FALSE(returned.empty());
    const QString name = QStringLiteral("integrity");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(place.Where());
        ASSERT_TRUE(db.open());
        QSqlQuery check(db);
        // SQLite's integrity check answers a single row "ok" when the file is whole.
        ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
        EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
        check.finish();
        std::set<qint64> kept;
        QSqlQuery ids(db);
        ASSERT_TRUE(ids.exec(QStringLiteral("SELECT id FROM kept_test")));
        while (ids.next())
            kept.insert(ids.value(0).toLongLong());
        for (const qint64 id : returned)
            EXPECT_TRUE(kept.count(id)) << "test " << id << " had been added, and is gone";
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace
