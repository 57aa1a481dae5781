// Sequence values are unique across every session and process of a file,
// and a value that cannot be written to the file is never handed out.
#include "faultyvfs.h"
#include "filetest.h"

#include <QSet>

namespace platform::oradb::test {
namespace {

class Sequences : public FileTest {
protected:
    void SetUp() override
    {
        first = session();
        first->executeScript(QStringLiteral("CREATE SEQUENCE KORVA.SQ;\n"
                                            "CREATE TABLE KORVA.T (ID NUMBER PRIMARY KEY);\n"));
    }

    static QString draw(EngineConnection& c) { return scalarOf(c, QStringLiteral("SELECT KORVA.SQ.NEXTVAL FROM DUAL")); }

    std::unique_ptr<EngineConnection> first;
};

TEST_F(Sequences, TwoProcessesDrawingAtOnceNeverGetTheSameValue)
{
    constexpr int kDraws = 1000;
    const QString script = dir.filePath(QStringLiteral("draws.sql"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < kDraws; ++i)
            f.write("SELECT KORVA.SQ.NEXTVAL N FROM DUAL;\n");
    }
    QProcess other;
    other.start(QStringLiteral(ORADB_BINARY), {path, QStringLiteral("-f"), script});
    ASSERT_TRUE(other.waitForStarted());
    QStringList values;
    for (int i = 0; i < kDraws; ++i)
        values << draw(*first);
    ASSERT_TRUE(other.waitForFinished(60000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    values << QString::fromUtf8(other.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    values.removeAll(QStringLiteral("N"));
    ASSERT_EQ(values.size(), 2 * kDraws);
    EXPECT_EQ(QSet<QString>(values.begin(), values.end()).size(), 2 * kDraws);
}

TEST_F(Sequences, ASessionOpenBeforeOthersDrewGoesOnFromTheirValues)
{
    auto idle = session();
    auto busy = session();
    EXPECT_EQ(draw(*busy), QStringLiteral("1"));
    EXPECT_EQ(draw(*busy), QStringLiteral("2"));
    EXPECT_EQ(draw(*idle), QStringLiteral("3"));
    // A failed insert still used its value, as in Oracle.
    run(*idle, QStringLiteral("INSERT INTO T VALUES (5)"));
    EXPECT_EQ(draw(*idle), QStringLiteral("4"));
    EXPECT_NE(errorOf(*idle, QStringLiteral("INSERT INTO T VALUES (SQ.NEXTVAL)")), QString());
    EXPECT_EQ(draw(*session()), QStringLiteral("6"));
    // So did a transaction rolled back.
    busy->startTransaction();
    run(*busy, QStringLiteral("INSERT INTO T VALUES (SQ.NEXTVAL)"));
    busy->rollback();
    EXPECT_EQ(draw(*idle), QStringLiteral("8"));
}

TEST_F(Sequences, ASequenceCreatedOrDroppedElsewhereIsSeenAtOnce)
{
    EXPECT_EQ(draw(*first), QStringLiteral("1"));
    auto other = session();
    run(*other, QStringLiteral("CREATE SEQUENCE KORVA.SQ2 START WITH 10"));
    EXPECT_EQ(scalarOf(*first, QStringLiteral("SELECT SQ2.NEXTVAL FROM DUAL")), QStringLiteral("10"));
    run(*other, QStringLiteral("DROP SEQUENCE KORVA.SQ2"));
    EXPECT_EQ(errorOf(*first, QStringLiteral("SELECT SQ2.NEXTVAL FROM DUAL")), QStringLiteral("ORA-02289: sequence does not exist"));
}

TEST_F(Sequences, ADrawThatCannotBeWrittenIsAnError)
{
    EXPECT_EQ(draw(*first), QStringLiteral("1"));
    auto writer = session();
    writer->startTransaction();
    run(*writer, QStringLiteral("INSERT INTO T VALUES (1)"));
    // Another process holds the file's write lock past the wait.
    first->setLockTimeout(100);
    EXPECT_EQ(errorOf(*first, QStringLiteral("SELECT SQ.NEXTVAL FROM DUAL")),
              QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
    writer->commit();
    EXPECT_EQ(draw(*first), QStringLiteral("2"));
    // Nothing handed out above is handed out again.
    EXPECT_EQ(draw(*session()), QStringLiteral("3"));

    // A file that cannot be written.
    first.reset();
    writer.reset();
    FaultyFiles files;
    files.setReadOnly(path);
    auto reader = session(OpenMode::Existing);
    EXPECT_EQ(scalarOf(*reader, QStringLiteral("SELECT COUNT(*) FROM T")), QStringLiteral("1"));
    EXPECT_EQ(errorOf(*reader, QStringLiteral("SELECT SQ.NEXTVAL FROM DUAL")),
              QStringLiteral("ORA-16000: database open for read-only access"));
    EXPECT_EQ(errorOf(*reader, QStringLiteral("SELECT SQ.NEXTVAL FROM DUAL")),
              QStringLiteral("ORA-16000: database open for read-only access"));
}

}  // namespace
}  // namespace platform::oradb::test
