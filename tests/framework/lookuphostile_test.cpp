// Search texts a user may paste that look like SQL, comments, parameters,
// wildcards, very long or broken text: the lookup's statement keeps its
// shape and finds exactly the rows a filter in memory finds.
#include "framework/clausemarkers.h"
#include "framework/pesquisaglobal5.h"

#include "lookupfixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

using framework_test::WhenShown;
using framework::clauses::kOrderByMarker;
using framework::clauses::kWhereMarker;

// Oracle's LIKE, written independently of the engine: '%' any run of
// characters, '_' exactly one, everything else itself.
bool like(const QString& text, const QString& pattern)
{
    // LIKE compares the whole text, so the expression is anchored at both ends. \z is used at the
    // far end because $ would also match just before a final line break.
    QString expression = QStringLiteral("\\A");
    for (const QChar c : pattern) {
        // The two wildcards are translated and other characters are escaped, so a backslash or a
        // bracket in the pattern stands for itself: "50%" becomes \A50.*\z.
        if (c == QLatin1Char('%'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    expression += QStringLiteral("\\z");
    // Without this option the dot stops at a line break, and '%' or '_' would then fail to cover
    // one inside a name.
    return QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption).match(text).hasMatch();
}

// The order of these values is free. The position in the dialog's list is kept apart in
// Search::operatorIndex.
enum class Op { Contendo, Iniciado, Igual, Maior };
enum class Case { Upper, Lower, AsTyped };

// One way of searching, seen from three sides: what is clicked in the dialog, what SQL text must
// come out, and which rule expected() applies to the same rows.
struct Search {
    Op op;
    Case letters;
    int operatorIndex; // in TF_PesquisaGlobal5's list
    // A pointer to member lets the table exist before a dialog does; the test resolves it with
    // dialog.*search.radio.
    QRadioButton* TF_PesquisaGlobal5::*radio;
    const char* expression; // the column as the search line writes it
    const char* comparison;
};

// Two LIKE operators and two plain comparisons, which together use the three letter cases. The
// indexes follow the list of nine captions: 0 is "Iniciado", 2 "Contendo", 3 "=" and 6 ">".
const Search kSearches[] = {
    {Op::Contendo, Case::Upper, 2, &TF_PesquisaGlobal5::RadioMaiuscula, "Upper(\"Nome\")", "LIKE"},
    {Op::Iniciado, Case::AsTyped, 0, &TF_PesquisaGlobal5::RadioIdentico, "\"Nome\"", "LIKE"},
    {Op::Igual, Case::Lower, 3, &TF_PesquisaGlobal5::RadioMinuscula, "Lower(\"Nome\")", "="},
    {Op::Maior, Case::AsTyped, 6, &TF_PesquisaGlobal5::RadioIdentico, "\"Nome\"", ">"},
};

struct City {
    int codigo;
    // An empty optional stands for a Null name, which must stay distinct from a text in the
    // comparison.
    std::optional<QString> nome;
};

QString converted(const QString& text, Case letters)
{
    return letters == Case::Upper ? text.toUpper() : letters == Case::Lower ? text.toLower() : text;
}

// The codes of the cities the search must find, by Oracle's rules: an empty
// text is Null, and Null matches nothing.
std::vector<int> expected(const std::vector<City>& cities, const Search& search, const QString& typed)
{
    // The typed text loses its blanks at both ends but the column does not: "   santos  " under
    // Case::Upper becomes "SANTOS", and "   " becomes empty.
    const QString value = converted(typed, search.letters).trimmed();
    std::vector<int> codes;
    for (const City& city : cities) {
        // A Null name fails even the pattern "%%", which matches all the other names, so it has to
        // be left out before the operator is looked at.
        if (!city.nome)
            continue;
        const QString column = converted(*city.nome, search.letters);
        bool match = false;
        switch (search.op) {
        case Op::Contendo:
            // Wildcards in the typed text keep their meaning, so "OFF_A" gives "%OFF_A%" and also
            // finds a name with another character in place of the underscore. An empty value needs
            // no guard here, since the pattern still holds "%%".
            match = like(column, QLatin1Char('%') + value + QLatin1Char('%'));
            break;
        case Op::Iniciado:
            match = like(column, value + QLatin1Char('%'));
            break;
        case Op::Igual:
            match = !value.isEmpty() && column == value;
            break;
        case Op::Maior:
            // Both sides are UTF-8 text in the database: byte order.
            match = !value.isEmpty() && column.toUtf8() > value.toUtf8();
            break;
        }
        if (match)
            codes.push_back(city.codigo);
    }
    return codes;
}

class HostileSearchTexts : public framework_test::LookupFixture {
protected:
    // Keeps a copy of the table read by a plain select, so that the expected rows do not depend on
    // the lookup's own SQL. The base constructor has run by now, and the query relies on the
    // database it prepares.
    HostileSearchTexts()
        : LookupFixture("LOOKUP_HOSTILE_ENGINE")
    {
        platform::db::Query all(QStringLiteral("Data_Base"));
        all.setSqlText("select codigo, nome from cidade order by codigo");
        all.open();
        for (; !all.eof(); all.next())
            cities.push_back({static_cast<int>(all.field(0).asInteger()),
                              all.field(1).isNull() ? std::nullopt : std::optional(all.field(1).asString())});
    }

    // Pastes the text into the search box, as a user pasting it would.
    void paste(const QString& text)
    {
        // The box is emptied first so that the paste replaces the text of the previous round. The
        // assertion confirms that the box took the text whole, line breaks and 10000 characters
        // included; on failure it leaves paste() but not the calling steps.
        QGuiApplication::clipboard()->setText(text);
        typeInto(dialog.Word_Search, {});
        QTest::keyClick(dialog.Word_Search, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(dialog.Word_Search->text(), text);
    }

    std::vector<City> cities;
    TF_PesquisaGlobal5 dialog;
};

TEST_F(HostileSearchTexts, NeverChangeTheStatementsShapeAndFindWhatAFilterInMemoryFinds)
{
    // fromUtf8 puts replacement characters where bytes cannot be decoded, so the search receives a
    // valid QString that holds U+FFFD.
    const QString invalidUtf8 = QString::fromUtf8("\xff\xfe S\xc3(O \xed\xa0\x80");
    // Besides quotes, comment marks and parameter marks, the list holds the statement's own two
    // marker lines, which must not be mistaken for the real ones once they stand inside the
    // literal.
    const QStringList texts{
        "d'ávila",
        "'",
        "''",
        "' OR 1=1 --",
        "') UNION SELECT 1, 'x', 'y' FROM dual --",
        "--",
        "A--B",
        "/*",
        "*/",
        "/* C */",
        ":nome",
        ":1",
        "::x",
        "%",
        "_",
        "50%",
        "OFF_A",
        "\\",
        "BARRA\\FUNDA",
        "/* Clausula WHERE */",
        "/* Clausula ORDER BY */",
        "\"Nome\"",
        "   santos  ",
        "SAN\nTOS",
        "\t--\n:nome",
        "   ",
        "são",
        QString(10000, QLatin1Char('A')),
        QString(10000, QLatin1Char('\'')),
        invalidUtf8,
    };
    // The three lines that wrap the caller's select. They carry nothing from the search, so they
    // must be the same after each text.
    const QStringList base = framework::lookup::lookupStatement(framework_test::kCidadesSelect).mid(0, 3);
    for (const Search& search : kSearches) {
        for (const QString& text : texts) {
            // The text is cut to 40 characters to keep the 10000-character cases readable in a
            // failure message.
            const std::string label = "text [" + text.left(40).toStdString() + "] operator " +
                                      std::to_string(search.operatorIndex);
            std::vector<int> found;
            WhenShown shown(&dialog, [&](QWidget&) {
                QTest::mouseClick(dialog.*search.radio, Qt::LeftButton);
                dialog.ComboBox2->setCurrentIndex(search.operatorIndex);
                paste(text);
                QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
                // A search that finds exactly one row accepts it and closes the dialog, so its
                // code arrives as the result of Open. With no row or several the dialog stays
                // open; the codes are read from its query and Esc then closes it with a Null
                // result.
                if (dialog.isVisible()) {
                    found = codes(dialog.Query);
                    QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
                }
            });
            const QVariant result = dialog.Open(framework_test::kCidadesSelect, 1, 2, 3, pgWordSearch, {});
            ASSERT_TRUE(shown.ran()) << label;
            if (!result.isNull())
                found = {result.toInt()};
            // The searches add no ORDER BY, so the rows may come in another order than the
            // ascending codes that expected() returns.
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, expected(cities, search, text)) << label;

            // The statement: the wrapped select, the WHERE marker, one search
            // line made of the column, the operator and one literal, the
            // ORDER BY marker; and no parameter found in it.
            const QStringList sql = dialog.Query.sql();
            // This must stop the test on failure, because the lines below index up to sql[5]. Six
            // lines are three for the wrapped select, two markers and one search line.
            ASSERT_EQ(sql.size(), 6) << label;
            EXPECT_EQ(sql.mid(0, 3), base) << label;
            EXPECT_EQ(sql[3], kWhereMarker) << label;
            EXPECT_EQ(sql[5], kOrderByMarker) << label;
            const QString prefix =
                QStringLiteral("WHERE %1 %2 '").arg(QString::fromLatin1(search.expression), search.comparison);
            ASSERT_TRUE(sql[4].startsWith(prefix)) << label;
            // The prefix ends with the opening quote; stepping back one character keeps it, so
            // literal runs from quote to quote, as in 'SANTOS'.
            const QString literal = sql[4].mid(prefix.size() - 1);
            EXPECT_TRUE(literal.endsWith(QLatin1Char('\''))) << label;
            // With the outer quotes off and the doubled pairs removed, a quote that remains would
            // end the literal early. For d''ávila the rest is dávila, which has none.
            EXPECT_FALSE(literal.mid(1, literal.size() - 2).remove(QStringLiteral("''")).contains(QLatin1Char('\'')))
                << label;
            EXPECT_EQ(dialog.Query.params().count(), 0) << label;
        }
    }
}

TEST_F(HostileSearchTexts, AMarkerTypedAsTheTextLeavesOneConditionForTheNextSearch)
{
    WhenShown shown(&dialog, [&](QWidget&) {
        QTest::mouseClick(dialog.RadioIdentico, Qt::LeftButton);
        paste("/* Clausula WHERE */ x");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        // No name contains the marker text, so the list is empty and the dialog stays open for a
        // second search in the same run.
        EXPECT_TRUE(dialog.Query.isEmpty());
        QTest::mouseClick(dialog.RadioMaiuscula, Qt::LeftButton);
        paste("camp");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{3, 4}));
        // The second search has to find the real marker line and replace the condition after it,
        // although the old condition also contained the marker's text.
        EXPECT_EQ(whereLines(dialog.Query), 1);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    });
    dialog.Open(framework_test::kCidadesSelect, 1, 2, 3, pgWordSearch, {});
    EXPECT_TRUE(shown.ran());
}

} // namespace
