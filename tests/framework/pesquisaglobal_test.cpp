// TF_PesquisaGlobal: the caller's statement with its WordSearch parameter,
// the whole accepted row, and the title clicks that alternate the order.
#include "framework/pesquisaglobal.h"

#include "lookupfixture.h"

#include "platform/ui/messagebox.h"

#include <QAction>
#include <QRadioButton>

#include <functional>
#include <stdexcept>

namespace {

using framework_test::WhenShown;

// The parameter is compared with upper(c.nome), so the typed text has to reach the database in
// capitals: "são" is bound as "%SÃO%". The quoted aliases are the grid titles, and the ordering
// test finds them again in the ORDER BY.
const QString kWordSearchSelect =
    QStringLiteral("select c.codigo \"Código\", c.nome \"Nome\"\n  from cidade c\n where upper(c.nome) like :WordSearch");

class PesquisaGlobal : public framework_test::LookupFixture {
protected:
    PesquisaGlobal()
        : LookupFixture("LOOKUP_WORD_ENGINE")
    {
        dialog.Query.setSqlText(kWordSearchSelect);
        // ResultField counts columns from one. With 2 the dialog returns Nome, as in "SÃO PAULO";
        // with 1 it would return the code.
        dialog.ResultField = 2;
        dialog.WordSearch = true;
    }

    // Open returns only after the dialog has closed, so the steps are registered beforehand and
    // run while it is visible. The steps must end by closing the dialog, with Return in the grid
    // or Escape. The check on ran() matters because expectations inside steps that never ran would
    // pass unnoticed.
    QVariant open(const std::function<void()>& steps)
    {
        WhenShown shown(&dialog, [&](QWidget&) { steps(); });
        const QVariant result = dialog.Open();
        EXPECT_TRUE(shown.ran());
        return result;
    }

    void search(const QString& text)
    {
        typeInto(dialog.Word_Search, text);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
    }

    // One dialog serves the whole test, so Results and the query's statement carry over from one
    // open() to the next.
    TF_PesquisaGlobal dialog;
};

TEST_F(PesquisaGlobal, TheWordSearchFillsTheParameterAndOkReturnsTheWholeRow)
{
    const QVariant result = open([&] {
        EXPECT_TRUE(dialog.Word_Search->hasFocus());
        // The empty search still filters, with "%%", and LIKE never matches a null. That is why 12
        // rows are expected here and 13 from the statement without a condition.
        EXPECT_EQ(codes(dialog.Query).size(), 12u);
        search("são");
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{1, 4, 7}));
        EXPECT_EQ(dialog.Query.paramByName("WordSearch").asString(), "%SÃO%");
        QTest::mouseClick(dialog.RadioIniciado, Qt::LeftButton);
        search("s");
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{1, 2, 4, 7}));
        QTest::mouseClick(dialog.RadioFinalizado, Qt::LeftButton);
        // The blank after "paulo" must not spoil the match: the name comes back as "SÃO PAULO",
        // with nothing after it.
        search("paulo ");
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{1}));
        EXPECT_TRUE(dialog.DBGrid1->view()->hasFocus());
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
    });
    EXPECT_EQ(result.toString(), "SÃO PAULO");
    // An assertion, because the reads below depend on a complete row. GetResults counts from one,
    // so with two columns both 0 and 3 are out of range.
    ASSERT_EQ(dialog.Results.size(), 2u);
    EXPECT_EQ(dialog.GetResults(1).toInt(), 1);
    EXPECT_EQ(dialog.GetResults(2).toString(), "SÃO PAULO");
    EXPECT_THROW(dialog.GetResults(3), std::out_of_range);
    EXPECT_THROW(dialog.GetResults(0), std::out_of_range);
    // The query is closed by now, so the values above come from what the dialog kept and not from
    // the current row.
    EXPECT_FALSE(dialog.Query.active());
}

TEST_F(PesquisaGlobal, CancelReturnsNullAndKeepsTheResultsAndAShowClearsTheSearch)
{
    open([&] {
        search("santos");
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
    });
    // The second showing starts from an empty box and a query run with "%%", so "santos" from the
    // first showing no longer filters.
    const QVariant result = open([&] {
        EXPECT_TRUE(dialog.Word_Search->text().isEmpty());
        EXPECT_EQ(dialog.Query.paramByName("WordSearch").asString(), "%%");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    });
    // Only the null return tells a caller about the cancel. Results still holds SANTOS from the
    // opening before, so GetResults alone would look like a fresh choice.
    EXPECT_TRUE(result.isNull());
    ASSERT_EQ(dialog.Results.size(), 2u);
    EXPECT_EQ(dialog.GetResults(2).toString(), "SANTOS");
}

TEST_F(PesquisaGlobal, WithoutWordSearchThePanelIsHidden)
{
    // The flag and the statement change together: this statement has no :WordSearch for the dialog
    // to fill.
    dialog.WordSearch = false;
    dialog.Query.setSqlText("select c.codigo \"Código\", c.nome \"Nome\" from cidade c");
    dialog.ResultField = 1;
    const QVariant result = open([&] {
        EXPECT_FALSE(dialog.Panel1->isVisible());
        EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
        EXPECT_EQ(codes(dialog.Query).size(), 13u);
        clickRow(dialog.DBGrid1, 2);
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
    });
    EXPECT_EQ(result.toInt(), 3);
}

TEST_F(PesquisaGlobal, ThreeClicksOnOneTitleGiveAscendingDescendingAscending)
{
    open([&] {
        search("são");
        clickTitle(dialog.DBGrid1, "Nome");
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{4, 1, 7}));
        // The direction also stands in a comment at the end of the statement, so this check fixes
        // the exact text that a click leaves behind.
        EXPECT_TRUE(dialog.Query.sqlText().endsWith("order by \"Nome\" ASC /* ORDER ASC */"));
        clickTitle(dialog.DBGrid1, "Nome");
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{7, 1, 4}));
        clickTitle(dialog.DBGrid1, "Nome");
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{4, 1, 7}));
        // The condition and its parameter stayed; another title starts ascending.
        EXPECT_EQ(dialog.Query.paramByName("WordSearch").asString(), "%SÃO%");
        clickTitle(dialog.DBGrid1, "Código");
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{1, 4, 7}));
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal, ABadOrderingShowsErroNoFiltroAndRecovers)
{
    // An ORDER BY inside a sub-query comes before the WHERE: the rewrite
    // cuts the statement there and the database refuses what is left.
    dialog.Query.setSqlText(
        "select * from (select c.codigo \"Código\", c.nome \"Nome\" from cidade c order by c.codigo)\n"
        " where upper(\"Nome\") like :WordSearch");
    QStringList messages;
    platform::ui::ScopedMessageBoxHook hook([&](platform::ui::MessageKind kind, const QString& text, platform::ui::ButtonSet) {
        EXPECT_EQ(kind, platform::ui::MessageKind::Error);
        messages << text;
        return static_cast<int>(platform::ui::mrOk);
    });
    open([&] {
        search("camp");
        // Taken after the search and before the click, so it is the statement that the failed
        // ordering has to put back.
        const QStringList before = dialog.Query.sql();
        clickTitle(dialog.DBGrid1, "Nome");
        EXPECT_EQ(messages, QStringList{"Erro no filtro!"});
        EXPECT_EQ(dialog.Query.sql(), before);
        EXPECT_EQ(dialog.Query.paramByName("WordSearch").asString(), "%CAMP%");
        // Text and parameter alone are not enough: the query must be open again with the rows
        // found before the click.
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{3, 4}));
        // An override cursor stays until it is restored, so one left behind by the failure would
        // cover the whole application.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    });
}

} // namespace
