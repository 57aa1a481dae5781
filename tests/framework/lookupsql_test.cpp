// The lookup dialogs' SQL as text: the outer query, the search line and the
// word-search lookup's keyword-based ordering.
#include "framework/clausemarkers.h"
#include "framework/lookupsql.h"
#include "framework/toggledordering.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace {

using namespace framework::lookup;
using framework::clauses::kOrderByMarker;
using framework::clauses::kWhereMarker;

// The name serves the failure message alone. The typed text is given raw, and line is the complete
// search line expected from it.
struct SearchLineCase {
    const char* name;
    SearchOperator op;
    SearchCase searchCase;
    QString typed;
    QString line;
};

class SearchLine : public ::testing::TestWithParam<SearchLineCase> {};

// The column name has a blank and an accented letter, so it is correct only between double quotes.
// The typed value goes between single quotes, and with an upper or lower case option the column is
// wrapped in the matching SQL function while the value is converted in the program.
TEST_P(SearchLine, WritesTheValueOnlyAsAQuotedLiteral)
{
    const SearchLineCase& c = GetParam();
    EXPECT_EQ(searchLine(QStringLiteral("Razão Social"), c.op, c.searchCase, c.typed), c.line) << c.name;
}

// The operator decides where the wildcard goes: on both sides for Contendo, after the value for
// Iniciado, before it for Finalizado, and nowhere for the comparisons. Quotes are doubled one by
// one, so the single quote in D'Ávila becomes two and the pair after it becomes four. Blanks are
// cut before the wildcards are added, and a tab counts as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchLine,
    ::testing::Values(
        SearchLineCase{"contains, upper", SearchOperator::Contendo, SearchCase::Maiusculas, "silva",
                       "WHERE Upper(\"Razão Social\") LIKE '%SILVA%'"},
        SearchLineCase{"begins, lower", SearchOperator::Iniciado, SearchCase::Minusculas, "SILVA",
                       "WHERE Lower(\"Razão Social\") LIKE 'silva%'"},
        SearchLineCase{"ends, as typed", SearchOperator::Finalizado, SearchCase::Identico, "Silva",
                       "WHERE \"Razão Social\" LIKE '%Silva'"},
        SearchLineCase{"comparison operators write themselves", SearchOperator::MenorIgual, SearchCase::Identico,
                       "M", "WHERE \"Razão Social\" <= 'M'"},
        SearchLineCase{"different", SearchOperator::Diferente, SearchCase::Maiusculas, "x",
                       "WHERE Upper(\"Razão Social\") <> 'X'"},
        SearchLineCase{"blanks at both ends go", SearchOperator::Igual, SearchCase::Identico, "  SANTOS \t",
                       "WHERE \"Razão Social\" = 'SANTOS'"},
        SearchLineCase{"quotes doubled", SearchOperator::Contendo, SearchCase::Identico, "D'Ávila '' x",
                       "WHERE \"Razão Social\" LIKE '%D''Ávila '''' x%'"},
        SearchLineCase{"upper case converts accented letters as the database does", SearchOperator::Contendo,
                       SearchCase::Maiusculas, "são joão", "WHERE Upper(\"Razão Social\") LIKE '%SÃO JOÃO%'"},
        SearchLineCase{"lower case likewise", SearchOperator::Igual, SearchCase::Minusculas, "ÇÃO",
                       "WHERE Lower(\"Razão Social\") = 'ção'"},
        SearchLineCase{"comment and parameter marks stay inside the literal", SearchOperator::Contendo,
                       SearchCase::Identico, "--:x/*", "WHERE \"Razão Social\" LIKE '%--:x/*%'"}));

TEST(LookupStatement, WrapsTheCallersSelectBetweenTheMarkers)
{
    // The caller's select has line breaks and an ordering of its own. It still takes up one
    // element of the list, which keeps the WHERE marker at index 3 whatever the select looks like.
    const QString select = QStringLiteral("select codigo \"Código\"\n  from cidade\n order by codigo");
    EXPECT_EQ(lookupStatement(select), (QStringList{"SELECT * FROM (", select, ")", kWhereMarker, kOrderByMarker}));
    // An ordering field is trimmed and quoted, and its line follows the ORDER BY marker as a sixth
    // element.
    EXPECT_EQ(lookupStatement(select, QStringLiteral("  Código ")),
              (QStringList{"SELECT * FROM (", select, ")", kWhereMarker, kOrderByMarker, "ORDER BY \"Código\""}));
    // A field of blanks counts as none: the statement ends with the marker and keeps its five
    // elements, with no ORDER BY on an empty name.
    EXPECT_EQ(lookupStatement(select, QStringLiteral("   ")).size(), 5);
}

TEST(OperatorCaption, ListsTheOperatorsAsTheUserReadsThem)
{
    // The three LIKE operators are shown by a word, while a comparison such as ">=" is shown by
    // the same sign that the search line writes into the SQL.
    EXPECT_EQ(operatorCaption(SearchOperator::Iniciado), "Iniciado");
    EXPECT_EQ(operatorCaption(SearchOperator::Finalizado), "Finalizado");
    EXPECT_EQ(operatorCaption(SearchOperator::Contendo), "Contendo");
    EXPECT_EQ(operatorCaption(SearchOperator::MaiorIgual), ">=");
}

// Here the statement is one string that ends in a line break, not a list of lines, and field is
// the column name without its quotes.
struct OrderingCase {
    const char* name;
    QString text;
    QString field;
    QString result;
};

class ToggledOrdering : public ::testing::TestWithParam<OrderingCase> {};

// The function keeps no state between calls: the direction is read back from the ordering clause
// in the text, so feeding a result in again is what alternates it.
TEST_P(ToggledOrdering, KeepsTheConditionAndAlternatesTheDirection)
{
    const OrderingCase& c = GetParam();
    EXPECT_EQ(toggledOrdering(c.text, c.field), c.result) << c.name;
}

// The clause ends in a comment that repeats its direction. A call that finds the ascending clause
// for the same column writes the descending one, and the reverse; for another column it starts at
// ASC. The condition is cut at its keyword and written back after " where " in lower case, so
// "\nWHERE upper(a)" becomes "\n where upper(a)", while a text that already had a blank before the
// keyword ends up with two. A quote in the column name is doubled, so a"b is written as "a""b".
INSTANTIATE_TEST_SUITE_P(
    Cases, ToggledOrdering,
    ::testing::Values(
        OrderingCase{"no condition, no ordering", "select a, b from t\n", "A",
                     "select a, b from t\n order by \"A\" ASC /* ORDER ASC */"},
        OrderingCase{"the condition is kept, trimmed, and the old ordering dropped",
                     "select a from t\nWHERE upper(a) like :WordSearch\nORDER BY a\n", "A",
                     "select a from t\n where upper(a) like :WordSearch order by \"A\" ASC /* ORDER ASC */"},
        OrderingCase{"the ascending clause of the column turns descending",
                     "select a from t\n where x = 1 order by \"A\" ASC /* ORDER ASC */\n", "A",
                     "select a from t\n  where x = 1 order by \"A\" DESC /* ORDER DESC */"},
        OrderingCase{"descending turns ascending", "select a from t\n order by \"A\" DESC /* ORDER DESC */\n", "A",
                     "select a from t\n  order by \"A\" ASC /* ORDER ASC */"},
        OrderingCase{"another column starts ascending", "select a, b from t\n order by \"A\" ASC /* ORDER ASC */\n",
                     "B", "select a, b from t\n  order by \"B\" ASC /* ORDER ASC */"},
        OrderingCase{"an ordering of exactly the quoted column is dropped", "select a from t order by \"A\"\n", "A",
                     "select a from t "},
        OrderingCase{"an ORDER BY before the WHERE leaves no condition",
                     "select a from (select a from t order by a) where a > 1\n", "A",
                     "select a from (select a from t  order by \"A\" ASC /* ORDER ASC */"},
        OrderingCase{"quotes in the column name doubled", "select 1 \"a\"\"b\" from dual\n", "a\"b",
                     "select 1 \"a\"\"b\" from dual\n order by \"a\"\"b\" ASC /* ORDER ASC */"}));

} // namespace
