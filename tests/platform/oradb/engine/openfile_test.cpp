// Opening a database file: a path that is not there is an error, never a
// new empty file; a damaged file is refused with a clear message.
#include "filetest.h"

#include "platform/db/database.h"
#include "platform/oradb/enginedriver.h"

#include <QFile>

#include <sqlite3.h>

namespace platform::oradb::test {
namespace {

class OpenFile : public FileTest {
protected:
    // The error opening the file gives, empty when it opens.
    QString openError(OpenMode mode = OpenMode::Existing) const
    {
        try {
            session(mode);
        } catch (const db::DatabaseError& e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(OpenFile, AMissingFileIsAnErrorUnlessCreatingIsAskedFor)
{
    const QString error = openError();
    EXPECT_TRUE(error.startsWith(QLatin1String("ORA-12154: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("cannot open")) && error.contains(path)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // The same through the dataset layer's driver.
    registerEngineDriver({}, QStringLiteral("ORAENGINE_OPEN_TEST"));
    db::Database database(QStringLiteral("Open_Test"));
    database.setDriverName(QStringLiteral("ORAENGINE_OPEN_TEST"));
    database.setParams({QStringLiteral("DATABASE NAME=") + path});
    EXPECT_THROW(database.open(), db::DatabaseError);
    EXPECT_FALSE(QFile::exists(path));
    database.setParams({QStringLiteral("DATABASE NAME=") + path, QStringLiteral("CREATE DATABASE=TRUE")});
    database.open();
    EXPECT_TRUE(QFile::exists(path));
    database.close();
    db::unregisterDriver(QStringLiteral("ORAENGINE_OPEN_TEST"));
    EXPECT_EQ(openError(), QString());
}

// Where the pages of an object start in a file, and how big a page is.
struct FileLayout {
    int pageSize = 0;
    int tableRoot = 0;
    int indexRoot = 0;
    qint64 size = 0;
};

FileLayout layoutOf(const QString& path)
{
    FileLayout layout;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const auto intOf = [db](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        const int value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
        sqlite3_finalize(s);
        return value;
    };
    layout.pageSize = intOf("PRAGMA page_size");
    layout.tableRoot = intOf("SELECT rootpage FROM sqlite_schema WHERE name = 'KORVA.T'");
    layout.indexRoot = intOf("SELECT rootpage FROM sqlite_schema WHERE name = 'KORVA.IX_T'");
    sqlite3_close(db);
    layout.size = QFileInfo(path).size();
    return layout;
}

TEST_F(OpenFile, ADamagedFileIsRefusedWithAClearMessage)
{
    const struct {
        const char* damage;
        // Where to write garbage, given the file's layout; a negative offset truncates there.
        qint64 (*where)(const FileLayout&);
    } cases[] = {
        {"not a database at all", [](const FileLayout&) -> qint64 { return 0; }},
        {"a table page", [](const FileLayout& l) -> qint64 { return qint64(l.tableRoot - 1) * l.pageSize + 8; }},
        {"an index page", [](const FileLayout& l) -> qint64 { return qint64(l.indexRoot - 1) * l.pageSize + 8; }},
        {"cut short", [](const FileLayout& l) -> qint64 { return -(l.size - 3 * l.pageSize); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        path = dir.filePath(QStringLiteral("damaged%1.db").arg(++n));
        {
            auto s = session(OpenMode::Create);
            s->executeScript(QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER, NOME VARCHAR2(40));\n"
                                            "CREATE INDEX KORVA.IX_T ON KORVA.T (NOME);\n"));
            s->startTransaction();
            for (int i = 0; i < 2000; ++i)
                s->execute(db::SqlStatement{QStringLiteral("INSERT INTO T VALUES (?, ?)"), {i, QStringLiteral("nome %1").arg(i * 7919 % 2003)}});
            s->commit();
        }
        ASSERT_EQ(openError(), QString());
        const FileLayout layout = layoutOf(path);
        ASSERT_GT(layout.tableRoot, 1);
        ASSERT_GT(layout.indexRoot, 1);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 at = c.where(layout);
        if (at < 0) {
            f.resize(-at);
        } else {
            f.seek(at);
            f.write(QByteArray(200, '\x5a'));
        }
        f.close();
        const QString error = openError();
        EXPECT_TRUE(error.startsWith(QLatin1String("ORA-01122: database file ")) && error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String("failed verification check"))) << error.toStdString();
    }
}

}  // namespace
}  // namespace platform::oradb::test
