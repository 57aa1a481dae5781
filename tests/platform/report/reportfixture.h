#pragma once

// A session under "Data_Base" on an in-memory SQLite database with a table
// of items, and a report that lists them: a page header with a title, a
// column header, one line per item and a footer with "Página n de m".
#include "pdftools.h"
#include "qtprinters.h"

#include "platform/db/database.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/formatsettings.h"
#include "platform/db/query.h"
#include "platform/report/band.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/report/textitems.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace platform::report {

using namespace test_support;

class ReportFixture : public ::testing::Test {
protected:
    // Heights in millimetres: 277 between the margins, less the header, the
    // column header and the footer, leaves room for 48 lines of 5.
    static constexpr double kHeader = 15;
    static constexpr double kColumnHeader = 8;
    static constexpr double kFooter = 10;
    static constexpr double kLine = 5;
    static constexpr int kLinesPerPage = 48;

    ReportFixture()
        : connection(std::make_shared<db::SqliteConnection>(QStringLiteral(":memory:")))
        , handle(db::registerConnection(connection))
        , database(QStringLiteral("Data_Base"))
    {
        connection->execute({QStringLiteral("create table item(id integer, nome varchar(40), valor numeric(12,2),"
                                            " obs varchar(400))"),
                             {}});
        database.attach(handle);
        db::setDisplaySettings(db::FormatSettings{});
        items.setSql({QStringLiteral("select id, nome, valor, obs from item order by id")});
    }
    ~ReportFixture() override
    {
        items.close();
        db::unregisterConnection(handle);
    }

    // Items 1..rows named "ITEM n" worth n * 1.5.
    void fill(int rows)
    {
        if (rows <= 0)
            return;
        connection->execute({QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < %1)"
                                            " insert into item select x, 'ITEM ' || x, x * 1.5, null from c")
                                 .arg(rows),
                             {}});
    }

    // The item list over `items`; the footer shows "Página n de m" or the page number.
    void build(Report& report, SystemDataKind pageItem = SystemDataKind::PageOfPages)
    {
        report.setTitle(QStringLiteral("Itens"));
        Band* header = report.addBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), kHeader);
        header->add<Label>(QStringLiteral("Titulo"), QRectF(0, 2, 100, 8), QStringLiteral("Relação de Itens"));
        Band* columns = report.addBand(BandKind::ColumnHeader, QStringLiteral("Colunas"), kColumnHeader);
        columns->add<Label>(QStringLiteral("TituloId"), QRectF(0, 1, 20, 6), QStringLiteral("Código"));
        columns->add<Label>(QStringLiteral("TituloNome"), QRectF(25, 1, 60, 6), QStringLiteral("Nome"));
        Band* detail = report.addBand(BandKind::Detail, QStringLiteral("Detalhe"), kLine);
        detail->add<DataText>(QStringLiteral("Id"), QRectF(0, 0, 20, kLine), QStringLiteral("ID"));
        detail->add<DataText>(QStringLiteral("Nome"), QRectF(25, 0, 60, kLine), QStringLiteral("NOME"));
        Band* footer = report.addBand(BandKind::PageFooter, QStringLiteral("Rodape"), kFooter);
        footer->add<SystemData>(QStringLiteral("Pagina"), QRectF(100, 2, 80, 6), pageItem);
        report.setDataSet(&items);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes the report and returns the file's path.
    QString writeToPdf(Report& report, const QString& name = QStringLiteral("relatorio.pdf"))
    {
        const QString file = path(name);
        writePdf(report, file);
        return file;
    }

    // Files in the test's folder, to see that nothing was left behind.
    QStringList filesLeft() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    std::shared_ptr<db::SqliteConnection> connection;
    db::ConnectionHandle handle;
    db::Database database;
    db::Query items{QStringLiteral("Data_Base")};
    QTemporaryDir dir;
};

} // namespace platform::report
