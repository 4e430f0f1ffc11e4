// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "register/TestRegister.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tevrani {

namespace {

// SQLite: the rollback journal (SQLite's default), not WAL. A register is one file that a user
// copies to back it up and that may sit on a read-only medium or a network folder; WAL needs
// its -wal and -shm files beside it, shared memory, and write access even to read. With
// synchronous=FULL every commit is on the disk before Add returns.
constexpr int kBusyTimeoutMs = 15000;

// The tables. register_schema holds one row: the schema's version. kept_test holds the tests;
// person_folded is the person case-folded, which the filter searches.
// Version 1 had no note, no fingerprint, no person_folded and no layout.
QStringList SchemaV1(bool sqlite)
{
    // The id and byte-column types are the only differences between SQLite and PostgreSQL. The
    // insert writes version 1, so a new database is first made at version 1 and then reaches the
    // current schema through the same migration as an old register.
    const QString id = sqlite ? QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")
                              : QStringLiteral("id BIGSERIAL PRIMARY KEY");
    const QString bytes = sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    return {
        QStringLiteral("CREATE TABLE register_schema (version INTEGER NOT NULL)"),
        QStringLiteral("INSERT INTO register_schema (version) VALUES (1)"),
        QStringLiteral("CREATE TABLE kept_test (%1, moment TEXT NOT NULL, "
                       "person TEXT NOT NULL DEFAULT '', order1 TEXT NOT NULL, order2 TEXT NOT NULL, "
                       "report %2 NOT NULL, record_keys TEXT NOT NULL DEFAULT '')").arg(id, bytes),
    };
}

QStringList MigrationV1ToV2()
{
    // Each new column is NOT NULL DEFAULT '', so rows that already exist get empty text.
    // FillFolded then fills person_folded for them. The index on moment serves List's ordering.
    return {
        QStringLiteral("ALTER TABLE kept_test ADD COLUMN note TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE kept_test ADD COLUMN fingerprint TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE kept_test ADD COLUMN person_folded TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE kept_test ADD COLUMN layout TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("CREATE INDEX kept_test_moment ON kept_test (moment)"),
    };
}

QString MomentText(const QDateTime& moment)
{
    // An invalid moment is stored as the current UTC time. The fixed-width UTC text sorts in the
    // same order as the times, which ORDER BY moment relies on.
    const QDateTime when = moment.isValid() ? moment : QDateTime::currentDateTimeUtc();
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

QDateTime MomentFromText(const QString& text)
{
    QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    return moment.toUTC();
}

// Used both when person_folded is stored and on List's filter, so the filter matches regardless of
// case.
QString Folded(const QString& text) { return text.toCaseFolded(); }

// Qt binds a null string as NULL: the register's columns hold empty text instead.
QString Text(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

QString ConnectionName()
{
    // The counter is shared across the process and atomic, so two registers open at the same time,
    // even opened from different threads, never share a Qt connection name. The first name ends in
    // 1.
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("tevrani-register-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// The driver's words, kept as the system's own after our lead-in (as FileErrorText does).
QString DriverText(const QSqlError& error)
{
    // Prefers the database's own message and falls back to the driver's. Newlines become spaces so
    // the reason stays on one line of the message.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool PermissionDenied(const QSqlError& error)
{
    // A failure counts as permission denied when the native error code is 42501 or the database
    // text contains "permission denied" in any case.
    return error.nativeErrorCode() == QLatin1String("42501")
        || error.databaseText().contains(QLatin1String("permission denied"), Qt::CaseInsensitive);
}

} // namespace

// Owns the named Qt connection of one register. The destructor closes and removes it, and every
// failing Open path depends on this to clean up.
class TTestRegister::Private {
public:
    ~Private()
    {
        if (!connection.isEmpty()) {
            {
                QSqlDatabase db = QSqlDatabase::database(connection, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
        }
    }
    // Passing false means the connection is looked up and never reopened implicitly.
    QSqlDatabase Db() const { return QSqlDatabase::database(connection, false); }

    QString connection;
    // Chooses the SQL dialect: BEGIN IMMEDIATE or BEGIN, and instr or strpos.
    bool sqlite = true;
};

TTestRegister::TTestRegister(std::unique_ptr<Private> d) : d_(std::move(d)) {}
TTestRegister::~TTestRegister() = default;

QString TTestRegister::DefaultPath()
{
    // A per-user writable application-data folder, with registru.sqlite inside it.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/registru.sqlite");
}

bool TTestRegister::IsServer(const QString& where)
{
    // Text that begins with a name of letters or underscores followed by '=' is taken as a
    // PostgreSQL connection string. "host=h dbname=d" is taken as one; a path such as
    // "/home/u/registru.sqlite" is not.
    static const QRegularExpression keyValue(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    return keyValue.match(where).hasMatch();
}

std::unique_ptr<TTestRegister> TTestRegister::Open(const QString& where, TCreate create, QString* error)
{
    return IsServer(where) ? OpenServer(where, error) : OpenFile(where, create, error);
}

bool TTestRegister::Fail(const QString& what, const QString& why)
{
    // Returns false, so a method that returns bool can return the Fail call directly.
    error_ = QStringLiteral("Registrul %1: %2: %3").arg(name_, what, why);
    return false;
}

namespace {

// Runs `statements` in the open transaction; the first failure's error.
std::optional<QSqlError> RunAll(QSqlDatabase& db, const QStringList& statements)
{
    // Stops at the first failing statement without undoing the earlier ones; the caller rolls
    // back.
    for (const QString& statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement))
            return query.lastError();
    }
    return std::nullopt;
}

bool Exec(QSqlDatabase& db, const QString& statement, QSqlError* error = nullptr)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    if (error)
        *error = query.lastError();
    return false;
}

// How a register is set up when opened: the schema made in an empty database, a version 1 schema
// migrated; the version found, or why it cannot be used.
struct TSchemaResult {
    bool ok = false;
    QString why;
};

// False both when the table is absent and when the query fails. Callers tell the two apart by
// whether `*error` became valid. On PostgreSQL, to_regclass looks the name up on the search path.
bool TableExists(QSqlDatabase& db, bool sqlite, const QString& table, QSqlError* error)
{
    QSqlQuery query(db);
    query.prepare(sqlite ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?")
                         : QStringLiteral("SELECT 1 WHERE to_regclass(?) IS NOT NULL"));
    query.addBindValue(table);
    if (!query.exec()) {
        *error = query.lastError();
        return false;
    }
    return query.next();
}

std::optional<int> ReadVersion(QSqlDatabase& db, QSqlError* error)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT version FROM register_schema"))) {
        *error = query.lastError();
        return std::nullopt;
    }
    // A schema table with no row reads as version 0.
    if (!query.next())
        return 0;
    return query.value(0).toInt();
}

bool FillFolded(QSqlDatabase& db, QSqlError* error)
{
    // Every id and person is read into memory first, and only then are the rows updated one by
    // one. No update runs while the forward-only select over the same table is still open.
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("SELECT id, person FROM kept_test"))) {
        *error = rows.lastError();
        return false;
    }
    std::vector<std::pair<qint64, QString>> people;
    while (rows.next())
        people.emplace_back(rows.value(0).toLongLong(), rows.value(1).toString());
    for (const auto& [id, person] : people) {
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE kept_test SET person_folded = ? WHERE id = ?"));
        update.addBindValue(Text(Folded(person)));
        update.addBindValue(id);
        if (!update.exec()) {
            *error = update.lastError();
            return false;
        }
    }
    return true;
}

} // namespace

// Opens the connection's schema: made when the database has none of our tables, migrated from
// version 1, refused when newer or foreign. Writes only in one transaction, and only when needed.
static TSchemaResult PrepareSchema(QSqlDatabase& db, bool sqlite, bool writable)
{
    // The first checks run outside any transaction. A register already at the current version
    // opens without a single write, so a read-only file at that version is usable.
    TSchemaResult result;
    QSqlError error;
    auto failed = [&](const QString& why) {
        result.why = why;
        return result;
    };
    auto dbFailed = [&](const QSqlError& e) {
        if (PermissionDenied(e))
            return failed(QStringLiteral("rolul nu are drepturile necesare (%1)").arg(DriverText(e)));
        return failed(QStringLiteral("eroare a bazei de date: %1").arg(DriverText(e)));
    };

    // The error is checked, not the result: false alone does not say whether the table is absent.
    const bool hasSchema = TableExists(db, sqlite, QStringLiteral("register_schema"), &error);
    if (error.isValid())
        return dbFailed(error);
    std::optional<int> version;
    if (hasSchema) {
        version = ReadVersion(db, &error);
        if (!version)
            return dbFailed(error);
        // Three cases are refused without any change: a version newer than the program knows,
        // version 0, and any version other than 1 that is not the current one.
        if (*version > TTestRegister::SchemaVersion)
            return failed(QStringLiteral("a fost facut de o versiune mai noua a programului "
                                         "(schema %1; programul cunoaste schema %2)")
                              .arg(*version).arg(TTestRegister::SchemaVersion));
        if (*version == TTestRegister::SchemaVersion)
            return TSchemaResult{true, {}};
        if (*version != 1)
            return failed(QStringLiteral("nu este un registru de teste (schema %1)").arg(*version));
    } else {
        // A database with tables of its own is someone else's: left alone.
        QSqlQuery query(db);
        // On SQLite, any table apart from SQLite's own internal ones makes the database foreign.
        // On PostgreSQL, only a kept_test table without register_schema does.
        const QString anyTable = sqlite
            ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
            : QStringLiteral("SELECT 1 WHERE to_regclass('kept_test') IS NOT NULL");
        if (!query.exec(anyTable))
            return dbFailed(query.lastError());
        if (query.next())
            return failed(QStringLiteral("nu este un registru de teste"));
    }
    // Making or migrating a schema needs writes, and a read-only register cannot get them. This is
    // reached only when there is no schema or the schema is version 1.
    if (!writable)
        return failed(hasSchema ? QStringLiteral("are o schema veche (1) si nu poate fi adus la zi: "
                                                 "fisierul se poate doar citi")
                                : QStringLiteral("este gol si nu poate fi pregatit: fisierul se poate doar citi"));

    // One transaction: another program opening the same register at once waits (SQLite's
    // immediate lock, PostgreSQL's advisory lock) and then finds the work done.
    if (!Exec(db, sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), &error))
        return dbFailed(error);
    // Every failure after BEGIN rolls back first, so a half-made schema is never left behind.
    auto rollback = [&](const QSqlError& e) {
        Exec(db, QStringLiteral("ROLLBACK"));
        return dbFailed(e);
    };
    // A lock held until commit or rollback that serialises all programs preparing the same
    // PostgreSQL database. Each of them must use the same key.
    if (!sqlite && !Exec(db, QStringLiteral("SELECT pg_advisory_xact_lock(7366201)"), &error))
        return rollback(error);
    // Checked again inside the lock: another program may have created or migrated the schema
    // meanwhile. If it is already current, neither step below runs and the commit changes nothing.
    const bool hasSchemaNow = TableExists(db, sqlite, QStringLiteral("register_schema"), &error);
    if (error.isValid())
        return rollback(error);
    int from = 0;
    if (hasSchemaNow) {
        const std::optional<int> now = ReadVersion(db, &error);
        if (!now)
            return rollback(error);
        from = *now;
    }
    // An empty database gets the version 1 schema and then falls through into the migration below.
    if (from == 0) {
        if (const auto e = RunAll(db, SchemaV1(sqlite)))
            return rollback(*e);
        from = 1;
    }
    if (from == 1) {
        if (const auto e = RunAll(db, MigrationV1ToV2()))
            return rollback(*e);
        if (!FillFolded(db, &error))
            return rollback(error);
        if (!Exec(db, QStringLiteral("UPDATE register_schema SET version = 2"), &error))
            return rollback(error);
    }
    if (!Exec(db, QStringLiteral("COMMIT"), &error))
        return rollback(error);
    return TSchemaResult{true, {}};
}

std::unique_ptr<TTestRegister> TTestRegister::OpenFile(const QString& path, TCreate create, QString* error)
{
    // The absolute native path is used only in messages.
    const QString name = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    auto failed = [&](const QString& why) -> std::unique_ptr<TTestRegister> {
        if (error)
            *error = QStringLiteral("Registrul %1 nu poate fi deschis: %2").arg(name, why);
        return nullptr;
    };
    if (path.isEmpty())
        return failed(QStringLiteral("nu are nume"));
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    bool created = false;
    // TCreate::Nothing refuses a missing file. A missing folder is made only under FileAndFolder,
    // and then it gets owner-only permissions.
    if (!info.exists()) {
        if (create == TCreate::Nothing)
            return failed(QStringLiteral("fisierul nu exista"));
        if (!QFileInfo(folder).isDir()) {
            if (create != TCreate::FileAndFolder)
                return failed(QStringLiteral("folderul %1 nu exista").arg(QDir::toNativeSeparators(folder)));
            if (!QDir().mkpath(folder))
                return failed(QStringLiteral("folderul %1 nu poate fi facut").arg(QDir::toNativeSeparators(folder)));
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Made empty by us, for its owner alone, and only if nothing took the name meanwhile;
        // SQLite gives its journal the same permissions.
#ifndef _WIN32
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return failed(QStringLiteral("fisierul nu poate fi facut (%1)").arg(QString::fromLocal8Bit(strerror(errno))));
        ::close(fd);
#else
        QFile file(path);
        if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly))
            return failed(QStringLiteral("fisierul nu poate fi facut (%1)").arg(file.errorString()));
        file.close();
#endif
        // Only a file created here is deleted again by failedAndUndone; a register that already
        // existed is never removed.
        created = true;
    } else if (info.isDir()) {
        return failed(QStringLiteral("este un folder"));
    } else if (!info.isFile()) {
        return failed(QStringLiteral("nu este un fisier obisnuit"));
    }
    auto failedAndUndone = [&](const QString& why) {
        if (created)
            QFile::remove(path);
        return failed(why);
    };

    // What SQLite would take for a database, and what it would not, is told by its header: an
    // empty file is an empty database; anything else must begin with SQLite's own header.
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return failedAndUndone(QStringLiteral("fisierul nu poate fi citit (%1)").arg(file.errorString()));
        // Sixteen bytes are enough to tell an empty file from one that begins with SQLite's
        // header.
        const QByteArray head = file.read(16);
        if (!head.isEmpty() && head != QByteArray("SQLite format 3\0", 16))
            return failed(QStringLiteral("nu este o baza de date"));
    }
#ifndef _WIN32
    // Both the file and its folder must be writable, because SQLite writes its rollback journal
    // beside the file. Otherwise the register opens read-only.
    const bool writable = ::access(QFile::encodeName(path).constData(), W_OK) == 0
                          && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
#else
    // `info` was taken before the file was created, so a file made here counts as writable through
    // `created`.
    const bool writable = info.isWritable() || created;
#endif

    auto d = std::make_unique<Private>();
    d->sqlite = true;
    d->connection = ConnectionName();
    {
        // The handle is scoped so it is destroyed before `d`. On failure, Private's destructor
        // then closes and removes the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
        if (!db.isValid())
            return failedAndUndone(QStringLiteral("driverul SQLite al lui Qt lipseste (QSQLITE)"));
        db.setDatabaseName(path);
        // Another program's lock is waited on for up to 15 seconds before a statement fails as
        // busy.
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
        if (!writable)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        if (!db.open())
            return failedAndUndone(DriverText(db.lastError()));
        QSqlQuery check(db);
        // quick_check returns one row, "ok" for a sound database; otherwise the row's text
        // describes the damage, and that text goes into the message.
        if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next())
            return failedAndUndone(QStringLiteral("este deteriorat (%1)").arg(DriverText(check.lastError())));
        if (check.value(0).toString() != QLatin1String("ok"))
            return failedAndUndone(QStringLiteral("este deteriorat (%1)").arg(check.value(0).toString()));
        check.finish();
        // synchronous=FULL syncs each commit to disk. secure_delete=ON overwrites deleted content,
        // so a removed test's data is also overwritten in the file.
        for (const char* pragma : {"PRAGMA synchronous=FULL", "PRAGMA secure_delete=ON"}) {
            if (!check.exec(QString::fromLatin1(pragma)))
                return failedAndUndone(DriverText(check.lastError()));
        }
        const TSchemaResult schema = PrepareSchema(db, true, writable);
        if (!schema.ok)
            return failedAndUndone(schema.why);
    }
    // Success hands the connection to the register; writable_ decides whether Add, AddAll and
    // Remove may write.
    auto result = std::unique_ptr<TTestRegister>(new TTestRegister(std::move(d)));
    result->name_ = name;
    result->writable_ = writable;
    return result;
}

std::unique_ptr<TTestRegister> TTestRegister::OpenServer(const QString& connection, QString* error)
{
    // Matches a password key at the start or after whitespace. That refusal names only
    // "PostgreSQL", so the connection text that holds the password is not repeated in the message.
    static const QRegularExpression password(QStringLiteral("(^|\\s)password\\s*="),
                                             QRegularExpression::CaseInsensitiveOption);
    // simplified() collapses runs of whitespace in the shown name.
    const QString name = QStringLiteral("PostgreSQL \"%1\"").arg(connection.simplified());
    auto failed = [&](const QString& shownName, const QString& why) -> std::unique_ptr<TTestRegister> {
        if (error)
            *error = QStringLiteral("Registrul %1 nu poate fi deschis: %2").arg(shownName, why);
        return nullptr;
    };
    if (password.match(connection).hasMatch())
        return failed(QStringLiteral("PostgreSQL"),
                      QStringLiteral("legatura contine o parola; parola se tine in ~/.pgpass "
                                     "sau in fisierul de servicii al PostgreSQL, nu in program"));
    if (connection.contains(QLatin1Char(';')))
        return failed(name, QStringLiteral("legatura nu poate contine ';'"));

    auto d = std::make_unique<Private>();
    d->sqlite = false;
    d->connection = ConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d->connection);
        if (!db.isValid())
            return failed(name, QStringLiteral("driverul PostgreSQL al lui Qt lipseste (QPSQL)"));
        // The whole string goes to libpq as it is (Qt adds nothing but what is set here), so
        // that libpq reads the service file and the password file itself.
        db.setConnectOptions(connection);
        // The reason is chosen from words in the driver's text: password or authentication first,
        // then a missing database or role, then permission. Any other failure is reported as a
        // server that does not answer.
        if (!db.open()) {
            const QString text = DriverText(db.lastError());
            QString why;
            if (text.contains(QLatin1String("password"), Qt::CaseInsensitive)
                || text.contains(QLatin1String("authentication"), Qt::CaseInsensitive))
                why = QStringLiteral("autentificarea a esuat; parola se tine in ~/.pgpass sau in "
                                     "fisierul de servicii (%1)").arg(text);
            else if (text.contains(QLatin1String("does not exist")))
                why = QStringLiteral("baza de date sau rolul nu exista (%1)").arg(text);
            else if (text.contains(QLatin1String("permission denied"), Qt::CaseInsensitive))
                why = QStringLiteral("rolul nu are drepturile necesare (%1)").arg(text);
            else
                why = QStringLiteral("serverul nu raspunde (%1)").arg(text);
            return failed(name, why);
        }
        // On a server, writable is always passed as true: the role's rights are found out only
        // when a statement fails.
        const TSchemaResult schema = PrepareSchema(db, false, true);
        if (!schema.ok)
            return failed(name, schema.why);
        // The tests' table is read here, so that a role that may not read it is told at once.
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT id FROM kept_test LIMIT 1"))) {
            const QSqlError e = probe.lastError();
            return failed(name, PermissionDenied(e)
                                    ? QStringLiteral("rolul nu are drepturile necesare (%1)").arg(DriverText(e))
                                    : QStringLiteral("eroare a bazei de date: %1").arg(DriverText(e)));
        }
    }
    auto result = std::unique_ptr<TTestRegister>(new TTestRegister(std::move(d)));
    result->name_ = name;
    return result;
}

namespace {

bool InsertOne(QSqlDatabase& db, const TNewTest& test, qint64* id, QSqlError* error)
{
    QSqlQuery query(db);
    // RETURNING id gives the new row's id on both SQLite and PostgreSQL. The bound values follow
    // the column list in order.
    query.prepare(QStringLiteral(
        "INSERT INTO kept_test (moment, person, person_folded, order1, order2, note, report, "
        "fingerprint, record_keys, layout) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"));
    query.addBindValue(MomentText(test.moment));
    query.addBindValue(Text(test.person));
    query.addBindValue(Text(Folded(test.person)));
    query.addBindValue(Text(test.order1));
    query.addBindValue(Text(test.order2));
    query.addBindValue(Text(test.note));
    // The report column is NOT NULL, so a null byte array is stored as an empty one; Text does the
    // same for the text columns.
    query.addBindValue(test.report.isNull() ? QByteArray("") : test.report);
    query.addBindValue(Text(test.fingerprint));
    // Keys are joined with spaces. RowToTest splits them on spaces and skips empty parts to get
    // the list back.
    query.addBindValue(Text(test.recordKeys.join(QLatin1Char(' '))));
    query.addBindValue(Text(test.layout));
    if (!query.exec() || !query.next()) {
        *error = query.lastError();
        return false;
    }
    *id = query.value(0).toLongLong();
    return true;
}

} // namespace

std::optional<qint64> TTestRegister::Add(const TNewTest& test)
{
    // A one-test AddAll, so a single insert also runs in its own transaction.
    const auto ids = AddAll({test});
    if (!ids)
        return std::nullopt;
    return ids->front();
}

std::optional<std::vector<qint64>> TTestRegister::AddAll(const std::vector<TNewTest>& tests)
{
    // Chooses the singular or plural message by count. An empty list still begins and commits a
    // transaction and returns no ids.
    const QString what = tests.size() == 1 ? QStringLiteral("testul nu a fost pastrat")
                                           : QStringLiteral("testele nu au fost pastrate");
    if (!writable_) {
        Fail(what, QStringLiteral("fisierul se poate doar citi"));
        return std::nullopt;
    }
    QSqlDatabase db = d_->Db();
    QSqlError error;
    auto dbFailed = [&](const QSqlError& e) {
        Fail(what, PermissionDenied(e) ? QStringLiteral("rolul nu are drepturile necesare (%1)").arg(DriverText(e))
                                       : DriverText(e));
        return std::nullopt;
    };
    // One transaction for all tests, so either every test is kept or none is. The ids come back in
    // the order of `tests`.
    if (!Exec(db, d_->sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), &error))
        return dbFailed(error);
    std::vector<qint64> ids;
    ids.reserve(tests.size());
    for (const TNewTest& test : tests) {
        qint64 id = 0;
        if (!InsertOne(db, test, &id, &error)) {
            Exec(db, QStringLiteral("ROLLBACK"));
            return dbFailed(error);
        }
        ids.push_back(id);
    }
    // A failed COMMIT still gets a ROLLBACK so the connection does not stay inside a transaction.
    if (!Exec(db, QStringLiteral("COMMIT"), &error)) {
        Exec(db, QStringLiteral("ROLLBACK"));
        return dbFailed(error);
    }
    return ids;
}

namespace {

// Indexes 0 to 7 follow kColumns. Indexes 8 and 9 exist only when the query also selects report
// and layout, as Get's does; List's does not.
TKeptTest RowToTest(const QSqlQuery& row, bool withReport)
{
    TKeptTest test;
    test.id = row.value(0).toLongLong();
    test.moment = MomentFromText(row.value(1).toString());
    test.person = row.value(2).toString();
    test.order1 = row.value(3).toString();
    test.order2 = row.value(4).toString();
    test.note = row.value(5).toString();
    test.fingerprint = row.value(6).toString();
    test.recordKeys = row.value(7).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (withReport) {
        test.report = row.value(8).toByteArray();
        test.layout = row.value(9).toString();
    }
    return test;
}

// List and Get both select these columns first, so RowToTest's indexes hold for both queries.
const QString kColumns = QStringLiteral("id, moment, person, order1, order2, note, fingerprint, record_keys");

} // namespace

std::optional<std::vector<TKeptTest>> TTestRegister::List(const QString& personFilter)
{
    QSqlDatabase db = d_->Db();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The filter is a substring match on person_folded: instr on SQLite, strpos on PostgreSQL. An
    // empty filter lists every test.
    const QString position = d_->sqlite ? QStringLiteral("instr(person_folded, ?) > 0")
                                        : QStringLiteral("strpos(person_folded, ?) > 0");
    QString sql = QStringLiteral("SELECT %1 FROM kept_test").arg(kColumns);
    if (!personFilter.isEmpty())
        sql += QStringLiteral(" WHERE ") + position;
    // Newest first; id breaks ties between tests kept within the same second.
    sql += QStringLiteral(" ORDER BY moment DESC, id DESC");
    query.prepare(sql);
    if (!personFilter.isEmpty())
        query.addBindValue(Folded(personFilter));
    if (!query.exec()) {
        Fail(QStringLiteral("lista nu poate fi citita"), DriverText(query.lastError()));
        return std::nullopt;
    }
    std::vector<TKeptTest> tests;
    // Report and layout are not loaded here; Get reads them for a single test.
    while (query.next())
        tests.push_back(RowToTest(query, false));
    return tests;
}

std::optional<TKeptTest> TTestRegister::Get(qint64 id)
{
    QSqlDatabase db = d_->Db();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1, report, layout FROM kept_test WHERE id = ?").arg(kColumns));
    query.addBindValue(id);
    if (!query.exec()) {
        Fail(QStringLiteral("testul %1 nu poate fi citit").arg(id), DriverText(query.lastError()));
        return std::nullopt;
    }
    // A query that succeeds but returns no row means that id does not exist.
    if (!query.next()) {
        Fail(QStringLiteral("testul %1").arg(id), QStringLiteral("nu exista"));
        return std::nullopt;
    }
    return RowToTest(query, true);
}

bool TTestRegister::Remove(qint64 id)
{
    const QString what = QStringLiteral("testul %1 nu a fost sters").arg(id);
    // The writable_ check runs before any statement, so a read-only register gives its own message
    // rather than a driver error.
    if (!writable_)
        return Fail(what, QStringLiteral("fisierul se poate doar citi"));
    QSqlDatabase db = d_->Db();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM kept_test WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec()) {
        const QSqlError e = query.lastError();
        return Fail(what, PermissionDenied(e) ? QStringLiteral("rolul nu are drepturile necesare (%1)").arg(DriverText(e))
                                              : DriverText(e));
    }
    // Zero rows deleted means no test had that id. This is reported as a failure, not as success.
    if (query.numRowsAffected() != 1)
        return Fail(QStringLiteral("testul %1").arg(id), QStringLiteral("nu exista"));
    return true;
}

} // namespace tevrani
