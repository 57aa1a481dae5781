// Which expressions of a grouped query Oracle takes as grouped: an
// aggregate, a GROUP BY expression however it is written (qualified or not,
// with a unary plus, as part of a longer expression), or an expression of
// grouped parts. Each part of a long HAVING is translated once to decide.
#include "enginetest.h"

namespace platform::oradb::test {
namespace {

// Compared as a whole message, so a different error does not pass as the expected one.
const QString kNotGrouped = QStringLiteral("ORA-00979: not a GROUP BY expression");

// The single row has A = 1, B = 2 and C = 'x', so a query that groups it has one group and its
// expected value can be worked out by hand.
class GroupingTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        script(QStringLiteral("CREATE TABLE T (A NUMBER(6), B NUMBER(6), C VARCHAR2(10));\n"
                              "INSERT INTO T VALUES (1, 2, 'x');\n"));
    }

    // Lets one table of cases hold both results and errors. A query without an error is run again
    // for its value.
    QString outcome(const QString& sql)
    {
        const QString error = errorOf(sql);
        return error.isEmpty() ? scalar(sql) : error;
    }
};

TEST_F(GroupingTest, GroupByExpressionsAreFoundWhereverTheyStand)
{
    // 401 terms, the first A and 400 more. It is long enough that translating parts again at each
    // level of the chain would cost noticeably more than doing it once.
    const QString longSum = QStringLiteral("A") + QStringLiteral(" + A").repeated(400);
    // The first case gives (1 + 2) + 1 = 4, with A + B taken as one grouped expression; grouping
    // by A alone leaves B ungrouped and fails. The long HAVING cases put the ungrouped column
    // last, so the whole chain has to be accepted before the error can be found.
    const struct {
        QString sql;
        QString expected;
    } cases[] = {
        {QStringLiteral("SELECT A + B + SUM(A) FROM T GROUP BY A + B"), QStringLiteral("4")},
        {QStringLiteral("SELECT A + B + SUM(A) FROM T GROUP BY A"), kNotGrouped},
        {QStringLiteral("SELECT T.A FROM T GROUP BY A"), QStringLiteral("1")},
        {QStringLiteral("SELECT +A FROM T GROUP BY A"), QStringLiteral("1")},
        {QStringLiteral("SELECT A FROM T GROUP BY +A"), QStringLiteral("1")},
        {QStringLiteral("SELECT C || 'y' || 'z' FROM T GROUP BY C || 'y'"), QStringLiteral("xyz")},
        {QStringLiteral("SELECT C || ('y' || 'z') FROM T GROUP BY C || 'y' || 'z'"), QStringLiteral("xyz")},
        {QStringLiteral("SELECT NVL(A, 0) + 1 FROM T GROUP BY NVL(A, 0)"), QStringLiteral("2")},
        {QStringLiteral("SELECT NVL(A, B) FROM T GROUP BY NVL(A, 0)"), kNotGrouped},
        {QStringLiteral("SELECT A + 1 FROM T GROUP BY A + 1"), QStringLiteral("2")},
        {QStringLiteral("SELECT A FROM T GROUP BY A + 1"), kNotGrouped},
        {QStringLiteral("SELECT (SELECT MAX(U.A) FROM T U WHERE U.B = T.B) FROM T GROUP BY A"), QStringLiteral("1")},
        {QStringLiteral("SELECT COUNT(*) FROM T GROUP BY A HAVING A + B > 0"), kNotGrouped},
        {QStringLiteral("SELECT COUNT(*) FROM T GROUP BY A, B HAVING A + B > 0 AND MAX(C) = 'x'"), QStringLiteral("1")},
        {QStringLiteral("SELECT COUNT(*) FROM T GROUP BY A HAVING %1 > 0").arg(longSum), QStringLiteral("1")},
        {QStringLiteral("SELECT COUNT(*) FROM T GROUP BY A HAVING %1 + B > 0").arg(longSum), kNotGrouped},
        {QStringLiteral("SELECT COUNT(*) FROM T GROUP BY A HAVING ") +
             QStringLiteral("COUNT(*) > 0 AND A = 1 AND ").repeated(300) + QStringLiteral("C = 'x'"),
         kNotGrouped},
    };
    // The label is cut to 100 characters because the long cases run to thousands.
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.sql).toStdString(), c.expected.toStdString()) << c.sql.left(100).toStdString();
}

}  // namespace
}  // namespace platform::oradb::test
