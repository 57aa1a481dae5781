// The tokens of a statement: words folded to upper case (the ASCII fast path
// and the Unicode one), operators of one and two characters, strings with
// doubled quotes, and the characters that start no token.
#include "platform/db/databaseerror.h"
#include "platform/oradb/lexer.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace platform::oradb::test {
namespace {

// "kind:text" for each token before the end.
QStringList shown(const QString& sql)
{
    static const char* const kinds[] = {"W", "Q", "S", "N", "P", "O", "E"};
    QStringList out;
    for (const Token& t : tokenize(sql))
        if (t.kind != TokenKind::End)
            out << QString::fromLatin1(kinds[static_cast<int>(t.kind)]) + QLatin1Char(':') + t.text;
    return out;
}

TEST(Lexer, SplitsStatementsIntoTokens)
{
    const struct {
        const char* sql;
        const char* tokens;  // joined by spaces
    } cases[] = {
        {"select a.b_1, x$y#z from t", "W:SELECT W:A O:. W:B_1 O:, W:X$Y#Z W:FROM W:T"},
        {"SELECT Ação, straße FROM dual", "W:SELECT W:AÇÃO O:, W:STRASSE W:FROM W:DUAL"},
        {"a||b<>c<=d>=e!=f^=g:=h", "W:A O:|| W:B O:<> W:C O:<= W:D O:>= W:E O:!= W:F O:^= W:G O::= W:H"},
        {"(1+2)*3/4-5=6<7>8;", "O:( N:1 O:+ N:2 O:) O:* N:3 O:/ N:4 O:- N:5 O:= N:6 O:< N:7 O:> N:8 O:;"},
        {"'it''s' '' 'a''' '''b' 'x'", "S:it's S: S:a' S:'b S:x"},
        {"\"Código\" ? 2.5e3 .5 1..2", "Q:Código P:? N:2.5e3 N:.5 N:1 O:. N:.2"},
        {"a -- comment\n/* block */ b", "W:A W:B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(QString::fromUtf8(c.sql)).join(QLatin1Char(' ')).toStdString(), c.tokens) << c.sql;
}

TEST(Lexer, RejectsWhatStartsNoToken)
{
    const struct {
        const char* sql;
        const char* error;
    } cases[] = {
        {"a | b", "ORA-00911"}, {"a ! b", "ORA-00911"}, {"a ^ b", "ORA-00911"},
        {"a : b", "ORA-00911"}, {"a @ b", "ORA-00911"}, {"'open", "ORA-01756"},
        {"'it''s", "ORA-01756"}, {"\"open", "ORA-01740"},
    };
    for (const auto& c : cases) {
        try {
            tokenize(QString::fromUtf8(c.sql));
            ADD_FAILURE() << c.sql << " was accepted";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QLatin1String(c.error))) << c.sql << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace platform::oradb::test
