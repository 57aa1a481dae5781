#include "sqlfixture.h"

namespace platform::oradb::test {
namespace {

using TextFunctions = OraSql;

TEST_F(TextFunctions, NullInGivesNullOutAndEmptyTextIsNull)
{
    expectAll({
        {"ora_upper(NULL)", "<null>"},
        {"ora_upper('')", "<null>"},
        {"ora_substr(NULL, 1)", "<null>"},
        {"ora_substr('abc', NULL)", "<null>"},
        {"ora_substr('abc', 1, NULL)", "<null>"},
        {"ora_instr('abc', NULL)", "<null>"},
        {"ora_instr('abc', 'b', NULL)", "<null>"},
        {"ora_length(NULL)", "<null>"},
        {"ora_length('')", "<null>"},
        {"ora_lpad('a', NULL)", "<null>"},
        {"ora_lpad('a', 3, NULL)", "<null>"},
        {"ora_ltrim('a', NULL)", "<null>"},
        {"ora_trim('')", "<null>"},
        {"ora_replace(NULL, 'a', 'b')", "<null>"},
        {"ora_chr(NULL)", "<null>"},
        {"ora_ascii(NULL)", "<null>"},
        {"ora_initcap(NULL)", "<null>"},
    });
}

TEST_F(TextFunctions, ConcatIgnoresNullsAndWritesNumbersAsToChar)
{
    expectAll({
        {"ora_concat(NULL, NULL)", "<null>"},
        {"ora_concat('', NULL)", "<null>"},
        {"ora_concat('a', NULL, 'b')", "ab"},
        {"ora_concat(NULL, 5)", "5"},
        {"ora_concat('Total: ', 6)", "Total: 6"},
        {"ora_concat('x', 0.5)", "x.5"},
        {"ora_concat(-0.5)", "-.5"},
        {"ora_concat(1.10, '|', 10, '|', 100)", "1.1|10|100"},
        {"ora_concat(-7, 'º')", "-7º"},
        {"ora_concat(1e20)", "100000000000000000000"},
        {"ora_concat(1.5e-7)", ".00000015"},
        {"ora_concat(0.1 + 0.2)", ".3"},
        {"ora_concat(1.0 / 3)", ".333333333333333"},
        {"ora_concat(2.0 / 3)", ".666666666666667"},
        {"ora_concat(123456789012345678)", "123456789012345678"},
    });
    useBrazilianSession();
    expectAll({{"ora_concat('v=', 2.5)", "v=2,5"}, {"ora_text_from_num(-0.25)", "-,25"}});
}

TEST_F(TextFunctions, CaseFunctionsChangeAccentedLetters)
{
    expectAll({
        {"ora_upper('ação')", "AÇÃO"},
        {"ora_upper('abc-xyz 09')", "ABC-XYZ 09"},
        {"ora_lower('ÁRVORE Ñ ÉÊ')", "árvore ñ éê"},
        {"ora_lower(12)", "12"},
        {"ora_initcap('joão da SILVA-costa')", "João Da Silva-Costa"},
        {"ora_initcap('o''brien 3rd ÉDEN')", "O'Brien 3rd Éden"},
    });
}

TEST_F(TextFunctions, SubstrCountsCharactersFromEitherEnd)
{
    expectAll({
        {"ora_substr('abcdef', 0, 2)", "ab"},
        {"ora_substr('abcdef', 1, 2)", "ab"},
        {"ora_substr('abcdef', 3)", "cdef"},
        {"ora_substr('abcdef', 6)", "f"},
        {"ora_substr('abcdef', 7)", "<null>"},
        {"ora_substr('abcdef', -2)", "ef"},
        {"ora_substr('abcdef', -2, 1)", "e"},
        {"ora_substr('abcdef', -6)", "abcdef"},
        {"ora_substr('abcdef', -7)", "<null>"},
        {"ora_substr('abcdef', 2, 0)", "<null>"},
        {"ora_substr('abcdef', 2, -1)", "<null>"},
        {"ora_substr('abcdef', 2, 100)", "bcdef"},
        {"ora_substr('abcdef', 1.9, 2.9)", "ab"},
        {"ora_substr('abcdef', '2', '2')", "bc"},
        {"ora_substr('ação', 2, 2)", "çã"},
        {"ora_substr('ação', -1)", "o"},
        {"ora_substr(12345, 2, 3)", "234"},
        {"ora_substr('abc', 'x')", "ORA-01722: invalid number"},
    });
}

TEST_F(TextFunctions, InstrFindsOccurrencesForwardAndBackward)
{
    expectAll({
        {"ora_instr('banana', 'an')", "2"},
        {"ora_instr('banana', 'an', 3)", "4"},
        {"ora_instr('banana', 'an', 1, 2)", "4"},
        {"ora_instr('banana', 'an', 1, 3)", "0"},
        {"ora_instr('banana', 'ana', 1, 2)", "4"},
        {"ora_instr('banana', 'an', -1)", "4"},
        {"ora_instr('banana', 'an', -1, 2)", "2"},
        {"ora_instr('banana', 'an', -3)", "4"},
        {"ora_instr('banana', 'an', -4)", "2"},
        {"ora_instr('banana', 'a', -7)", "0"},
        {"ora_instr('banana', 'a', 7)", "0"},
        {"ora_instr('banana', 'a', 0)", "0"},
        {"ora_instr('banana', 'x')", "0"},
        {"ora_instr('ação ação', 'ã', 1, 2)", "8"},
        {"ora_instr('ação ação', 'ã', -1)", "8"},
        {"ora_instr('banana', 'a', 1, 0)", "ORA-01428: argument '0' is out of range"},
    });
}

TEST_F(TextFunctions, TrimFunctionsRemoveCharacterSets)
{
    expectAll({
        {"ora_trim('  a b  ')", "a b"},
        {"ora_trim('   ')", "<null>"},
        {"ora_ltrim('  a  ')", "a  "},
        {"ora_rtrim('  a  ')", "  a"},
        {"ora_ltrim('xxaxx', 'x')", "axx"},
        {"ora_rtrim('xxaxx', 'x')", "xxa"},
        {"ora_rtrim('abcba', 'ab')", "abc"},
        {"ora_ltrim('ççaç', 'ç')", "aç"},
        {"ora_rtrim('aççç', 'ç')", "a"},
        {"ora_ltrim('xyx', 'xy')", "<null>"},
        {"ora_trim_chars('L', '0', '00120')", "120"},
        {"ora_trim_chars('T', '0', '00120')", "0012"},
        {"ora_trim_chars('B', '0', '00120')", "12"},
        {"ora_trim_chars('B', '00', '1')", "ORA-30001: trim set should have only one character"},
    });
}

TEST_F(TextFunctions, PadsTruncateWhenShorterAndRepeatThePad)
{
    expectAll({
        {"ora_lpad('5', 3, '0')", "005"},
        {"ora_lpad('a', 3)", "  a"},
        {"ora_rpad('a', 3)", "a  "},
        {"ora_lpad('abc', 2)", "ab"},
        {"ora_rpad('abc', 2)", "ab"},
        {"ora_lpad('a', 5, 'xy')", "xyxya"},
        {"ora_rpad('a', 4, 'xy')", "axyx"},
        {"ora_lpad('a', 0)", "<null>"},
        {"ora_lpad('ção', 5, 'é')", "ééção"},
        {"ora_rpad('ação', 2)", "aç"},
        {"ora_rpad(5, 3, '*')", "5**"},
    });
}

TEST_F(TextFunctions, ReplaceWithoutReplacementRemoves)
{
    expectAll({
        {"ora_replace('abcb', 'b', 'XY')", "aXYcXY"},
        {"ora_replace('abcb', 'b')", "ac"},
        {"ora_replace('abcb', 'b', NULL)", "ac"},
        {"ora_replace('abc', NULL, 'x')", "abc"},
        {"ora_replace('aaa', 'a')", "<null>"},
        {"ora_replace('ação', 'ç', 'c')", "acão"},
    });
}

TEST_F(TextFunctions, LengthChrAsciiCountCharactersNotBytes)
{
    expectAll({
        {"ora_length('ação')", "4"},
        {"ora_length(12.5)", "4"},
        {"ora_chr(65)", "A"},
        {"ora_chr(50089)", "é"},
        {"ora_ascii('ABC')", "65"},
        {"ora_ascii('é')", "50089"},
        {"ora_to_char_text('x')", "x"},
        {"ora_text_from_num(0.5)", ".5"},
    });
}

}  // namespace
}  // namespace platform::oradb::test
