// Expressions far deeper or longer than any screen sends: each one either
// runs or fails with an Oracle error, on a thread with a stack of 1 MB (a
// host's thread on Windows) as well; none overflows the stack, whether the
// statement is parsed, translated, run or freed after an error.
#include "enginetest.h"

#include <QThread>

#include <functional>

namespace platform::oradb::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned kSmallStack = 4 * 1024 * 1024;
#else
constexpr unsigned kSmallStack = 1024 * 1024;
#endif

const QString kTooDeep = QStringLiteral("ORA-00600: internal error code, arguments: [oradb], [statement nested too deeply]");

QString repeated(const QString& item, int count, const QString& separator)
{
    QStringList parts;
    parts.reserve(count);
    for (int i = 0; i < count; ++i)
        parts << item;
    return parts.join(separator);
}

// A nesting of `depth` levels: `open` repeated, the innermost text, `close` repeated.
QString nested(const QString& open, int depth, const QString& inner, const QString& close)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

class DepthTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        routines->addProcedure(QStringLiteral("KORVA.NADA"), [](RoutineContext&, const QVariantList&) {});
        script(QStringLiteral("CREATE TABLE T (A NUMBER(6), B NUMBER(6), C VARCHAR2(10));\n"
                              "INSERT INTO T VALUES (1, 2, 'x');\n"));
    }

    // Runs `work` on a thread whose stack is 1 MB (4 MB under the address
    // sanitizer, whose checks make every frame several times larger).
    static void onSmallStack(const std::function<void()>& work)
    {
        std::unique_ptr<QThread> thread(QThread::create(work));
        thread->setStackSize(kSmallStack);
        thread->start();
        thread->wait();
    }

    // The first cell of the statement's first row, or the error it raises.
    QString outcome(const QString& sql)
    {
        const QString error = errorOf(sql);
        if (!error.isEmpty() || !sql.startsWith(QLatin1String("SELECT")))
            return error;
        return scalar(sql);
    }
};

TEST_F(DepthTest, LongChainsRunOrFailWithAnOracleErrorOnASmallStack)
{
    constexpr int kLong = 20000;  // a 1 MB stack overflowed from about 11,000
    const struct {
        const char* name;
        QString sql;
        QString expected;
    } cases[] = {
        {"WHERE of AND-ed comparisons", QStringLiteral("SELECT 1 FROM DUAL WHERE ") + repeated(QStringLiteral("1 = 1"), kLong, QStringLiteral(" AND ")),
         kTooDeep},
        {"WHERE of OR-ed comparisons", QStringLiteral("SELECT 1 FROM DUAL WHERE ") + repeated(QStringLiteral("1 = 0"), kLong, QStringLiteral(" OR ")),
         kTooDeep},
        {"(+) join beside AND-ed terms",
         QStringLiteral("SELECT 1 FROM T, DUAL D WHERE D.DUMMY(+) = T.C AND ") + repeated(QStringLiteral("T.A = 1"), kLong, QStringLiteral(" AND ")),
         kTooDeep},
        // Decimal arithmetic walks + and * chains flat, so they run.
        {"sum", QStringLiteral("SELECT %1 FROM DUAL").arg(repeated(QStringLiteral("1"), kLong, QStringLiteral(" + "))), QString::number(kLong)},
        {"product", QStringLiteral("SELECT %1 FROM DUAL").arg(repeated(QStringLiteral("1"), kLong, QStringLiteral(" * "))), QStringLiteral("1")},
        {"concatenation", QStringLiteral("SELECT LENGTH(%1) FROM DUAL").arg(repeated(QStringLiteral("'a'"), kLong, QStringLiteral(" || "))),
         QString::number(kLong)},
        {"chained comparisons", QStringLiteral("SELECT 1 FROM DUAL WHERE 1 ") + repeated(QStringLiteral("= 1"), kLong, QStringLiteral(" ")), kTooDeep},
        {"chained IS NULL", QStringLiteral("SELECT 1 FROM DUAL WHERE 1 ") + repeated(QStringLiteral("IS NULL"), kLong, QStringLiteral(" ")),
         kTooDeep},
        {"HAVING of AND-ed aggregates",
         QStringLiteral("SELECT COUNT(*) FROM T GROUP BY A HAVING ") + repeated(QStringLiteral("COUNT(*) > 0"), kLong, QStringLiteral(" AND ")),
         kTooDeep},
        {"grouped select of a long sum",
         QStringLiteral("SELECT %1 FROM T GROUP BY A").arg(repeated(QStringLiteral("A"), kLong, QStringLiteral(" + "))), QString::number(kLong)},
        {"sub-query in a long chain",
         QStringLiteral("SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM T WHERE ") + repeated(QStringLiteral("A = 1"), kLong, QStringLiteral(" AND ")) +
             QStringLiteral(")"),
         kTooDeep},
        {"UPDATE SET a long sum", QStringLiteral("UPDATE T SET B = ") + repeated(QStringLiteral("1"), kLong, QStringLiteral(" + ")), QString()},
        {"block call with a long sum", QStringLiteral("BEGIN KORVA.NADA(%1); END;").arg(repeated(QStringLiteral("1"), kLong, QStringLiteral(" + "))),
         QString()},
        {"CHECK of AND-ed terms",
         QStringLiteral("CREATE TABLE U (A NUMBER CHECK (%1))").arg(repeated(QStringLiteral("A > 0"), kLong, QStringLiteral(" AND "))), kTooDeep},
        {"50,000 terms freed after a syntax error",
         QStringLiteral("SELECT %1 FROM DUAL WHERE").arg(repeated(QStringLiteral("1"), 50000, QStringLiteral(" + "))),
         QStringLiteral("ORA-00936: missing expression")},
        {"50,000 AND-ed terms freed after a syntax error",
         QStringLiteral("SELECT 1 FROM DUAL WHERE %1 )").arg(repeated(QStringLiteral("1 = 1"), 50000, QStringLiteral(" AND "))),
         QStringLiteral("ORA-00933: SQL command not properly ended")},
        {"a chain of a length SQLite takes",
         QStringLiteral("SELECT COUNT(*) FROM T WHERE ") + repeated(QStringLiteral("A = 1"), 900, QStringLiteral(" AND ")), QStringLiteral("1")},
    };
    onSmallStack([&] {
        for (const auto& c : cases)
            EXPECT_EQ(outcome(c.sql).toStdString(), c.expected.toStdString()) << c.name;
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE A = 1")), QStringLiteral("1"));  // nothing else changed
}

// Every kind of nesting, at each depth up to past the parser's limit: the
// deepest statement the parser takes must still be translated and run (or
// refused by SQLite) within 1 MB of stack.
TEST_F(DepthTest, EveryNestingUpToTheLimitFitsASmallStack)
{
    const struct {
        const char* name;
        std::function<QString(int)> sql;
    } forms[] = {
        {"parentheses", [](int n) { return QStringLiteral("SELECT ") + nested(QStringLiteral("(1 + "), n, QStringLiteral("1"), QStringLiteral(")")) + QStringLiteral(" FROM DUAL"); }},
        {"function calls", [](int n) { return QStringLiteral("SELECT ") + nested(QStringLiteral("NVL("), n, QStringLiteral("A"), QStringLiteral(", 0)")) + QStringLiteral(" FROM T"); }},
        {"NOT", [](int n) { return QStringLiteral("SELECT 1 FROM DUAL WHERE ") + QStringLiteral("NOT ").repeated(n) + QStringLiteral("1 = 1"); }},
        {"minus signs", [](int n) { return QStringLiteral("SELECT ") + QStringLiteral("- ").repeated(n) + QStringLiteral("1 FROM DUAL"); }},
        {"CASE", [](int n) { return QStringLiteral("SELECT ") + nested(QStringLiteral("CASE WHEN A = 1 THEN "), n, QStringLiteral("A"), QStringLiteral(" END")) + QStringLiteral(" FROM T"); }},
        {"scalar sub-queries", [](int n) { return QStringLiteral("SELECT ") + nested(QStringLiteral("(SELECT "), n, QStringLiteral("1"), QStringLiteral(" FROM DUAL)")) + QStringLiteral(" FROM DUAL"); }},
        {"IN sub-queries", [](int n) { return QStringLiteral("SELECT 1 FROM DUAL WHERE ") + nested(QStringLiteral("1 IN (SELECT 1 FROM DUAL WHERE "), n, QStringLiteral("1 = 1"), QStringLiteral(")")); }},
        {"FROM sub-queries", [](int n) { return QStringLiteral("SELECT * FROM ") + nested(QStringLiteral("(SELECT * FROM "), n, QStringLiteral("T"), QStringLiteral(")")); }},
        {"conditions in parentheses", [](int n) { return QStringLiteral("SELECT 1 FROM T WHERE ") + nested(QStringLiteral("(A = 1 AND "), n, QStringLiteral("B = 2"), QStringLiteral(")")); }},
        {"blocks", [](int n) { return QStringLiteral("BEGIN ").repeated(n) + QStringLiteral("KORVA.NADA; ") + QStringLiteral("END; ").repeated(n); }},
    };
    onSmallStack([&] {
        for (const auto& form : forms) {
            int deepestRun = 0;
            SCOPED_TRACE(form.name);
            for (int n = 1; n <= 220; n += n < 10 || n >= 180 ? 1 : 10) {
                const QString sql = form.sql(n);
                const QString result = errorOf(sql);
                if (result.isEmpty())
                    deepestRun = n;
                else
                    EXPECT_TRUE(result.startsWith(QLatin1String("ORA-"))) << form.name << " " << n << ": " << result.toStdString();
            }
            EXPECT_GE(deepestRun, 5) << form.name;  // ordinary nesting still runs
        }
    });
}

}  // namespace
}  // namespace platform::oradb::test
