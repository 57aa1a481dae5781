// Translated queries kept in a file beside the database for later
// processes: read back as they were kept, never after a change of what the
// translation read (catalog, schema, routines), bounded, and never the
// reason a statement fails.
#include "filetest.h"

#include "platform/oradb/translationstore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace platform::oradb::test {
namespace {

class TranslationStoreTest : public FileTest {
protected:
    void SetUp() override
    {
        first = session();
        run(*first, QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER(4) PRIMARY KEY, NOME VARCHAR2(30), CODIGO VARCHAR2(5))"));
        run(*first, QStringLiteral("INSERT INTO KORVA.T VALUES (1, 'um', '10')"));
        run(*first, QStringLiteral("INSERT INTO KORVA.T VALUES (2, 'dois', '20')"));
    }

    // The rows of a query joined by ";", cells by "|", or the error's code.
    static QString result(EngineConnection& c, const QString& sql, const QVector<QVariant>& values = {})
    {
        try {
            auto cursor = c.open(db::SqlStatement{sql, values});
            QStringList out;
            for (const auto& row : fetchAll(*cursor))
                out << row.join(QLatin1Char('|'));
            return out.join(QLatin1Char(';'));
        } catch (const db::DatabaseError& e) {
            return e.message().left(9);
        }
    }

    // Entries in the file for a text.
    int entriesFor(const QString& sql) const
    {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(TranslationStore::pathFor(path).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        SqliteHandle db(raw);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, "SELECT count(*) FROM translation WHERE source = ?1", -1, &s, nullptr);
        db::SqliteStatementPtr statement(s);
        sqlite3_bind_blob(s, 1, sql.constData(), static_cast<int>(sql.size() * 2), SQLITE_TRANSIENT);
        return s && sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    }

    std::unique_ptr<EngineConnection> first;
};

TEST_F(TranslationStoreTest, ALaterProcessReadsWhatAnEarlierOneTranslated)
{
    const struct {
        const char* sql;
        QVector<QVariant> values;
        const char* rows;
    } cases[] = {
        {"SELECT ID, NOME FROM KORVA.T ORDER BY ID", {}, "1|um;2|dois"},
        {"SELECT T.*, UPPER(NOME) FROM KORVA.T WHERE ID = ?", {2}, "2|dois|20|DOIS"},
        // A text column meets a parameter: a number bound there compares as
        // a number, a text as a text, in the later process too.
        {"SELECT ID FROM KORVA.T WHERE CODIGO = ?", {10}, "1"},
        {"SELECT ID FROM KORVA.T WHERE CODIGO = ?", {QStringLiteral("20")}, "2"},
        {"SELECT NVL(MAX(NOME), 'nada'), COUNT(*) FROM KORVA.T WHERE ID > ?", {5}, "nada|0"},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(result(*first, sql, c.values), QString::fromUtf8(c.rows));
        EXPECT_EQ(entriesFor(sql), 1);

        const auto later = session(OpenMode::Existing);
        // Read back, not parsed again: a kept translation has no parse tree.
        EXPECT_EQ(later->translation(sql)->statement, nullptr);
        EXPECT_EQ(later->translation(sql)->sql, first->translation(sql)->sql);
        EXPECT_EQ(result(*later, sql, c.values), QString::fromUtf8(c.rows));
        auto cursor = later->open(db::SqlStatement{sql, c.values});
        auto earlier = first->open(db::SqlStatement{sql, c.values});
        ASSERT_EQ(cursor->columns().size(), earlier->columns().size());
        for (int i = 0; i < cursor->columns().size(); ++i) {
            EXPECT_EQ(cursor->columns()[i].name, earlier->columns()[i].name);
            EXPECT_EQ(cursor->columns()[i].type, earlier->columns()[i].type);
            EXPECT_EQ(cursor->columns()[i].size, earlier->columns()[i].size);
        }
    }
}

TEST_F(TranslationStoreTest, DefinitionsChangedByAnyProcessLeaveOldEntriesUnread)
{
    run(*first, QStringLiteral("CREATE VIEW KORVA.V AS SELECT ID, NOME FROM KORVA.T"));
    const struct {
        const char* sql;
        const char* before;
        QStringList change;
        bool byAnotherProgram;
        const char* after;
    } cases[] = {
        {"SELECT * FROM KORVA.T WHERE ID = 1", "1|um|10",
         {QStringLiteral("DROP TABLE KORVA.T"),
          QStringLiteral("CREATE TABLE KORVA.T (ID NUMBER(4), NOME VARCHAR2(30), CODIGO VARCHAR2(5), EXTRA NUMBER)"),
          QStringLiteral("INSERT INTO KORVA.T VALUES (1, 'um', '10', 99)")},
         false, "1|um|10|99"},
        {"SELECT * FROM KORVA.V WHERE ID = 1", "1|um",
         {QStringLiteral("DROP VIEW KORVA.V"), QStringLiteral("CREATE VIEW KORVA.V AS SELECT ID, EXTRA FROM KORVA.T")}, true,
         "1|99"},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(result(*first, sql), QString::fromUtf8(c.before));
        for (const QString& ddl : c.change) {
            if (c.byAnotherProgram) {
                const ShellRun other = oradb({path, ddl});
                ASSERT_EQ(other.exitCode, 0) << qPrintable(other.err);
            } else {
                run(*session(OpenMode::Existing), ddl);
            }
        }
        EXPECT_EQ(result(*session(OpenMode::Existing), sql), QString::fromUtf8(c.after));
        EXPECT_EQ(result(*first, sql), QString::fromUtf8(c.after));
    }
}

TEST_F(TranslationStoreTest, ASchemaOrRoutinesOfTheirOwnGetTheirOwnTranslation)
{
    run(*first, QStringLiteral("CREATE TABLE KORVA_VEN.T (CODIGO VARCHAR2(5), NOME VARCHAR2(30))"));
    run(*first, QStringLiteral("INSERT INTO KORVA_VEN.T VALUES ('x', 'xis')"));
    const QString unqualified = QStringLiteral("SELECT * FROM T");
    EXPECT_EQ(result(*first, unqualified), QStringLiteral("1|um|10;2|dois|20"));
    EngineConnection seller(path, QStringLiteral("KORVA_VEN"), std::make_shared<RoutineRegistry>());
    EXPECT_EQ(result(seller, unqualified), QStringLiteral("x|xis"));

    // The same text calling a routine that returns a date in one process
    // and a number in the next.
    const QString call = QStringLiteral("SELECT KORVA.QUANDO() FROM DUAL");
    const auto dates = std::make_shared<RoutineRegistry>();
    dates->addFunction(QStringLiteral("KORVA.QUANDO"), OraType::date(),
                       [](RoutineContext&, const QVariantList&) { return QVariant(QDateTime(QDate(2024, 1, 2), QTime())); });
    const auto numbers = std::make_shared<RoutineRegistry>();
    numbers->addFunction(QStringLiteral("KORVA.QUANDO"), OraType::number(), [](RoutineContext&, const QVariantList&) { return QVariant(5); });
    EngineConnection withDates(path, QStringLiteral("KORVA"), dates);
    EXPECT_EQ(withDates.open(db::SqlStatement{call, {}})->columns().at(0).type, db::FieldType::DateTime);
    EngineConnection withNumbers(path, QStringLiteral("KORVA"), numbers);
    auto cursor = withNumbers.open(db::SqlStatement{call, {}});
    EXPECT_NE(cursor->columns().at(0).type, db::FieldType::DateTime);
    EXPECT_EQ(fetchAll(*cursor).at(0).at(0), QStringLiteral("5"));
}

TEST_F(TranslationStoreTest, TheFileKeepsTheLastEntriesWrittenUpToItsBound)
{
    const QByteArray context("contexto");
    const QString storePath = dir.filePath(QStringLiteral("limite"));
    QStringList texts;
    {
        TranslationStore store(storePath, 3);
        for (int i = 1; i <= 5; ++i) {
            texts << QStringLiteral("SELECT NOME FROM KORVA.T WHERE ID = %1").arg(i);
            store.keep(context, texts.last(), *first->translation(texts.last()));
        }
    }
    TranslationStore store(storePath, 3);
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        const auto found = store.find(context, texts[i]);
        if (i < 2) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->sql, first->translation(texts[i])->sql);
        }
        EXPECT_EQ(store.find(QByteArray("outro contexto"), texts[i]), nullptr);
    }
}

TEST_F(TranslationStoreTest, ADamagedOrLockedFileNeverFailsAStatement)
{
    const QString sql = QStringLiteral("SELECT NOME FROM KORVA.T WHERE ID = 2");
    const QString storePath = TranslationStore::pathFor(path);
    first.reset();

    // Another program holds the file locked: nobody waits for it.
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(storePath.toUtf8().constData(), &raw), SQLITE_OK);
        SqliteHandle locker(raw);
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                    "CREATE TABLE IF NOT EXISTS outra (x)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(result(*session(OpenMode::Existing), sql), QStringLiteral("dois"));
        EXPECT_LT(clock.elapsed(), kDefaultLockTimeout);
    }

    // Not a database at all, or not even a file.
    QFile::remove(storePath + QStringLiteral("-wal"));
    QFile::remove(storePath + QStringLiteral("-shm"));
    QFile damaged(storePath);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(8192, 'x'));
    damaged.close();
    EXPECT_EQ(result(*session(OpenMode::Existing), sql), QStringLiteral("dois"));
    ASSERT_TRUE(QFile::remove(storePath));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(storePath).fileName()));
    EXPECT_EQ(result(*session(OpenMode::Existing), sql), QStringLiteral("dois"));
}

TEST_F(TranslationStoreTest, EntriesOfAnotherBuildOfTheEngineAreNotRead)
{
    const QString sql = QStringLiteral("SELECT NOME FROM KORVA.T WHERE ID = 1");
    // The engine's command-line program is another build: it keeps its own
    // entries, and reading or writing beside this one does neither harm.
    const ShellRun other = oradb({path, sql});
    ASSERT_EQ(other.exitCode, 0) << qPrintable(other.err);
    EXPECT_EQ(entriesFor(sql), 1);
    const auto later = session(OpenMode::Existing);
    EXPECT_NE(later->translation(sql)->statement, nullptr);
    EXPECT_EQ(result(*later, sql), QStringLiteral("um"));
    EXPECT_EQ(entriesFor(sql), 2);
}

}  // namespace
}  // namespace platform::oradb::test
