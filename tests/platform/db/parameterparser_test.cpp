#include "platform/db/parameterparser.h"
#include "platform/db/query.h"
#include "platform/db/databaseerror.h"

#include <gtest/gtest.h>

namespace platform::db {
namespace {

struct ParseCase {
    const char* sql;
    const char* text;         // what the driver gets
    const char* occurrences;  // names per "?", comma-separated
    const char* names;        // distinct parameters
};

const ParseCase kCases[] = {
    {"select * from t where a = :a", "select * from t where a = ?", "a", "a"},
    {"where a = :A and b = :a", "where a = ? and b = ?", "A,a", "A"},
    {"where x = :Empresa or y = :EMPRESA or z = :b", "where x = ? or y = ? or z = ?", "Empresa,EMPRESA,b", "Empresa,b"},
    {"where k = :1", "where k = ?", "1", "1"},
    {"select 'a:b', \":c\" from dual", "select 'a:b', \":c\" from dual", "", ""},
    {"select 'it''s :x' from dual where y = :y", "select 'it''s :x' from dual where y = ?", "y", "y"},
    {"select 1 -- :x comment\nfrom t where y=:y", "select 1 -- :x comment\nfrom t where y=?", "y", "y"},
    {"select /* :x\n :z */ 1 from t", "select /* :x\n :z */ 1 from t", "", ""},
    {"where h = '10::30' and t = 10::30", "where h = '10::30' and t = 10:30", "", ""},
    {"where a = ::PLACA", "where a = :PLACA", "", ""},
    {"begin x := :v; end;", "begin x := ?; end;", "v", "v"},
    {"where a=:p_1$#", "where a=?", "p_1$#", "p_1$#"},
    {"where a = : b", "where a = : b", "", ""},
    {"select 'unterminated :x", "select 'unterminated :x", "", ""},
    {"select /* unterminated :x", "select /* unterminated :x", "", ""},
    {"select a-b/c, x-:y/2 from t", "select a-b/c, x-?/2 from t", "y", "y"},
};

QStringList split(const char* list)
{
    return QString::fromUtf8(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

TEST(ParameterParser, TableOfTexts)
{
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.sql);
        const ParsedSql parsed = parseSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(parsed.text, QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.occurrences, split(c.occurrences));
        EXPECT_EQ(parsed.names, split(c.names));
    }
}

// Parsed texts are kept for the next screen that sets them: a text parsed
// again, after enough others to push it out, comes back the same.
TEST(ParameterParser, TextsParsedAgainAfterManyOthersComeBackTheSame)
{
    for (int round = 0; round < 2; ++round) {
        for (const ParseCase& c : kCases) {
            SCOPED_TRACE(c.sql);
            const ParsedSql parsed = parseSql(QString::fromUtf8(c.sql));
            EXPECT_EQ(parsed.text, QString::fromUtf8(c.text));
            EXPECT_EQ(parsed.occurrences, split(c.occurrences));
        }
        for (int i = 0; i < 500; ++i) {
            const ParsedSql other = parseSql(QStringLiteral("select :p%1 from dual").arg(i));
            ASSERT_EQ(other.names, QStringList{QStringLiteral("p%1").arg(i)});
        }
    }
}

TEST(ParameterParser, EmptyMeansOnlyBlanksAndComments)
{
    const struct {
        const char* sql;
        bool empty;
    } cases[] = {
        {"", true},
        {"  \n\t ", true},
        {"/* inserido para permitir alterar */", true},
        {"-- nada\n/* nem isto */", true},
        {"/* x */ delete from t", false},
        {"''", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(parseSql(QString::fromUtf8(c.sql)).isEmpty, c.empty);
    }
}

TEST(QueryParams, ChangingTheTextKeepsSurvivingValues)
{
    Query q;
    q.setSql({QStringLiteral("select * from t where a = :A and b = :B")});
    q.paramByName(QStringLiteral("a")).setAsInteger(7);
    q.paramByName(QStringLiteral("B")).setAsString(QStringLiteral("kept?"));
    q.setSql({QStringLiteral("select * from t where a = :a"), QStringLiteral("and c = :c")});

    ASSERT_EQ(q.params().count(), 2);
    EXPECT_EQ(q.paramByName(QStringLiteral("A")).asInteger(), 7);
    EXPECT_EQ(q.paramByName(QStringLiteral("A")).dataType(), FieldType::Integer);
    EXPECT_FALSE(q.paramByName(QStringLiteral("c")).isBound());
    EXPECT_EQ(q.params().findParam(QStringLiteral("b")), nullptr);
    // A name that disappears and comes back starts again without a value.
    q.addSql(QStringLiteral("and b = :b"));
    EXPECT_FALSE(q.paramByName(QStringLiteral("b")).isBound());
}

TEST(QueryParams, UnknownParameterIsNamed)
{
    Query q;
    q.setSql({QStringLiteral("select :a from dual")});
    try {
        q.paramByName(QStringLiteral("XYZ"));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Parameter 'XYZ' not found"));
    }
}

TEST(QueryParams, ConversionsAsTheScreensReadValues)
{
    Param p(QStringLiteral("1"));
    p.setAsFloat(12.0);
    EXPECT_EQ(p.asString(), QStringLiteral("12"));
    p.setAsFloat(12.5);
    EXPECT_EQ(p.asString(), QStringLiteral("12.5"));
    p.setAsString(QStringLiteral("42"));
    EXPECT_EQ(p.asInteger(), 42);
    EXPECT_DOUBLE_EQ(p.asFloat(), 42.0);
    p.setAsString(QStringLiteral("abc"));
    EXPECT_THROW(p.asFloat(), DatabaseError);
    p.setAsDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(p.asString(), QStringLiteral("01/03/2024"));

    // A declared type converts what is assigned; a Float keeps a whole
    // number as an integer, every digit of it.
    Param declared(QStringLiteral("empresa"));
    declared.setDataType(FieldType::Float);
    declared.setValue(QStringLiteral("3.5"));
    EXPECT_EQ(declared.value().typeId(), QMetaType::Double);
    declared.setValue(QStringLiteral("9007199254740993"));
    EXPECT_EQ(declared.value().toLongLong(), 9007199254740993);
    EXPECT_THROW(declared.setValue(QStringLiteral("x")), DatabaseError);
}

}  // namespace
}  // namespace platform::db
