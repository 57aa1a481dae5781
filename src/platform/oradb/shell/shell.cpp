#include "shell.h"

#include "platform/db/databaseerror.h"
#include "platform/oradb/engineconnection.h"
#include "platform/oradb/lexer.h"

#include <QDateTime>
#include <QFile>

#include <iostream>
#include <string>

namespace platform::oradb {

namespace {

QString cellText(const db::Row& row, int column)
{
    switch (row.kind(column)) {
    case db::CellKind::Null:
        return {};
    case db::CellKind::Integer:
        return QString::number(row.integer(column));
    case db::CellKind::Float:
        return QString::number(row.number(column), 'g', 15);
    case db::CellKind::DateTime:
        return db::daysToDateTime(row.number(column)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case db::CellKind::Blob:
        return QString::fromLatin1(row.blob(column).toHex());
    case db::CellKind::Text:
        return row.text(column);
    }
    return {};
}

void printResult(db::Cursor& cursor, std::ostream& out)
{
    QStringList header;
    for (const auto& c : cursor.columns())
        header << c.name;
    out << header.join(QLatin1Char('|')).toStdString() << '\n';
    db::RowWriter writer(static_cast<int>(cursor.columns().size()));
    std::vector<db::Row> rows;
    for (;;) {
        rows.clear();
        const int n = cursor.fetch(writer, rows, 256);
        for (const auto& row : rows) {
            QStringList cells;
            for (int c = 0; c < row.columnCount(); ++c)
                cells << cellText(row, c);
            out << cells.join(QLatin1Char('|')).toStdString() << '\n';
        }
        if (n < 256)
            break;
    }
}

void runScript(EngineConnection& connection, const QString& script, std::ostream& out)
{
    for (const QString& statement : splitScript(script)) {
        EngineConnection::Result r = connection.run(db::SqlStatement{statement, {}});
        if (r.cursor)
            printResult(*r.cursor, out);
    }
}

}  // namespace

int runShell(const QStringList& arguments, std::istream& in, std::ostream& out, std::ostream& err,
             const std::function<void(RoutineRegistry&)>& registerExtras)
{
    QString user;
    QString file;
    QString scriptFile;
    QStringList statements;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("-u") && i + 1 < arguments.size() && file.isEmpty()) {
            user = arguments[++i];
        } else if (a == QLatin1String("-f") && i + 1 < arguments.size() && !file.isEmpty()) {
            scriptFile = arguments[++i];
        } else if (file.isEmpty()) {
            file = a;
        } else {
            statements << a;
        }
    }
    if (file.isEmpty()) {
        err << "usage: oradb [-u USER] FILE [SQL ...] | oradb [-u USER] FILE -f SCRIPT\n";
        return 2;
    }
    try {
        auto routines = std::make_shared<RoutineRegistry>();
        if (registerExtras)
            registerExtras(*routines);
        EngineConnection connection(file, user, routines, OpenMode::Create);
        if (!scriptFile.isEmpty()) {
            QFile f(scriptFile);
            if (!f.open(QIODevice::ReadOnly)) {
                err << "oradb: cannot read " << scriptFile.toStdString() << '\n';
                return 2;
            }
            runScript(connection, QString::fromUtf8(f.readAll()), out);
        }
        for (const QString& s : statements)
            runScript(connection, s, out);
        if (scriptFile.isEmpty() && statements.isEmpty()) {
            std::string all;
            for (std::string line; std::getline(in, line);)
                all += line + '\n';
            runScript(connection, QString::fromStdString(all), out);
        }
    } catch (const db::DatabaseError& e) {
        err << e.message().toStdString() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}

int runShell(int argc, char** argv, const std::function<void(RoutineRegistry&)>& registerExtras)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return runShell(arguments, std::cin, std::cout, std::cerr, registerExtras);
}

}  // namespace platform::oradb
