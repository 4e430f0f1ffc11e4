// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tevrani {

// The application's name: the window's title and the name that QStandardPaths makes the user's
// data and settings folders of. The window and every tool that reads the register set it alike.
inline constexpr char ApplicationName[] = "Test Tevrani";

// A test to keep: what the window showed, or what a tool assembled from two orders.
struct TNewTest {
    QString person;           // name or code; may be empty
    QString order1;           // eight digits 0..7, the most preferred colour first
    QString order2;
    QString note;             // may be empty
    QByteArray report;        // the report's bytes exactly as saved (.kpr: Windows-1250, CR LF)
    QString fingerprint;      // SHA-256 (hex) of the five interpretation files, in file order
    QStringList recordKeys;   // the ten record keys ("*31"), section by section, selection 1 first
    QString layout;           // where each record lies in `report`, as PlacesText writes it
    QDateTime moment;         // when it was taken; invalid: now. Kept in UTC, to the second.
};

// A test in the register. `report` and `layout` are filled by Get alone; List leaves them empty.
struct TKeptTest {
    qint64 id = 0;
    QDateTime moment;         // UTC
    QString person;
    QString order1;
    QString order2;
    QString note;
    QByteArray report;
    QString fingerprint;
    QStringList recordKeys;
    QString layout;           // empty for a test kept by the first version of the register
};

// The register of kept tests: one SQLite file, or one PostgreSQL database shared by a practice.
// Every failure leaves a Romanian message in ErrorText() that names the register and says why;
// an open that fails writes nothing and creates no file.
class TTestRegister {
public:
    // What opening a SQLite file may create when it is missing.
    enum class TCreate {
        Nothing,          // the file must exist
        File,             // the file, in a folder that exists
        FileAndFolder,    // the file and its folder (owner only, 0700): the default register
    };

    // The default register: registru.sqlite in the user's data folder for the application
    // (QStandardPaths::AppDataLocation), which the application's name names: ApplicationName,
    // which the window and tevrani-register both set (~/.local/share/Test Tevrani/ on Linux), so
    // that both find the same register.
    static QString DefaultPath();

    // True when `where` names a PostgreSQL database (a libpq "key=value" connection string, or
    // "service=NAME") rather than a file.
    static bool IsServer(const QString& where);

    // Opens a SQLite file, made readable by its owner only when created (0600).
    static std::unique_ptr<TTestRegister> OpenFile(const QString& path, TCreate create, QString* error);
    // Opens a PostgreSQL database by a libpq connection string or "service=NAME"; the password
    // comes from libpq's password file or service file, never from here: a string holding a
    // password is refused.
    static std::unique_ptr<TTestRegister> OpenServer(const QString& connection, QString* error);
    // OpenServer when IsServer(where), else OpenFile(where, create).
    static std::unique_ptr<TTestRegister> Open(const QString& where, TCreate create, QString* error);

    ~TTestRegister();
    TTestRegister(const TTestRegister&) = delete;
    TTestRegister& operator=(const TTestRegister&) = delete;

    // The register as messages name it: the file's path, or "PostgreSQL <connection>".
    QString Name() const { return name_; }
    // False for a file that this user may only read: it lists and shows, but adds nothing.
    bool Writable() const { return writable_; }
    // The message of the last failure.
    QString ErrorText() const { return error_; }

    // Adds a test in one transaction; its id, or nothing (ErrorText says why).
    std::optional<qint64> Add(const TNewTest& test);
    // Adds every test or none, in one transaction; their ids in order.
    std::optional<std::vector<qint64>> AddAll(const std::vector<TNewTest>& tests);
    // The kept tests, newest first, without their reports; with a filter, only those whose person
    // holds it (case-insensitive, anywhere).
    std::optional<std::vector<TKeptTest>> List(const QString& personFilter = QString());
    // One test with its report; nothing when there is none of that id (ErrorText says so).
    std::optional<TKeptTest> Get(qint64 id);
    // Deletes a test for good (SQLite overwrites its bytes in the file); false when there was
    // none of that id or it could not be deleted.
    bool Remove(qint64 id);

    // The schema this program writes and reads; a register of a higher one is refused.
    static constexpr int SchemaVersion = 2;

private:
    class Private;
    explicit TTestRegister(std::unique_ptr<Private> d);
    bool Fail(const QString& what, const QString& why);

    std::unique_ptr<Private> d_;
    QString name_;
    QString error_;
    bool writable_ = true;
};

} // namespace tevrani
