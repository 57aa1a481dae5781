// An open cursor reads the rows as of its opening, and holds nobody up:
// neither another process's writes nor its own session's.
#include "filetest.h"

#include <QRegularExpression>

namespace platform::oradb::test {
namespace {

class ReadConsistency : public FileTest {
protected:
    static void fill(EngineConnection& c, int rows)
    {
        run(c, QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER PRIMARY KEY, NOME VARCHAR2(10))"));
        // Read in the index's order, row by row, as a grid's query over an indexed column is.
        run(c, QStringLiteral("CREATE INDEX KORVA.IX_T_NOME ON KORVA.T (NOME)"));
        c.startTransaction();
        for (int i = 1; i <= rows; ++i)
            c.execute(db::SqlStatement{QStringLiteral("INSERT INTO T VALUES (?, ?)"),
                                       {i, QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0'))}});
        c.commit();
    }

    // Fetches `count` rows (all when negative) of an open cursor: "ID|NOME".
    static QStringList fetch(db::Cursor& cursor, int count = -1)
    {
        db::RowWriter writer(static_cast<int>(cursor.columns().size()));
        std::vector<db::Row> rows;
        if (count >= 0)
            cursor.fetch(writer, rows, count);
        else
            while (cursor.fetch(writer, rows, 50) == 50) {
            }
        QStringList out;
        for (const auto& row : rows)
            out << show(row.value(0)) + QLatin1Char('|') + show(row.value(1));
        return out;
    }
};

TEST_F(ReadConsistency, ARowEditedPastTheFetchedOnesComesOnceAndAsItWas)
{
    enum class Mode { Memory, File, FileInTransaction };
    for (const Mode mode : {Mode::Memory, Mode::File, Mode::FileInTransaction}) {
        SCOPED_TRACE(static_cast<int>(mode));
        path = mode == Mode::Memory ? QStringLiteral(":memory:") : dir.filePath(QStringLiteral("m%1.db").arg(static_cast<int>(mode)));
        auto c = session();
        fill(*c, 101);
        if (mode == Mode::FileInTransaction)
            c->startTransaction();
        auto cursor = c->open(db::SqlStatement{QStringLiteral("SELECT ID, NOME FROM T ORDER BY NOME"), {}});
        QStringList rows = fetch(*cursor, 20);
        // A write-through save of the fifth row sorts it last.
        EXPECT_EQ(run(*c, QStringLiteral("UPDATE T SET NOME = 'zzz' WHERE ID = 5")), 1);
        EXPECT_EQ(run(*c, QStringLiteral("DELETE FROM T WHERE ID = 50")), 1);
        if (mode == Mode::FileInTransaction)
            c->commit();
        rows << fetch(*cursor);
        ASSERT_EQ(rows.size(), 101);
        EXPECT_EQ(rows[4], QStringLiteral("5|n005"));
        EXPECT_EQ(rows[49], QStringLiteral("50|n050"));
        EXPECT_EQ(rows.filter(QRegularExpression(QStringLiteral("^5\\|"))).size(), 1);
        EXPECT_EQ(scalarOf(*c, QStringLiteral("SELECT MAX(NOME) FROM T")), QStringLiteral("zzz"));
    }
}

TEST_F(ReadConsistency, AnOpenCursorHoldsUpNoWriter)
{
    auto c = session();
    fill(*c, 100);
    auto cursor = c->open(db::SqlStatement{QStringLiteral("SELECT ID, NOME FROM T ORDER BY ID"), {}});
    QStringList rows = fetch(*cursor, 20);
    // Another process saves while the rest is still to be read...
    const ShellRun other = oradb({path, QStringLiteral("INSERT INTO KORVA.T VALUES (1000, 'outro')")});
    EXPECT_EQ(other.exitCode, 0) << other.err.toStdString();
    EXPECT_TRUE(other.err.isEmpty()) << other.err.toStdString();
    // ... and so does this session, after that process.
    EXPECT_EQ(run(*c, QStringLiteral("UPDATE T SET NOME = 'um' WHERE ID = 1")), 1);
    c->startTransaction();
    EXPECT_EQ(run(*c, QStringLiteral("UPDATE T SET NOME = 'dois' WHERE ID = 2")), 1);
    c->commit();
    rows << fetch(*cursor);
    EXPECT_EQ(rows.size(), 100);
    EXPECT_EQ(scalarOf(*c, QStringLiteral("SELECT COUNT(*) FROM T")), QStringLiteral("101"));
}

}  // namespace
}  // namespace platform::oradb::test
