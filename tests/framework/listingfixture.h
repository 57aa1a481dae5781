/*
 * Sets up the database, query and grid in the constructor, then lets a test add rows with fill and
 * columns with column, bind the two with open, and print with writeListing. Rows go in before
 * open, so that the query reads them when it runs. The query, data source and grid are shared by
 * the whole test, so columns and an open query carry over between passes of a loop.
 */
#pragma once

// The library's session on a fresh in-memory stand-in of the ERP, company 1
// current, a table of items to list and a grid over it, as a list screen
// has: what the listing and the preview are tested on.
#include "pdftools.h"
#include "qtprinters.h"

#include "framework/listagem5.h"

#include "database/demodatabase.h"
#include "library/databasealias.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/driver.h"
#include "platform/db/formatsettings.h"
#include "platform/db/query.h"
#include "platform/oradb/engineconnection.h"
#include "platform/report/output.h"
#include "platform/report/textitems.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"

#include <QBuffer>
#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace framework_test {

using namespace test_support;
namespace db = platform::db;
namespace ui = platform::ui;

// Points on the PDF page for pixels of the layout and millimetres of paper.
inline double pt(double pixels)
{
    // Layout pixels are 96 to the inch and PDF points 72, so 400 pixels become 300 points.
    return pixels * 72.0 / 96.0;
}
// A margin of 10 mm, about 28.35 points.
inline constexpr double kMarginPt = 10 * 72 / 25.4;

class ListingFixture : public ::testing::Test {
protected:
    ListingFixture()
        : connection(std::make_shared<platform::oradb::EngineConnection>(QStringLiteral(":memory:"), QStringLiteral("KORVA"),
                                                                         erp::erpRoutineRegistry()))
        , handle(db::registerConnection(connection))
        , database(kDatabaseAlias)
    {
        // Must run before the script, which inserts into EMPRESA without creating it.
        erp::createSchema(*connection);
        connection->executeScript(QStringLiteral(
            "CREATE TABLE KORVA.ITEM_LISTAGEM (CODIGO NUMBER(10), NOME VARCHAR2(60), VALOR NUMBER(12,2), DATA DATE);\n"
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'TRANSPORTES TESTE LTDA');\n"));
        // The queries find their connection by alias, so the handle is attached before the first
        // of them executes.
        database.attach(handle);
        db::Query company(kDatabaseAlias);
        company.setSqlText(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"));
        company.execute();
        // Gives the comma decimals and day-first dates, such as 1,5 and 02/03/2024, that the tests
        // search for in the PDF.
        db::setDisplaySettings(db::FormatSettings{});
        items.setSql({QStringLiteral("SELECT CODIGO, NOME, VALOR, DATA FROM KORVA.ITEM_LISTAGEM ORDER BY CODIGO")});
        grid = new ui::Grid(QStringLiteral("DBGrid1"), &window);
        window.resize(600, 400);
    }
    ~ListingFixture() override
    {
        // Goes from user to provider: the query closes before its database, and the connection is
        // unregistered last.
        items.close();
        database.close();
        db::unregisterConnection(handle);
    }

    // Items 1..rows: "NOME n", worth n * 1.5, dated n days after 1 March 2024.
    void fill(int rows)
    {
        db::Query insert(kDatabaseAlias);
        insert.setSqlText(QStringLiteral("INSERT INTO KORVA.ITEM_LISTAGEM VALUES (:codigo, :nome, :valor, :data)"));
        for (int n = 1; n <= rows; ++n) {
            insert.paramByName(QStringLiteral("codigo")).setAsInteger(n);
            insert.paramByName(QStringLiteral("nome")).setAsString(QStringLiteral("NOME%1").arg(n));
            insert.paramByName(QStringLiteral("valor")).setAsFloat(n * 1.5);
            insert.paramByName(QStringLiteral("data")).setAsDateTime(QDate(2024, 3, 1).addDays(n).startOfDay());
            insert.execute();
        }
    }

    ui::GridColumn* column(const char* field, const char* caption, int width)
    {
        // Returns the new column so that a test can go on to change it, for example to hide it.
        return grid->addColumn(QStringLiteral("col") + QLatin1String(field), QLatin1String(field),
                               QString::fromUtf8(caption), width);
    }

    // Binds the grid to the items, open, as a list screen shows them.
    void open()
    {
        grid->setDataSource(&source);
        items.open();
    }

    QString writeListing(TF_Listagem5& listing, const QString& name = QStringLiteral("listagem.pdf"))
    {
        // With the default name a second call in the same test writes to the same path, so a loop
        // must read each PDF before it prints the next. The folder is removed with the fixture.
        const QString file = dir.filePath(name);
        platform::report::writePdf(listing.QuickRep, file);
        return file;
    }

    static QByteArray bmp(const QImage& image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The image writes through the buffer into bytes, which needs a device open for writing.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }

    void storeLogo(const QByteArray& bytes)
    {
        db::Query write(kDatabaseAlias);
        write.setSqlText(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :logo WHERE CODIGO_EMPRESA = 1"));
        // The type is declared before the value so that the bytes are bound as a blob. The update
        // reaches the company row inserted by the constructor.
        write.paramByName(QStringLiteral("logo")).setDataType(db::FieldType::Blob);
        write.paramByName(QStringLiteral("logo")).setValue(bytes);
        write.execute();
    }

    // Members are built in this order and destroyed in reverse: the handle is made from the
    // connection, and the source points at items, so neither pair may be swapped.
    std::shared_ptr<platform::oradb::EngineConnection> connection;
    db::ConnectionHandle handle;
    db::Database database;
    db::Query items{kDatabaseAlias};
    db::DataSource source{&items};
    QWidget window;
    ui::Grid* grid;
    QTemporaryDir dir;
};

} // namespace framework_test
