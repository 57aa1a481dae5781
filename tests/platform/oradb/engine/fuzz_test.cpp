// Random and mutated statements through parse, translation and execution:
// every one either runs or fails with an ORA- error; nothing crashes or hangs.
#include "enginetest.h"

#include "platform/oradb/lexer.h"

#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <random>

namespace platform::oradb::test {
namespace {

// Starting points for the mutations. They use the tables, sequence and routines that SetUp
// creates, so that a lightly changed statement can still get past name lookup and into execution.
const char* const seeds[] = {
    "SELECT T.ID, B.NOME FROM BANCO B, TARIFA T WHERE B.CODIGO(+) = T.BANCO AND T.ID = ? ORDER BY T.ID",
    "select nvl(korva.pkg_korva.get_empresa, 0) e, decode(t.id, 1, 'a', null, 'b', 'c') d from tarifa t",
    "SELECT '('||to_char(id,'09')||') '||nome x FROM banco WHERE nome LIKE 'B%' ESCAPE '\\' ORDER BY 1 DESC",
    "select * from (select id \"Código\", sysdate - 1 d from tarifa) where \"Código\" in (1, 2) minus select 3, sysdate from dual",
    "SELECT COUNT(*), MAX(DATA) - MIN(DATA) FROM TARIFA GROUP BY BANCO HAVING COUNT(*) > 1",
    "INSERT INTO TARIFA (ID, BANCO, DATA) VALUES (SQ_T.NEXTVAL, ?, TO_DATE('01/02/2024','DD/MM/YYYY') + 0.5)",
    "UPDATE TARIFA T SET BANCO = NVL(?, BANCO), DATA = SYSDATE WHERE EXISTS (SELECT 1 FROM BANCO B WHERE B.CODIGO = T.BANCO)",
    "delete tarifa where rowid = ? or id between 5 and 7",
    "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(?); NULL; END;",
    "SELECT CASE WHEN ID > 1 THEN 'x' ELSE NULL END, TRIM(LEADING '0' FROM '007'), SUBSTR(NOME, -2) FROM BANCO",
    "CREATE TABLE KORVA.NOVA (A NUMBER(3,1) PRIMARY KEY, B VARCHAR2(2) CHECK (B IN ('x','y')))",
    "SELECT 1 FROM DUAL UNION ALL SELECT ID FROM TARIFA ORDER BY 1",
};

// Used in two ways: strung together as whole statements, and dropped one at a time into a seed.
// Quotes, brackets and keywords are listed singly so that unbalanced combinations come up often.
const char* const words[] = {
    "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "NULL", "(", ")", ",", ".", "(+)", "=", "<>", "||", "+", "-", "*",
    "/", "'x'", "''", "1", "2.5", "?", "ID", "T", "B", "DUAL", "TARIFA", "BANCO", "DECODE", "NVL", "IN", "LIKE", "BETWEEN",
    "EXISTS", "CASE", "WHEN", "THEN", "END", "BEGIN", ";", "ORDER", "BY", "GROUP", "UNION", "MINUS", "ALL", "SYSDATE",
    "ROWID", "SQ_T.NEXTVAL", "\"Q\"", "COUNT(*)", "INSERT", "INTO", "VALUES", "UPDATE", "SET", "DELETE", "IS", "DISTINCT",
};

// Gives the fuzz tests a small schema with a row in each table, and check(), which judges one
// statement by how it ends rather than by its result.
class FuzzTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The seeds and the generated BEGIN blocks call these routines, so they must be registered
        // for such calls to resolve. The bodies do next to nothing, as only the way to them is
        // under test.
        routines->addProcedure(QStringLiteral("KORVA.PKG_KORVA.SET_EMPRESA"), [](RoutineContext&, const QVariantList&) {});
        routines->addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_EMPRESA"), OraType::number(),
                              [](RoutineContext&, const QVariantList&) { return QVariant(1); });
        script(QStringLiteral("CREATE TABLE TARIFA (ID NUMBER(6), BANCO NUMBER(4), DATA DATE);\n"
                              "CREATE TABLE BANCO (CODIGO NUMBER(4), NOME VARCHAR2(20));\n"
                              "CREATE SEQUENCE SQ_T;\n"
                              "INSERT INTO TARIFA VALUES (1, 10, SYSDATE);\n"
                              "INSERT INTO BANCO VALUES (10, 'Banco');\n"));
    }

    // A statement as a failure shows it: the long ones cut short.
    static std::string shown(const QString& sql)
    {
        // A chain of 60000 characters, for example, is shown as its first 400 followed by "...
        // (60000 characters)".
        return (sql.size() > 400 ? sql.left(400) + QStringLiteral("... (%1 characters)").arg(sql.size()) : sql).toStdString();
    }

    // Runs a statement with as many values as it has markers (or a wrong
    // count now and then); a failure must be an Oracle error.
    void check(const QString& sql, std::mt19937& random)
    {
        int markers = 0;
        try {
            // Counting tokens rather than characters leaves out a question mark inside a string or
            // a quoted name. An error from the lexer is dropped here because the same text is run
            // below, where its error is checked.
            for (const Token& t : tokenize(sql))
                markers += t.kind == TokenKind::Param;
        } catch (const db::DatabaseError&) {
        }
        // In one statement out of ten the count shifts by -1, 0 or +1. With no markers it can
        // reach -1, which the loop below treats as 0.
        if (random() % 10 == 0)
            markers += static_cast<int>(random() % 3) - 1;
        QVector<QVariant> values;
        // Numbers and strings alternate, so three markers get 1, '1' and 1, and both types are
        // bound wherever markers stand.
        for (int i = 0; i < std::max(markers, 0); ++i)
            values << (i % 2 ? QVariant(QStringLiteral("1")) : QVariant(1));
        try {
            auto r = connection->run(db::SqlStatement{sql, values});
            // Some errors may come up only while rows are read, so the cursor is read to its end
            // inside the try.
            if (r.cursor)
                fetchAll(*r.cursor);
        } catch (const db::DatabaseError& e) {
            // Raising an error is a fine outcome for a random statement; what matters is that it
            // carries an ORA- text and a code other than 0.
            EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-"))) << shown(sql) << "\n -> " << e.message().toStdString();
            EXPECT_NE(e.code(), 0) << shown(sql);
        } catch (const std::exception& e) {
            // Any other standard exception means that an internal error got out without being
            // turned into a database error.
            ADD_FAILURE() << shown(sql) << "\n -> " << e.what();
        }
        // Ends what a changed INSERT, UPDATE or DELETE left open, so that its changes do not carry
        // over into the next statement.
        if (connection->inTransaction())
            connection->rollback();
    }
};

TEST_F(FuzzTest, MutatedAndRandomStatementsRunOrRaiseOracleErrors)
{
    // The fixed seed repeats the same sequence of statements on the next run, so a failure can be
    // reproduced. check() draws from this generator too, so an extra draw anywhere changes the
    // statements that follow.
    std::mt19937 random(20240229u);
    QElapsedTimer clock;
    clock.start();
    // Stops at 4000 statements or after 20 seconds, whichever comes first, so a slow machine tests
    // fewer. Three in four are mutated seeds, the fourth is a string of words.
    for (int i = 0; i < 4000 && clock.elapsed() < 20000; ++i) {
        QString sql;
        if (i % 4 == 3) {
            // A soup of the dialect's words.
            const int n = 1 + static_cast<int>(random() % 14);
            QStringList parts;
            for (int w = 0; w < n; ++w)
                parts << QString::fromUtf8(words[random() % std::size(words)]);
            sql = parts.join(QLatin1Char(' '));
        } else {
            // A seed with a few of its characters cut, doubled or replaced.
            sql = QString::fromUtf8(seeds[random() % std::size(seeds)]);
            const int edits = 1 + static_cast<int>(random() % 3);
            // An earlier edit can remove everything, and the modulo below needs a size above 0,
            // hence the check for empty text.
            for (int e = 0; e < edits && !sql.isEmpty(); ++e) {
                const int at = static_cast<int>(random() % static_cast<unsigned>(sql.size()));
                // The length may reach past the end: remove() and mid() then stop at the last
                // character.
                const int len = 1 + static_cast<int>(random() % 6);
                switch (random() % 3) {
                case 0:
                    sql.remove(at, len);
                    break;
                case 1:
                    // Puts a copy of the piece in front of itself: 2 characters at position 0 of
                    // FROM give FRFROM.
                    sql.insert(at, sql.mid(at, len));
                    break;
                default:
                    // The blanks keep the word from merging with its neighbours. Nothing is taken
                    // out here, the text only grows.
                    sql.insert(at, QLatin1Char(' ') + QString::fromUtf8(words[random() % std::size(words)]) + QLatin1Char(' '));
                    break;
                }
            }
        }
        check(sql, random);
        if (HasFailure())
            break;  // the first failing statement is the useful one
    }
}

// Statements nested or chained far beyond what the system sends: long
// chains run, deep nesting fails with an Oracle error, nothing overflows the stack.
TEST_F(FuzzTest, DeepNestingFailsAndLongChainsRun)
{
    // The separator goes between items only: "1" three times with " + " gives "1 + 1 + 1".
    auto repeated = [](const QString& item, int count, const QString& separator) {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << item;
        return parts.join(separator);
    };
    const QString tooDeep = QStringLiteral("ORA-00600: internal error code, arguments: [oradb], [statement nested too deeply]");
    // The expected values follow from the counts: 300 ones add up to 300, 450 times 'ab' is 900
    // characters long, and ID = 1 matches the one row of TARIFA. The IN lists stand on both sides
    // of the limit, with 1000 items accepted and 1001 refused.
    const struct {
        QString sql;
        QString expected;  // the value, or the error
    } cases[] = {
        {QStringLiteral("SELECT %1 FROM DUAL").arg(repeated(QStringLiteral("1"), 300, QStringLiteral(" + "))), QStringLiteral("300")},
        {QStringLiteral("SELECT LENGTH(%1) FROM DUAL").arg(repeated(QStringLiteral("'ab'"), 450, QStringLiteral(" || "))),
         QStringLiteral("900")},
        {QStringLiteral("SELECT COUNT(*) FROM TARIFA WHERE ID = 2 OR (%1)").arg(repeated(QStringLiteral("ID = 1"), 300, QStringLiteral(" AND "))),
         QStringLiteral("1")},
        {QStringLiteral("SELECT COUNT(*) FROM TARIFA WHERE ID IN (%1)").arg(repeated(QStringLiteral("1"), 1000, QStringLiteral(", "))),
         QStringLiteral("1")},
        {QStringLiteral("SELECT %1 FROM DUAL").arg(repeated(QStringLiteral("1"), 5000, QStringLiteral(" + "))), QStringLiteral("5000")},
        {QStringLiteral("SELECT ") + QString(10000, QLatin1Char('(')) + QStringLiteral("1") + QString(10000, QLatin1Char(')')) +
             QStringLiteral(" FROM DUAL"),
         tooDeep},
        {QStringLiteral("SELECT %1 1 FROM DUAL").arg(repeated(QStringLiteral("-"), 10000, QStringLiteral(" "))), tooDeep},
        {QStringLiteral("SELECT 1 FROM DUAL WHERE %1 1 = 1").arg(repeated(QStringLiteral("NOT"), 10000, QStringLiteral(" "))), tooDeep},
        {QStringLiteral("%1SELECT 1 FROM DUAL%2").arg(QString(10000, QLatin1Char('(')), QString(10000, QLatin1Char(')'))), tooDeep},
        {QStringLiteral("SELECT 1 FROM DUAL WHERE 1 IN (%1)").arg(repeated(QStringLiteral("(SELECT 1 FROM DUAL WHERE 1 IN "), 5000, QString())),
         tooDeep},
        {QStringLiteral("%1 NULL; %2").arg(repeated(QStringLiteral("BEGIN"), 10000, QStringLiteral(" ")),
                                           repeated(QStringLiteral("END;"), 10000, QStringLiteral(" "))),
         tooDeep},
        {QStringLiteral("SELECT GREATEST(%1) FROM DUAL").arg(repeated(QStringLiteral("1"), 200, QStringLiteral(", "))),
         QStringLiteral("ORA-00939: too many arguments for function")},
        {QStringLiteral("SELECT COUNT(*) FROM TARIFA WHERE ID IN (%1)").arg(repeated(QStringLiteral("1"), 1001, QStringLiteral(", "))),
         QStringLiteral("ORA-01795: maximum number of expressions in a list is 1000")},
    };
    for (const auto& c : cases) {
        // A statement that runs is run a second time to read its value, so the cases must be
        // queries or fail.
        const QString error = errorOf(c.sql);
        EXPECT_EQ((error.isEmpty() ? scalar(c.sql) : error).toStdString(), c.expected.toStdString()) << c.sql.left(80).toStdString();
    }
}

// Random expressions nested to past the engine's limit or chained to tens
// of thousands of terms, in every clause, run on a thread with a stack of
// 1 MB (a host's thread on Windows): each runs or raises an ORA- error.
class DeepExpressions {
public:
    // Keeps a reference, so the generator passed in must outlive this object.
    explicit DeepExpressions(std::mt19937& random) : random_(random) {}

    // One statement in four nests 1 to 260 levels deep, the others 1 to 12. Long chains come from
    // chain(), at whatever level it is picked.
    QString statement()
    {
        // Now and then one very long chain; otherwise nesting of any depth.
        const int depth = pick(4) == 0 ? 1 + pick(260) : 1 + pick(12);
        const QString e = expression(depth);
        const QString f = expression(1 + pick(6));
        // The deep expression goes in turn into the select list, WHERE, HAVING, a routine argument
        // and an inline view, as each clause may take its own path through the engine. The shallow
        // one fills the second place where there is one.
        switch (pick(6)) {
        case 0:
            return QStringLiteral("SELECT %1 FROM TARIFA T WHERE %2").arg(e, f);
        case 1:
            return QStringLiteral("SELECT T.ID FROM TARIFA T WHERE %1 ORDER BY %2").arg(e, f);
        case 2:
            return QStringLiteral("SELECT COUNT(*) FROM TARIFA T GROUP BY T.ID HAVING %1").arg(e);
        case 3:
            return QStringLiteral("UPDATE TARIFA T SET BANCO = %1 WHERE %2").arg(f, e);
        case 4:
            return QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(%1); END;").arg(e);
        default:
            return QStringLiteral("SELECT * FROM (SELECT %1 X FROM TARIFA T) WHERE X IS NOT NULL").arg(e);
        }
    }

private:
    // Gives 0 to n - 1; n must be above 0.
    int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    QString leaf()
    {
        // Types are mixed on purpose, and COUNT(*) is not allowed everywhere, so many statements
        // are wrong and exercise the error paths.
        static const char* const leaves[] = {"1", "2.5", "T.ID", "BANCO", "DATA", "'x'", "NULL", "?", "SYSDATE", "COUNT(*)"};
        return QString::fromUtf8(leaves[pick(static_cast<int>(std::size(leaves)))]);
    }

    // `operand` among plain terms, joined by one operator.
    QString chain(const QString& operand)
    {
        // The last entry tests the term before it as well as joining: A IS NULL AND B IS NULL AND
        // C.
        static const char* const ops[] = {" AND ", " OR ", " + ", " - ", " * ", " || ", " = ", " IS NULL AND "};
        const QString op = QString::fromUtf8(ops[pick(static_cast<int>(std::size(ops)))]);
        // Mostly short; one in ten long, one in fifty longer than a 1 MB
        // stack could hold recursively.
        const int roll = pick(50);
        // Of the 50 rolls, 0 gives 15000 to 24999 terms, 1 to 4 give 100 to 2099, and the other 45
        // give 2 to 5.
        const int length = roll == 0 ? 15000 + pick(10000) : roll < 5 ? 100 + pick(2000) : 2 + pick(4);
        // One operand carries the nesting on; the rest are plain terms, so
        // a statement grows with its depth, not exponentially.
        QStringList parts;
        for (int i = 0; i < length; ++i)
            parts << leaf();
        parts[pick(length)] = operand;
        return parts.join(op);
    }

    // Builds the inner expression first and wraps it once per level, so depth 2 can go from T.ID
    // to (T.ID) to NOT (T.ID). The inner text is used once in each wrapper and other places take a
    // leaf, which keeps growth in step with depth. This recursion runs on the small stack too, but
    // is bounded by the 260 levels.
    QString expression(int depth)
    {
        if (depth <= 0)
            return leaf();
        const QString e = expression(depth - 1);
        switch (pick(12)) {
        case 0:
            return chain(e);
        case 1:
            return QStringLiteral("(%1)").arg(e);
        case 2:
            return QStringLiteral("NOT %1").arg(e);
        case 3:
            // The blank matters: two nested minus signs written together would start a comment and
            // cut off the rest of the statement.
            return QStringLiteral("- %1").arg(e);
        case 4:
            return QStringLiteral("NVL(%1, %2)").arg(e, leaf());
        case 5:
            return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(e, leaf(), leaf());
        case 6:
            return QStringLiteral("(SELECT %1 FROM DUAL)").arg(e);
        case 7:
            return QStringLiteral("EXISTS (SELECT 1 FROM BANCO B WHERE %1)").arg(e);
        case 8:
            return QStringLiteral("%1 IN (SELECT CODIGO FROM BANCO WHERE %2)").arg(leaf(), e);
        case 9:
            return QStringLiteral("%1 BETWEEN %2 AND %3").arg(e, leaf(), leaf());
        case 10:
            return QStringLiteral("DECODE(%1, %2, %3)").arg(e, leaf(), leaf());
        default:
            return QStringLiteral("%1 LIKE %2").arg(e, leaf());
        }
    }

    std::mt19937& random_;
};

TEST_F(FuzzTest, DeepAndLongExpressionsRunOrRaiseOracleErrorsOnASmallStack)
{
    std::mt19937 random(20240317u);
    DeepExpressions generator(random);
    // The lambda uses this function's locals by reference and the fixture's connection. That works
    // because this thread does nothing but wait until the other has finished.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 400 && clock.elapsed() < 15000; ++i) {
            check(generator.statement(), random);
            if (HasFailure())
                break;
        }
    }));
#if defined(__SANITIZE_ADDRESS__)
    thread->setStackSize(4 * 1024 * 1024);  // the sanitizer's frames are several times larger
#else
    thread->setStackSize(1024 * 1024);
#endif
    // The stack size has to be set before this, as it applies when the thread is created.
    thread->start();
    thread->wait();
}

}  // namespace
}  // namespace platform::oradb::test
