// erpdb: the ERP stand-in's database program.
#include "database/demodatabase.h"
#include "database/generator.h"
#include "routines/erproutines.h"

#include "platform/db/databaseerror.h"
#include "platform/oradb/engineconnection.h"
#include "platform/oradb/shell/shell.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <iostream>

namespace {

namespace oradb = platform::oradb;
namespace db = platform::db;

const char* const kUsage =
    "usage:\n"
    "  erpdb demo [--replace] FILE\n"
    "      creates FILE with the stand-in's schema and demo data; an existing FILE is\n"
    "      refused unless --replace is given\n"
    "  erpdb generate [--replace] FILE [--seed N] [--entities N] [--gaugings N] [--accounts N] [--vehicles N]\n"
    "      adds a large deterministic data set; a FILE that does not exist is first\n"
    "      created as by demo (defaults: seed 1, 1000000 entities, 100000 gaugings, 10000 accounts)\n"
    "  erpdb tables FILE\n"
    "      lists every table with its schema and row count\n"
    "  erpdb sql [-u USER] FILE [SQL ...] | erpdb sql [-u USER] FILE -f SCRIPT\n"
    "      runs SQL as oradb does, with the ERP's routines\n";

int usage()
{
    std::cerr << kUsage;
    return 2;
}

int demo(QStringList args)
{
    const bool replace = args.removeAll(QStringLiteral("--replace")) > 0;
    if (args.size() != 1)
        return usage();
    erp::createDemoDatabase(args[0], replace ? erp::ExistingFile::Replace : erp::ExistingFile::Refuse);
    std::cout << "created " << args[0].toStdString() << '\n';
    return 0;
}

int generate(QStringList args)
{
    const bool replace = args.removeAll(QStringLiteral("--replace")) > 0;
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--")))
        return usage();
    const QString file = args.takeFirst();
    erp::GeneratorOptions options;
    for (int i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return usage();
        bool ok = false;
        const qlonglong n = args[i + 1].toLongLong(&ok);
        if (!ok || n < 0)
            return usage();
        const QString& name = args[i];
        if (name == QLatin1String("--seed"))
            options.seed = static_cast<std::uint64_t>(n);
        else if (name == QLatin1String("--entities"))
            options.entities = static_cast<int>(n);
        else if (name == QLatin1String("--gaugings"))
            options.gaugings = static_cast<int>(n);
        else if (name == QLatin1String("--accounts"))
            options.accounts = static_cast<int>(n);
        else if (name == QLatin1String("--vehicles"))
            options.vehicles = static_cast<int>(n);
        else
            return usage();
    }
    QElapsedTimer timer;
    timer.start();
    if (replace || !QFileInfo::exists(file))
        erp::createDemoDatabase(file, erp::ExistingFile::Replace);
    erp::GeneratorResult r;
    {
        oradb::EngineConnection connection(file, QStringLiteral("KORVA"), erp::erpRoutineRegistry());
        r = erp::generateData(connection, options);
    }
    std::cout << "generated " << r.entities << " entities, " << r.accounts << " accounts, " << r.vehicles << " vehicles, "
              << r.gaugings << " gaugings in " << timer.elapsed() / 1000.0 << " s; " << file.toStdString() << " is "
              << QFileInfo(file).size() / (1024 * 1024) << " MiB\n";
    return 0;
}

int tables(const QStringList& args)
{
    if (args.size() != 1)
        return usage();
    if (!QFileInfo::exists(args[0])) {
        std::cerr << "erpdb: " << args[0].toStdString() << " does not exist\n";
        return 1;
    }
    oradb::EngineConnection connection(args[0], QStringLiteral("KORVA"), erp::erpRoutineRegistry());
    QVector<const oradb::CatalogTable*> list = connection.database().catalog().tables();
    std::sort(list.begin(), list.end(), [](const auto* a, const auto* b) { return a->key() < b->key(); });
    std::cout << "SCHEMA|TABLE|ROWS\n";
    for (const oradb::CatalogTable* t : list) {
        if (t->view)
            continue;
        std::unique_ptr<db::Cursor> cursor =
            connection.open(db::SqlStatement{QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(t->schema, t->name), {}});
        db::RowWriter writer(1);
        std::vector<db::Row> rows;
        cursor->fetch(writer, rows, 1);
        std::cout << t->schema.toStdString() << '|' << t->name.toStdString() << '|'
                  << (rows.empty() ? 0 : rows.front().value(0).toLongLong()) << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("demo"))
            return demo(args);
        if (command == QLatin1String("generate"))
            return generate(args);
        if (command == QLatin1String("tables"))
            return tables(args);
        if (command == QLatin1String("sql"))
            return oradb::runShell(args, std::cin, std::cout, std::cerr, erp::registerErpRoutines);
    } catch (const db::DatabaseError& e) {
        std::cerr << "erpdb: " << e.message().toStdString() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "erpdb: " << e.what() << '\n';
        return 1;
    }
    return usage();
}
