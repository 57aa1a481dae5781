// The session's prepared statements kept for the next run of their text:
// reused with new parameters, never shared while in use, forgotten when the
// catalog changes, bounded, and safe for cursors that outlive the session.
#include "enginetest.h"

#include "platform/oradb/statementcache.h"

#include <sqlite3.h>

namespace platform::oradb::test {
namespace {

// Statements that exist on a SQLite connection, idle or in use.
int statementsOn(sqlite3* db)
{
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        ++count;
    return count;
}

class StatementCacheTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The depth of a recursion that re-enters its own statement while
        // that statement is running.
        routines->addFunction(QStringLiteral("KORVA.PROFUNDIDADE"), OraType::number(), [](RoutineContext& c, const QVariantList& args) {
            const int n = args.value(0).toInt();
            if (n <= 0)
                return QVariant(0);
            auto cursor = c.connection().open(db::SqlStatement{QStringLiteral("SELECT KORVA.PROFUNDIDADE(?) FROM DUAL"), {n - 1}});
            return QVariant(fetchAll(*cursor).at(0).at(0).toInt() + 1);
        });
        // A routine run for every row, with a statement of its own.
        routines->addFunction(QStringLiteral("KORVA.NOME_DE"), OraType::text(30), [](RoutineContext& c, const QVariantList& args) {
            auto cursor = c.connection().open(db::SqlStatement{QStringLiteral("SELECT NOME FROM KORVA.T WHERE ID = ?"), {args.value(0)}});
            const auto r = fetchAll(*cursor);
            return r.empty() ? QVariant() : QVariant(r[0][0]);
        });
        script(QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER(4) PRIMARY KEY, NOME VARCHAR2(30));\n"
                              "INSERT INTO KORVA.T VALUES (1, 'um');\n"
                              "INSERT INTO KORVA.T VALUES (2, 'dois');\n"
                              "INSERT INTO KORVA.T VALUES (3, 'tres');\n"));
    }

    // The rows joined by ";", the rows changed, or the error's code.
    QString outcome(const QString& sql, const QVector<QVariant>& values)
    {
        try {
            auto r = connection->run(db::SqlStatement{sql, values});
            if (!r.cursor)
                return QString::number(r.rows);
            QStringList out;
            for (const auto& row : fetchAll(*r.cursor))
                out << row.join(QLatin1Char('|'));
            return out.join(QLatin1Char(';'));
        } catch (const db::DatabaseError& e) {
            return e.message().left(9);
        }
    }
};

TEST_F(StatementCacheTest, ATextRunAgainGivesTheResultsOfItsNewParameters)
{
    const struct {
        const char* sql;
        QVector<QVariant> first;
        const char* firstResult;
        QVector<QVariant> second;
        const char* secondResult;
    } cases[] = {
        {"SELECT NOME FROM KORVA.T WHERE ID = ?", {1}, "um", {2}, "dois"},
        {"SELECT NOME FROM KORVA.T WHERE ID = ?", {3}, "tres", {QVariant()}, ""},
        {"SELECT NVL(?, 'nulo') FROM DUAL", {QStringLiteral("x")}, "x", {QVariant()}, "nulo"},
        {"SELECT COUNT(*) FROM KORVA.T WHERE NOME = ? OR ID = ?", {QStringLiteral("um"), 3}, "2", {QVariant(), QVariant()}, "0"},
        // A failed step leaves the statement ready for the next run.
        {"SELECT TO_NUMBER(?) FROM DUAL", {QStringLiteral("abc")}, "ORA-01722", {QStringLiteral("12")}, "12"},
        {"UPDATE KORVA.T SET NOME = ? WHERE ID = 2", {QStringLiteral("um texto longo demais para a coluna nome")}, "ORA-12899",
         {QStringLiteral("dois")}, "1"},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(outcome(sql, c.first), QString::fromUtf8(c.firstResult)) << c.sql;
        const std::size_t idle = connection->statements().idleCount();
        EXPECT_EQ(outcome(sql, c.second), QString::fromUtf8(c.secondResult)) << c.sql;
        EXPECT_EQ(connection->statements().idleCount(), idle) << c.sql << ": prepared again";
    }
    // An insert run again with a NULL where the last run had a value.
    exec(QStringLiteral("INSERT INTO KORVA.T VALUES (?, ?)"), {4, QStringLiteral("quatro")});
    exec(QStringLiteral("INSERT INTO KORVA.T VALUES (?, ?)"), {5, QVariant()});
    EXPECT_EQ(lines(QStringLiteral("SELECT ID, NVL(NOME, '-') FROM KORVA.T WHERE ID > 3 ORDER BY ID")),
              (QStringList{QStringLiteral("4|quatro"), QStringLiteral("5|-")}));
}

TEST_F(StatementCacheTest, CursorsOpenOnOneTextReadTheirOwnRows)
{
    const QString sql = QStringLiteral("SELECT ID FROM KORVA.T WHERE ID >= ? ORDER BY ID");
    auto first = connection->open(db::SqlStatement{sql, {1}});
    db::RowWriter writer(1);
    std::vector<db::Row> firstRows;
    ASSERT_EQ(first->fetch(writer, firstRows, 1), 1);
    EXPECT_EQ(lines(sql, {2}), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    auto second = connection->open(db::SqlStatement{sql, {3}});
    EXPECT_EQ(fetchAll(*second), (std::vector<QStringList>{{QStringLiteral("3")}}));
    EXPECT_EQ(fetchAll(*first), (std::vector<QStringList>{{QStringLiteral("2")}, {QStringLiteral("3")}}));
}

TEST_F(StatementCacheTest, ARoutineReentersTheStatementThatCalledIt)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT KORVA.PROFUNDIDADE(?) FROM DUAL"), {4}), QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KORVA.PROFUNDIDADE(?) FROM DUAL"), {2}), QStringLiteral("2"));
    EXPECT_EQ(lines(QStringLiteral("SELECT ID, KORVA.NOME_DE(ID), KORVA.NOME_DE(4 - ID) FROM KORVA.T ORDER BY ID")),
              (QStringList{QStringLiteral("1|um|tres"), QStringLiteral("2|dois|dois"), QStringLiteral("3|tres|um")}));
}

TEST_F(StatementCacheTest, DdlBetweenTwoRunsOfATextIsSeenByTheSecond)
{
    const QString select = QStringLiteral("SELECT * FROM KORVA.T WHERE ID = 1");
    EXPECT_EQ(lines(select), QStringList{QStringLiteral("1|um")});
    EXPECT_GT(connection->statements().idleCount(), 1u);
    script(QStringLiteral("DROP TABLE KORVA.T;\n"
                          "CREATE TABLE KORVA.T (ID NUMBER(4), VALOR NUMBER(6,2), NOME VARCHAR2(30));\n"
                          "INSERT INTO KORVA.T VALUES (1, 2.5, 'outro');\n"));
    EXPECT_EQ(lines(select), QStringList{QStringLiteral("1|2.5|outro")});
    // A temporary table of the session, missing at the first run.
    const QString count = QStringLiteral("SELECT COUNT(*) FROM KORVA.TMP");
    EXPECT_TRUE(errorOf(count).startsWith(QLatin1String("ORA-00942"))) << errorOf(count).toStdString();
    script(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE KORVA.TMP (ID NUMBER) ON COMMIT PRESERVE ROWS;\n"
                          "INSERT INTO KORVA.TMP VALUES (1);\n"));
    EXPECT_EQ(scalar(count), QStringLiteral("1"));
    // Nothing prepared for the old catalog is kept.
    script(QStringLiteral("CREATE TABLE KORVA.U (ID NUMBER)"));
    EXPECT_EQ(scalar(count), QStringLiteral("1"));
    EXPECT_EQ(connection->statements().idleCount(), 1u);
}

TEST_F(StatementCacheTest, StatementsPastTheBoundAreFinalized)
{
    const int texts = static_cast<int>(StatementCache::kDefaultCapacity) + 10;
    for (int i = 0; i < texts; ++i)
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) + %1 FROM KORVA.T").arg(i)), QString::number(3 + i));
    EXPECT_EQ(connection->statements().idleCount(), StatementCache::kDefaultCapacity);
    EXPECT_LE(statementsOn(connection->handle()), static_cast<int>(StatementCache::kDefaultCapacity));
    // The first texts went first, and are prepared afresh.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) + 0 FROM KORVA.T")), QStringLiteral("3"));
}

TEST_F(StatementCacheTest, ACursorOutlivesItsSession)
{
    auto cursor = connection->open(db::SqlStatement{QStringLiteral("SELECT ID FROM KORVA.T ORDER BY ID"), {}});
    db::RowWriter writer(1);
    std::vector<db::Row> rows;
    ASSERT_EQ(cursor->fetch(writer, rows, 1), 1);
    connection.reset();
    EXPECT_EQ(cursor->fetch(writer, rows, 10), 2);
    cursor.reset();
    EXPECT_EQ(rows.size(), 3u);
}

TEST(StatementCache, GivesEachUserItsOwnStatementAndKeepsTheMostRecent)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    {
        const auto cache = StatementCache::create(2);
        const QByteArray a = "SELECT 1", b = "SELECT 2", c = "SELECT 3";
        {
            auto one = cache->checkOut(db, a);
            auto two = cache->checkOut(db, a);
            ASSERT_TRUE(one && two);
            EXPECT_NE(one.get(), two.get());
        }
        EXPECT_EQ(cache->idleCount(), 2u);
        EXPECT_FALSE(cache->checkOut(db, "SELECT FROM"));
        EXPECT_EQ(statementsOn(db), 2);
        cache->checkOut(db, b);
        cache->checkOut(db, c);
        EXPECT_EQ(cache->idleCount(), 2u);
        EXPECT_EQ(statementsOn(db), 2);
        auto held = cache->checkOut(db, c);
        cache->clear();
        EXPECT_EQ(statementsOn(db), 1);
        held.reset();  // comes back after the clear: finalized
        EXPECT_EQ(statementsOn(db), 0);
        {
            auto again = cache->checkOut(db, a);
            EXPECT_EQ(sqlite3_step(again.get()), SQLITE_ROW);
        }
        auto kept = cache->checkOut(db, a);
        EXPECT_EQ(sqlite3_step(kept.get()), SQLITE_ROW);  // reset when given back
        EXPECT_EQ(statementsOn(db), 1);
    }
    EXPECT_EQ(statementsOn(db), 0);
    sqlite3_close(db);
}

}  // namespace
}  // namespace platform::oradb::test
