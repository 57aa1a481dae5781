// render-listing: the listing of a query on the ERP stand-in's demo data,
// written to a PDF without a display, as a list screen's print button
// would show it.
#include "framework/listagem5.h"

#include "database/demodatabase.h"
#include "database/generator.h"

#include "library/databasealias.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/driver.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/oradb/engineconnection.h"
#include "platform/report/output.h"
#include "platform/report/textitems.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QImageReader>

#include <exception>
#include <iostream>
#include <memory>

namespace {

namespace db = platform::db;
namespace oradb = platform::oradb;
namespace ui = platform::ui;

// The selected names must match the field entries of kEntityColumns, because the grid columns are
// tied to the query by field name.
const char* const kEntities =
    "SELECT E.CODIGO_ENTIDADE, E.NOME, E.CPF_CNPJ, E.CIDADE, E.UF, E.ATIVA\n"
    "  FROM KORVA_VEN.ENTIDADE E\n"
    " ORDER BY E.CODIGO_ENTIDADE";

// The caption is UTF-8 text, as in "Código", and is decoded as such when the column is added;
// field is plain ASCII.
struct Column {
    const char* field;
    const char* caption;
    int width;
};
// The titles and widths a list screen of the default query would give.
constexpr Column kEntityColumns[] = {
    {"CODIGO_ENTIDADE", "Código", 70}, {"NOME", "Nome", 300}, {"CPF_CNPJ", "CPF/CNPJ", 130},
    {"CIDADE", "Cidade", 120},         {"UF", "UF", 30},      {"ATIVA", "Ativa", 40},
};

// Marks errors in the command line or its input files. main() answers them with the help text and
// exit code 2, other failures with code 1.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An in-memory stand-in of the ERP with its demo data, under the
// library's alias, its session on the given company.
class DemoSession {
public:
    // The members are built in declaration order, so the connection exists before it is
    // registered. The schema must precede the data that fills it, and the database must be
    // attached before the Query below can work through the alias.
    explicit DemoSession(int company)
        : connection_(std::make_shared<oradb::EngineConnection>(QStringLiteral(":memory:"), QStringLiteral("KORVA"),
                                                                erp::erpRoutineRegistry()))
        , handle_(db::registerConnection(connection_))
        , database_(kDatabaseAlias)
    {
        erp::createSchema(*connection_);
        erp::loadDemoData(*connection_);
        database_.attach(handle_);
        db::Query session(kDatabaseAlias);
        // The company is set by a call inside the session, so it holds for the later queries on
        // this same connection.
        session.setSqlText(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
        session.paramByName(QStringLiteral("empresa")).setAsInteger(company);
        session.execute();
        company_ = company;
    }
    // Closes the database before unregistering the handle it is attached to.
    ~DemoSession()
    {
        database_.close();
        db::unregisterConnection(handle_);
    }
    // A copy would unregister the same handle a second time.
    DemoSession(const DemoSession&) = delete;
    DemoSession& operator=(const DemoSession&) = delete;

    // Sets the gaugings and accounts to 0, so the count asked for applies to entities alone.
    void addEntities(int count)
    {
        erp::GeneratorOptions options;
        options.entities = count;
        options.gaugings = 0;
        options.accounts = 0;
        erp::generateData(*connection_, options);
    }

    void storeLogo(const QString& path)
    {
        // The reader only tests whether the file is an image. What gets stored is the raw bytes
        // read below, not a decoded picture.
        QImageReader reader(path);
        if (!reader.canRead())
            throw UsageError("the logo " + path.toStdString() + " is not an image: " + reader.errorString().toStdString());
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw UsageError("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
        db::Query write(kDatabaseAlias);
        write.setSqlText(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :logo WHERE CODIGO_EMPRESA = :empresa"));
        // Typed as Blob explicitly, so the binary content is not left to be taken for text.
        write.paramByName(QStringLiteral("logo")).setDataType(db::FieldType::Blob);
        write.paramByName(QStringLiteral("logo")).setValue(file.readAll());
        // Uses the company given to the constructor, so the logo goes to the row of the session's
        // own company.
        write.paramByName(QStringLiteral("empresa")).setAsInteger(company_);
        write.execute();
    }

private:
    std::shared_ptr<oradb::EngineConnection> connection_;
    db::ConnectionHandle handle_;
    db::Database database_;
    int company_ = 0;
};

// The grid a list screen would show: the default query's titles and
// widths, or for any other query one column per field, as wide as its size
// and its title.
void addColumns(ui::Grid& grid, const db::Query& query, bool defaultQuery)
{
    // These widths are fixed, so the default listing does not depend on the field sizes the query
    // reports.
    if (defaultQuery) {
        for (const Column& column : kEntityColumns)
            grid.addColumn(QStringLiteral("col") + QLatin1String(column.field), QLatin1String(column.field),
                           QString::fromUtf8(column.caption), column.width);
        return;
    }
    for (int i = 0; i < query.fieldCount(); ++i) {
        // A field without a size counts as 10 characters, and the title gets two characters of
        // margin.
        const db::Field& field = query.field(i);
        // Wide enough for the title and for the field's size, within reason.
        const int size = std::max(field.size() > 0 ? field.size() : 10, static_cast<int>(field.fieldName().size()) + 2);
        // Seven units per character, held between 40 and 300. A field UF of size 2 gives max(2, 4)
        // = 4, so 28, raised to 40; a field of size 60 gives 420, cut to 300.
        grid.addColumn(QStringLiteral("col") + field.fieldName(), field.fieldName(), field.fieldName(),
                       std::clamp(size * 7, 40, 300));
    }
}

int run(const QCommandLineParser& options)
{
    const QStringList positional = options.positionalArguments();
    if (positional.size() != 1)
        throw UsageError("give one output file");
    // toInt() sets ok on each call, so the one variable serves both numbers as long as it is
    // tested before the next conversion.
    bool ok = true;
    const int company = options.value(QStringLiteral("company")).toInt(&ok);
    if (!ok)
        throw UsageError("--company takes a number");
    const int rows = options.value(QStringLiteral("rows")).toInt(&ok);
    if (!ok || rows < 0)
        throw UsageError("--rows takes a number of at least 0");
    // Checked before the session is built, so a wrong value fails before the database work starts.
    // It also means the final else further down can only be banded.
    const QString view = options.value(QStringLiteral("as"));
    if (view != QLatin1String("plain") && view != QLatin1String("table") && view != QLatin1String("banded"))
        throw UsageError("--as takes plain, table or banded");

    // Declared before the query, grid and listing, so it is destroyed after them and they never
    // outlive the database they use.
    DemoSession session(company);
    if (rows > 0)
        session.addEntities(rows);
    if (options.isSet(QStringLiteral("logo")))
        session.storeLogo(options.value(QStringLiteral("logo")));

    // The sql option has no default value, so isSet() alone tells the two cases apart.
    const bool defaultQuery = !options.isSet(QStringLiteral("sql"));
    db::Query query(kDatabaseAlias);
    query.setSqlText(defaultQuery ? QString::fromUtf8(kEntities) : options.value(QStringLiteral("sql")));
    query.open();
    db::DataSource source(&query);
    ui::Grid grid(QStringLiteral("DBGrid1"), nullptr);
    // Must follow open() because, for a query other than the default, the columns are made from
    // its fields.
    addColumns(grid, query, defaultQuery);
    grid.setDataSource(&source);

    TF_Listagem5 listing;
    // The same grid is passed each time; the wrapper type around it tells CriaRelatorio which kind
    // of grid to print.
    if (view == QLatin1String("plain"))
        listing.CriaRelatorio(PlainGrid{&grid});
    else if (view == QLatin1String("table"))
        listing.CriaRelatorio(GridTableView{&grid});
    else
        listing.CriaRelatorio(GridBandedView{&grid});
    // With the default title this reads "Listagem Entidades".
    listing.QRLabel1->setCaption(QStringLiteral("Listagem ") + options.value(QStringLiteral("title")));
    platform::report::writePdf(listing.QuickRep, positional[0]);
    std::cout << positional[0].toStdString() << ": " << listing.QuickRep.pageCount() << " page(s), "
              << query.recordCount() << " row(s)\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which loads the platform plugin in its constructor. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral(
        "Writes the listing of a query on the ERP stand-in's demo data (in memory) to a PDF."));
    options.addHelpOption();
    options.addPositionalArgument(QStringLiteral("output"), QStringLiteral("the PDF file to write"));
    options.addOption({QStringLiteral("sql"), QStringLiteral("the query to list (default: the entities)"), QStringLiteral("select")});
    options.addOption({QStringLiteral("title"), QStringLiteral("what the title names (default: Entidades)"),
                       QStringLiteral("text"), QStringLiteral("Entidades")});
    options.addOption({QStringLiteral("rows"), QStringLiteral("generated entities added to the demo's"), QStringLiteral("n"),
                       QStringLiteral("0")});
    options.addOption({QStringLiteral("logo"), QStringLiteral("an image stored as the company's logo"), QStringLiteral("file")});
    options.addOption({QStringLiteral("company"), QStringLiteral("the session's company (default 1)"), QStringLiteral("n"),
                       QStringLiteral("1")});
    options.addOption({QStringLiteral("as"), QStringLiteral("the grid printed: plain, table or banded (default plain)"),
                       QStringLiteral("kind"), QStringLiteral("plain")});
    // Handles the help option and unknown options itself by ending the process, so run() only sees
    // options that parsed.
    options.process(app);
    try {
        return run(options);
    } catch (const UsageError& error) {
        // This handler must stay ahead of the std::exception one, its base class; in the other
        // order usage errors would return 1 and print no help.
        std::cerr << "render-listing: " << error.what() << "\n\n" << options.helpText().toStdString();
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "render-listing: " << error.what() << '\n';
        return 1;
    }
}
