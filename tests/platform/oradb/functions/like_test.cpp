#include "sqlfixture.h"

namespace platform::oradb::test {
namespace {

using Like = OraSql;

TEST_F(Like, MatchesCaseSensitivelyWithWildcards)
{
    expectAll({
        {"ora_like('abc', 'a%')", "1"},
        {"ora_like('abc', 'A%')", "0"},
        {"ora_like('ABC', 'abc')", "0"},
        {"ora_like('abc', '_b_')", "1"},
        {"ora_like('abc', '__')", "0"},
        {"ora_like('abc', 'ab')", "0"},
        {"ora_like('ab', 'abc')", "0"},
        {"ora_like('abc', '%')", "1"},
        {"ora_like('abc', '%%%c')", "1"},
        {"ora_like('xaaab', '%a%b')", "1"},
        {"ora_like('mississippi', '%iss%ipp%')", "1"},
        {"ora_like('mississippi', '%iss%ipx%')", "0"},
        {"ora_like('aaa', '%aaaa%')", "0"},
        {"ora_like('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab', '%a%a%a%a%a%a%a%a%c')", "0"},
        {"ora_like('', '%')", "<null>"},
        {"ora_like('abc', NULL)", "<null>"},
        {"ora_like(NULL, '%')", "<null>"},
        {"ora_like(123, '1_3')", "1"},
    });
}

TEST_F(Like, UnderscoreIsOneCharacterNotOneByte)
{
    expectAll({
        {"ora_like('ação', 'a__o')", "1"},
        {"ora_like('ação', 'a_o')", "0"},
        {"ora_like('ação', '%ã_')", "1"},
        {"ora_like('AÇÃO', 'aç%')", "0"},
    });
}

TEST_F(Like, EscapeMakesWildcardsLiteral)
{
    expectAll({
        {"ora_like('a%c', 'a\\%c', '\\')", "1"},
        {"ora_like('abc', 'a\\%c', '\\')", "0"},
        {"ora_like('a_c', 'a!_c', '!')", "1"},
        {"ora_like('abc', 'a!_c', '!')", "0"},
        {"ora_like('a!c', 'a!!c', '!')", "1"},
        {"ora_like('50%', '50ç%', 'ç')", "1"},
        {"ora_like('50', '50ç%', 'ç')", "0"},
        {"ora_like('abc', 'a%', NULL)", "<null>"},
    });
}

TEST_F(Like, InvalidEscapeUsesRaiseOracleErrors)
{
    expectAll({
        {"ora_like('abc', 'a\\bc', '\\')", "ORA-01424: missing or illegal character following the escape character"},
        {"ora_like('abc', 'abc\\', '\\')", "ORA-01424: missing or illegal character following the escape character"},
        {"ora_like('abc', 'a%', '\\\\')", "ORA-01425: escape character must be character string of length 1"},
    });
}

}  // namespace
}  // namespace platform::oradb::test
