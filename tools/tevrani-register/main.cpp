// SPDX-FileCopyrightText: 2026 The Test Tevrani developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tevrani-register: the register of kept tests from the command line.
//
//   tevrani-register [--db FILE|CONNINFO] [--dir DIR] COMMAND
//     list [--person TEXT] | show [--utf8] ID | export [-o FILE]
//     add [--person TEXT] [--note TEXT] ORDER1 ORDER2 | remove ID | import FILE.csv
//
// Exit codes: 0 done; 1 the register could not be opened, read or written, or a report could not
// be built (nothing is written then); 2 wrong arguments.

#include "platform/UserLocale.h"
#include "register/KeptReport.h"
#include "register/RegisterCsv.h"
#include "register/TestRegister.h"
#include "report/FileErrorText.h"
#include "report/NativeFile.h"
#include "report/ReportFile.h"
#include "report/Windows1250.h"
#include "tools/CommandLine.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace tevrani;

namespace {

// A path as Qt takes it: the system's own form (UTF-16 on Windows, bytes elsewhere), unchanged.
QString PathText(const std::filesystem::path& path)
{
#ifdef _WIN32
    // On Windows the native wide string is already UTF-16, so it becomes the QString with no
    // conversion.
    return QString::fromStdWString(path.native());
#else
    // Elsewhere the native bytes go through Qt's file-name decoding, so a QFile made from the
    // result opens the same name the system gave.
    return QFile::decodeName(path.native().c_str());
#endif
}

// Printed after every usage error, and ahead of the help text.
constexpr std::string_view kUsage =
    "usage: tevrani-register [--db FILE|CONNINFO] [--dir DIR] COMMAND\n"
    "  list [--person TEXT]\n"
    "  show [--utf8] ID\n"
    "  export [-o FILE]\n"
    "  add [--person TEXT] [--note TEXT] ORDER1 ORDER2\n"
    "  remove ID\n"
    "  import FILE.csv\n";

constexpr std::string_view kHelp =
    "Keeps tests in the register that the program keeps them in, lists them, shows their reports\n"
    "and exports them for a spreadsheet.\n"
    "\n"
    "  --db FILE       the register's SQLite file (default: registru.sqlite in the user's data\n"
    "                  folder); made, readable by its owner only, when missing (not its folder)\n"
    "  --db CONNINFO   a PostgreSQL database: \"service=NAME\" or a libpq connection string\n"
    "                  (\"host=/run/postgresql dbname=tevrani\"); the password comes from\n"
    "                  ~/.pgpass or the service file, never from the command line\n"
    "  --dir DIR       read psiho.002 .. psiho.006 from DIR (default: the current directory)\n"
    "\n"
    "  list            the kept tests, newest first: id, date and time (UTC), person, orders,\n"
    "                  note, separated by tabs; --person TEXT keeps those whose person holds TEXT\n"
    "  show ID         the test's report, byte for byte as it was kept (as tevrani-report\n"
    "                  writes it); --utf8 converts it to UTF-8 for a terminal\n"
    "  export          the kept tests as CSV (UTF-8, the separator of the user's region); -o FILE\n"
    "                  writes FILE, replacing it only once it is whole\n"
    "  add             keeps the test of two orders (eight digits 0-7 each), as results taken on\n"
    "                  paper; prints its id\n"
    "  remove ID       deletes the test for good\n"
    "  import FILE     keeps a test for every row of a table with the columns person, order1,\n"
    "                  order2 and optionally note (',' or ';', a header row); all rows or none;\n"
    "                  prints each id and person, separated by a tab\n"
    "  --help          show this help\n"
    "\n"
    "Exit status: 0 done, 1 the register could not be opened, read or written, or a report could\n"
    "not be built, 2 wrong arguments.\n";

// Writes the message and the usage to standard error and returns 2, the exit code for wrong
// arguments, so callers can simply return its result.
int UsageError(std::string_view message)
{
    std::cerr << "tevrani-register: " << message << '\n' << kUsage;
    return 2;
}

// Returns 1, the exit code for a register, file or report failure.
int Failure(const QString& message)
{
    std::cerr << "tevrani-register: " << message.toStdString() << '\n';
    return 1;
}

// Returns 0 only when every byte reached standard output; otherwise it prints the reason and
// returns 1, so a cut-off list or report never ends as success.
int Write(std::string_view bytes)
{
    if (const auto problem = WriteStandardOutput(bytes)) {
        std::cerr << "tevrani-register: standard output: " << *problem << '\n';
        return 1;
    }
    return 0;
}

// A line of the list: no control character of a person's name or a note breaks it.
QString ListField(QString text)
{
    // Every C0 control character, including tab, CR and LF, and DEL becomes a space. A tab in a
    // note therefore cannot shift the list's columns, and a newline cannot start a false row:
    // "Ana\tB" is listed as "Ana B".
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    return text;
}

// Only a positive whole number is an id. "-3" parses but fails id <= 0. "+5" would parse to 5 but
// is refused by the '+' test. "", "abc" and "0" give no id either.
std::optional<qint64> ParseId(std::string_view text)
{
    bool ok = false;
    const qint64 id = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLongLong(&ok);
    // The empty test also keeps text.front() from being read on an empty view.
    if (!ok || id <= 0 || text.empty() || text.front() == '+')
        return std::nullopt;
    return id;
}

// The command line after parsing. Each optional records whether its option was given, so main can
// refuse an option that does not go with the command. db keeps both forms: the text to recognise a
// connection string, the path to open a file.
struct TArguments {
    std::optional<TArgument> db;
    std::filesystem::path directory;
    std::string command;
    std::optional<std::string> person;
    std::optional<std::string> note;
    std::optional<TArgument> output;
    bool utf8 = false;
    // In the order given: the words after the command, plus negative numbers.
    std::vector<TArgument> operands;
};

// The files' check and fingerprint, as tevrani-report checks them: every unreadable file named.
std::optional<QString> CheckedFingerprint(const std::filesystem::path& directory, int* exitCode)
{
    // The folder is checked first; when it fails, its problem is printed once and the files are
    // not checked.
    if (const std::optional<std::string> problem = InterpretationFolderProblem(directory)) {
        std::cerr << "tevrani-register: " << *problem << '\n';
        *exitCode = 1;
        return std::nullopt;
    }
    // All unreadable files are gathered and each is printed before giving up. *exitCode is 1, and
    // the caller returns it.
    const std::vector<std::string> problems = UnreadableInterpretationFiles(directory);
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            std::cerr << "tevrani-register: " << problem << '\n';
        *exitCode = 1;
        return std::nullopt;
    }
    // Reached only when the folder and every file passed.
    return InterpretationFingerprint(directory);
}

} // namespace

int main(int argc, char* argv[])
{
    // Set up before anything is written to standard error.
    UseConsoleForStandardError();
    TArguments arguments;
    const std::vector<TArgument> given = CommandLineArguments(argc, argv);
    bool optionsEnded = false;
    // The first word that is not an option is the command; later words are operands. An empty
    // argument and a lone "-" count as words, not options.
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string_view arg = given[i].text;
        if (optionsEnded || arg.empty() || arg == "-" || arg.front() != '-') {
            // After "--" the command is already set (see below), so every word becomes an operand,
            // even "list".
            if (arguments.command.empty() && !optionsEnded)
                arguments.command = arg;
            else
                arguments.operands.push_back(given[i]);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            // "--" before the command is refused: every word after it is an operand, so the
            // command could no longer be named.
            if (arguments.command.empty())
                return UsageError("a command is needed before --");
        } else if (arg == "--help" || arg == "-h") {
            // Help ends parsing at once, whatever else was given; the exit status is that of the
            // write.
            return Write(std::string(kUsage) + '\n' + std::string(kHelp));
        } else if (arg == "--db" || arg == "--dir" || arg == "-o" || arg == "--person" || arg == "--note") {
            // The value is the next argument, whatever it begins with, so "--note -x" keeps "-x"
            // as the note.
            if (i + 1 >= given.size())
                return UsageError(std::string(arg) + " needs a value");
            const TArgument& value = given[++i];
            // An empty value is refused only where it names a register, a folder or a file; an
            // empty person or note is allowed.
            if (value.text.empty() && (arg == "--db" || arg == "--dir" || arg == "-o"))
                return UsageError(std::string(arg) + " needs a name that is not empty");
            if (arg == "--db")
                arguments.db = value;
            else if (arg == "--dir")
                arguments.directory = value.path;
            else if (arg == "-o")
                arguments.output = value;
            else if (arg == "--person")
                arguments.person = value.text;
            else
                arguments.note = value.text;
        } else if (arg == "--utf8") {
            arguments.utf8 = true;
        } else if (arg.size() > 1 && arg[1] >= '0' && arg[1] <= '9') {
            arguments.operands.push_back(given[i]);  // a negative id: refused below as no id
        } else {
            return UsageError("unknown option " + std::string(arg));
        }
    }

    const std::string& command = arguments.command;
    const std::size_t operandCount = arguments.operands.size();
    // The checks run in order: a command, a known one, options that go with it, the operand count,
    // then the operands' content. The first failure returns 2.
    if (command.empty())
        return UsageError("a command is needed");
    if (command != "list" && command != "show" && command != "export" && command != "add"
        && command != "remove" && command != "import")
        return UsageError("unknown command " + command);
    if (arguments.person && command != "list" && command != "add")
        return UsageError("--person goes with list or add");
    if (arguments.note && command != "add")
        return UsageError("--note goes with add");
    if (arguments.output && command != "export")
        return UsageError("-o goes with export");
    if (arguments.utf8 && command != "show")
        return UsageError("--utf8 goes with show");
    // add takes two orders; show, remove and import take one operand; list and export take none.
    // For example, "show" alone gives "show needs one operand".
    const std::size_t wanted = command == "add" ? 2 : (command == "show" || command == "remove" || command == "import") ? 1 : 0;
    if (operandCount != wanted)
        return UsageError(command + (wanted == 0 ? " takes no operands"
                                     : wanted == 1 ? " needs one operand" : " needs two orders"));
    std::optional<qint64> id;
    if (command == "show" || command == "remove") {
        id = ParseId(arguments.operands[0].text);
        if (!id)
            return UsageError("'" + arguments.operands[0].text + "' is no test id");
    }
    std::optional<TPreferenceOrder> selection1, selection2;
    if (command == "add") {
        for (std::size_t i = 0; i < 2; ++i) {
            // ParseOrder fills order and returns a problem text when the digits are not a valid
            // order.
            TPreferenceOrder order{};
            if (const std::optional<std::string> problem = ParseOrder(arguments.operands[i].text, order))
                return UsageError(*problem);
            (i == 0 ? selection1 : selection2) = order;
        }
    }

    // Qt's SQL drivers are plugins, found through the application; Qt gets an argument list of
    // its own, so nothing the user typed is read as a Qt option.
    char program[] = "tevrani-register";
    // A program name and the terminating null; qtCount says one argument.
    char* qtArguments[] = {program, nullptr};
    int qtCount = 1;
    // The application object lives until main returns, across every register call below.
    const QCoreApplication application(qtCount, qtArguments);
    // The window's name, which names the user's data folder: the default register is the window's.
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationName));

    // What add and import keep is built before the register is opened: a report that cannot be
    // built leaves the register untouched.
    std::vector<TNewTest> tests;
    // The folder check and the fingerprint are done once for add and for every imported row.
    if (command == "add" || command == "import") {
        int exitCode = 0;
        const auto fingerprint = CheckedFingerprint(arguments.directory, &exitCode);
        if (!fingerprint)
            return exitCode;
        // The user's locale decides the decimal separator, as it does for the other tools' reading
        // of frequency fields.
        const char decimal = UserDecimalSeparator();
        if (command == "add") {
            QString error;
            // An absent --person or --note goes in as an empty string.
            auto test = AssembleTestToKeep(*selection1, *selection2, arguments.directory, decimal,
                                           *fingerprint, QString::fromStdString(arguments.person.value_or("")),
                                           QString::fromStdString(arguments.note.value_or("")), &error);
            if (!test)
                return Failure(error);
            tests.push_back(std::move(*test));
        } else {
            const TArgument& table = arguments.operands[0];
            // PathText keeps the table's name as the system gave it.
            QFile file(PathText(table.path));
            if (!file.open(QIODevice::ReadOnly))
                return Failure(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
            QString error;
            // The whole table is read at once, and a table that does not parse ends the command
            // before any test is assembled.
            const auto rows = ParseImportTable(file.readAll(), &error);
            if (!rows)
                return Failure(QStringLiteral("%1: %2").arg(file.fileName(), error));
            tests.reserve(rows->size());
            // The first row that cannot be assembled ends the import with that row's line, before
            // the register is opened, so no row is kept.
            for (const TImportRow& row : *rows) {
                auto test = AssembleTestToKeep(*ParseOrderText(row.order1), *ParseOrderText(row.order2),
                                               arguments.directory, decimal, *fingerprint, row.person,
                                               row.note, &error);
                if (!test)
                    return Failure(QStringLiteral("%1: linia %2: %3").arg(file.fileName()).arg(row.line).arg(error));
                tests.push_back(std::move(*test));
            }
        }
    }

    // Only a register named by --db, or the default one when something is kept, is made when
    // missing; reading a default register that does not exist yet makes nothing.
    QString where;
    // A register named by --db is made as a file when it is missing, but its folder is not.
    TTestRegister::TCreate create = TTestRegister::TCreate::File;
    if (arguments.db) {
        where = PathText(arguments.db->path);
        // When the --db text is a server connection, the text itself is the address; otherwise it
        // is the file path in the system's own form.
        if (TTestRegister::IsServer(QString::fromStdString(arguments.db->text)))
            where = QString::fromStdString(arguments.db->text);
    } else {
        where = TTestRegister::DefaultPath();
        // The default register and its folder are made only by add and import; any other command
        // fails when the register is missing.
        create = (command == "add" || command == "import") ? TTestRegister::TCreate::FileAndFolder
                                                          : TTestRegister::TCreate::Nothing;
    }
    // The default register before anything was kept lists as empty, and stays unmade.
    const bool noRegisterYet = !arguments.db && (command == "list" || command == "export")
                               && !QFile::exists(where);
    QString error;
    // With noRegisterYet, reg stays null and nothing is opened. Only list and export reach that
    // case, and they then read the empty list, not reg.
    const auto reg = noRegisterYet ? nullptr : TTestRegister::Open(where, create, &error);
    if (!reg && !noRegisterYet)
        return Failure(error);

    if (command == "list" || command == "export") {
        const auto list = noRegisterYet ? std::vector<TKeptTest>()
                                        : reg->List(QString::fromStdString(arguments.person.value_or("")));
        // An empty list is still a list; only a failed read takes ErrorText.
        if (!list)
            return Failure(reg->ErrorText());
        if (command == "export") {
            // The CSV separator follows from the user's decimal separator.
            const QByteArray csv = TestsCsv(*list, CsvSeparator(UserDecimalSeparator()));
            // "-o -" means standard output, as does no -o.
            if (arguments.output && arguments.output->text != "-") {
                // A file is saved atomically; a device or a pipe named here is written to.
                const TSaveResult saved = WriteOutputFile(arguments.output->path, csv.toStdString());
                // On failure nothing replaces the file, and the reason is printed.
                if (!saved.Ok()) {
                    std::cerr << "tevrani-register: " << saved.error << '\n';
                    return 1;
                }
                return 0;
            }
            // The CSV bytes go out as they are, with no conversion.
            return Write(std::string_view(csv.constData(), static_cast<std::size_t>(csv.size())));
        }
        QString text;
        for (const TKeptTest& test : *list) {
            // One row per test: id, moment, person, order1, order2 and note, joined by tabs. Only
            // person and note are free text, so only they pass through ListField.
            text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                        .arg(test.id)
                        .arg(test.moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")),
                             ListField(test.person), test.order1, test.order2, ListField(test.note));
        }
        // toStdString writes the QString as UTF-8.
        return Write(text.toStdString());
    }
    if (command == "show") {
        // An id with no test, and a failed read, both end here with the register's error text.
        const auto test = reg->Get(*id);
        if (!test)
            return Failure(reg->ErrorText());
        // The kept report bytes; --utf8 decodes them from Windows-1250, otherwise they go out
        // untouched.
        std::string bytes = test->report.toStdString();
        if (arguments.utf8)
            bytes = Windows1250ToUtf8(bytes);
        return Write(bytes);
    }
    if (command == "remove")
        return reg->Remove(*id) ? 0 : Failure(reg->ErrorText());

    // Only add and import reach this point. ids is read by index beside tests, so ids[i] is the id
    // of tests[i].
    const auto ids = reg->AddAll(tests);
    if (!ids)
        return Failure(reg->ErrorText());
    if (command == "add")
        return Write(std::to_string(ids->front()) + '\n');
    // Each row's id beside its person, so that a study can link its participants to their tests.
    QString text;
    // One line per imported row: the row's id, a tab, then its person as listed.
    for (std::size_t i = 0; i < ids->size(); ++i)
        text += QStringLiteral("%1\t%2\n").arg((*ids)[i]).arg(ListField(tests[i].person));
    return Write(text.toStdString());
}
