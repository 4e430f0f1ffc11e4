// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Registers that cannot be used: each refused with a Romanian message that names it and says why,
// and left exactly as it was (no byte, no modification time, no file beside it).

#include "RegisterTestSupport.h"

#include "register/RegisterCsv.h"
#include "register/TestRegister.h"
#include "tests/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace tevrani;

namespace {

// A folder's files with their bytes and modification times.
std::map<QString, std::pair<QByteArray, QDateTime>> FolderState(const QString& folder)
{
    // Each case builds something at the register path that is not a usable register, snapshots the
    // folder, and expects OpenFile to fail with a message starting "Registrul <path>" and naming
    // the reason, while the folder stays the same in bytes and modification times. FolderState is
    // that snapshot: listing files, directories and hidden entries catches any journal or
    // temporary file an open attempt leaves beside the register. RegisterWithTests makes real
    // registers for the damaged cases; the other tests cover a missing folder, a read-only file
    // and PostgreSQL servers that refuse.
    std::map<QString, std::pair<QByteArray, QDateTime>> state;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QFile file(info.filePath());
        if (info.isFile())
            file.open(QIODevice::ReadOnly);
        // Directories get empty bytes, so only their name and modification time count.
        state[info.fileName()] = {info.isFile() ? file.readAll() : QByteArray(), info.lastModified()};
    }
    return state;
}

// The inner block ends the register before the file is read, so the bytes returned are what the
// closed register left on disk.
QByteArray RegisterWithTests(const QString& path, int count)
{
    {
        QString error;
        auto reg = TTestRegister::OpenFile(path, TTestRegister::TCreate::File, &error);
        EXPECT_TRUE(reg) << error.toStdString();
        TNewTest test;
        test.order1 = QStringLiteral("01234567");
        test.order2 = QStringLiteral("76543210");
        // 3000-byte reports make 40 tests large enough that cutting the file in half falls in the
        // middle of stored data.
        test.report = QByteArray(3000, 'x');
        for (int i = 0; i < count; ++i)
            reg->Add(test);
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(RegisterHostile, RefusesWhatIsNoUsableRegisterAndWritesNothing)
{
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
        const char* why;
        // Defaults to File, so only the last case, which must not create a missing file, sets it.
        TTestRegister::TCreate create = TTestRegister::TCreate::File;
    } cases[] = {
        {"a text file", [](const QString& path) { WriteBytes(path.toStdString(), "nume;ordine\r\nAna;01234567\r\n"); },
         "nu este o baza de date"},
        {"a truncated database",
         [](const QString& path) {
             const QByteArray whole = RegisterWithTests(path, 40);
             // Keeps the first half of the whole file: the start of a real register, the rest
             // gone.
             WriteBytes(path.toStdString(), whole.left(whole.size() / 2).toStdString());
         },
         "este deteriorat"},
        {"a newer schema",
         [](const QString& path) {
             RegisterWithTests(path, 1);
             QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
             db.setDatabaseName(path);
             db.open();
             // 9 is above the version this program writes, so the register must be refused as
             // newer.
             QSqlQuery(db).exec(QStringLiteral("UPDATE register_schema SET version = 9"));
             db.close();
             // Releases the last handle before removeDatabase, which Qt needs to drop a connection
             // without warning that it is still in use.
             db = QSqlDatabase();
             QSqlDatabase::removeDatabase(QStringLiteral("newer"));
         },
         "versiune mai noua"},
        {"another program's database",
         [](const QString& path) {
             QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
             db.setDatabaseName(path);
             db.open();
             // A valid SQLite file with none of the register's tables.
             QSqlQuery(db).exec(QStringLiteral("CREATE TABLE clients (name TEXT)"));
             db.close();
             db = QSqlDatabase();
             QSqlDatabase::removeDatabase(QStringLiteral("other"));
         },
         "nu este un registru de teste"},
        {"a folder", [](const QString& path) { QDir().mkdir(path); }, "este un folder"},
        {"a missing file not to be made", [](const QString&) {}, "fisierul nu exista", TTestRegister::TCreate::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTempDir folder;
        const QString path = QFile::decodeName((folder / "registru.sqlite").c_str());
        c.make(path);
        // Taken after make, so only changes made by OpenFile show up.
        const auto before = FolderState(QFile::decodeName(folder.path().c_str()));
        QString error;
        EXPECT_FALSE(TTestRegister::OpenFile(path, c.create, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Registrul ") + path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.why))) << error.toStdString();
        // Equal maps mean no entry appeared or vanished and none changed bytes or modification
        // time.
        EXPECT_TRUE(FolderState(QFile::decodeName(folder.path().c_str())) == before);
    }
}

TEST(RegisterHostile, NeverMakesAMissingFolderUnlessItIsTheDefaultRegisters)
{
    // With File, a path whose folder is missing is refused and the folder is not made; only
    // FileAndFolder makes it.
    TTempDir folder;
    const QString path = QFile::decodeName((folder / "nu-exista" / "registru.sqlite").c_str());
    QString error;
    EXPECT_FALSE(TTestRegister::OpenFile(path, TTestRegister::TCreate::File, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("nu exista"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));

    // The default register's folder and file are made, for their owner alone.
    auto reg = TTestRegister::OpenFile(path, TTestRegister::TCreate::FileAndFolder, &error);
    ASSERT_TRUE(reg) << error.toStdString();
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Owner read and write must be set and every group and other bit clear; the owner's execute
    // bit is not checked on the file.
    EXPECT_EQ(QFileInfo(path).permissions() & (others | QFile::ReadOwner | QFile::WriteOwner),
              QFile::ReadOwner | QFile::WriteOwner);
    // Neither group nor others may hold any right on the made folder.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & others, 0);
}

// A file its user may only read: listed and shown, never written; the message says why.
TEST(RegisterHostile, AReadOnlyFileIsReadButNotWritten)
{
    TTempDir folder;
    const QString path = QFile::decodeName((folder / "registru.sqlite").c_str());
    RegisterWithTests(path, 2);
    // Others may enter and list the folder but not write in it, so a user who is not the owner can
    // read the register yet no file can be made beside it.
    QFile::setPermissions(QFile::decodeName(folder.path().c_str()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                          | QFile::ReadOther | QFile::ExeOther);
    // Read-only for everyone, so the open must succeed for reading and the Add must fail.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
    const auto before = FolderState(QFile::decodeName(folder.path().c_str()));
    // Root may write any file: the register is opened by an unprivileged user.
    const std::string seen = AsUnprivilegedUser([&] {
        QString error;
        auto reg = TTestRegister::OpenFile(path, TTestRegister::TCreate::File, &error);
        if (!reg)
            return "open: " + error.toStdString();
        std::string result = "listed " + std::to_string(reg->List()->size());
        TNewTest test;
        test.order1 = test.order2 = QStringLiteral("01234567");
        if (reg->Add(test))
            return result + ", added";
        return result + ", " + reg->ErrorText().toStdString();
    });
    // Listing works, the Add is refused, and ErrorText names the register and says the file can
    // only be read.
    EXPECT_EQ(seen, "listed 2, Registrul " + path.toStdString()
                        + ": testul nu a fost pastrat: fisierul se poate doar citi");
    EXPECT_TRUE(FolderState(QFile::decodeName(folder.path().c_str())) == before);
}

TEST(RegisterHostile, AServerThatDoesNotAnswerOrARoleWithoutRights)
{
    // host= naming a folder makes libpq look for a Unix socket there; none is listening, so the
    // connection fails.
    TTempDir noServer;  // a socket folder with no server in it
    QString error;
    const QString down = QStringLiteral("host=%1 dbname=tevrani").arg(QFile::decodeName(noServer.path().c_str()));
    EXPECT_FALSE(TTestRegister::Open(down, TTestRegister::TCreate::File, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Registrul PostgreSQL \"") + down)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("serverul nu raspunde"))) << error.toStdString();

    // A password in the connection string must not appear in the message, which points to
    // ~/.pgpass instead.
    EXPECT_FALSE(TTestRegister::Open(down + QStringLiteral(" password=secret"), TTestRegister::TCreate::File, &error));
    EXPECT_FALSE(error.contains(QStringLiteral("secret"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("~/.pgpass"))) << error.toStdString();

    // A role that may log in but was granted nothing on the register's table.
    RegisterPlace place(Engine::Postgres);
    // Opening as the tests' own user first makes the schema, so the new role meets a table it has
    // no grants on.
    ASSERT_TRUE(TTestRegister::Open(place.Where(), TTestRegister::TCreate::File, &error)) << error.toStdString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("roles"));
        db.setConnectOptions(place.Where());
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE ROLE tevrani_stranger LOGIN"));
        db.close();
    }
    // Called after the block has destroyed db, so the connection is no longer in use.
    QSqlDatabase::removeDatabase(QStringLiteral("roles"));
    // A second user= after the one PostgresServer supplies, naming the new role.
    const QString stranger = place.Where() + QStringLiteral(" user=tevrani_stranger");
    EXPECT_FALSE(TTestRegister::Open(stranger, TTestRegister::TCreate::File, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("rolul nu are drepturile necesare"))) << error.toStdString();
}

} // namespace
