// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <QThread>
#include <memory>
#include <string_view>


namespace tevrani {
class TTempDir;
}

enum class Engine { Sqlite, Postgres };
constexpr std::string_view EngineName(Engine engine) { return engine == Engine::Sqlite ? "SQLite" : "PostgreSQL"; }

// The tests' PostgreSQL server, as "host=<socket folder> user=tevrani"; a test fails (it does not
// skip) when the run started none.
QString PostgresServer();

// A fresh register's place: a SQLite file (not made yet) in a folder of its own, or a fresh
// database on the tests' server, dropped at the end.
class RegisterPlace {
public:
    explicit RegisterPlace(Engine engine);
    ~RegisterPlace();
    QString Where() const { return where_; }
    QString Folder() const;

private:
    std::unique_ptr<tevrani::TTempDir> folder_;
    QString database_;
    QString where_;
};

