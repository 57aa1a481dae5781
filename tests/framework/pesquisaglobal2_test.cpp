// TF_PesquisaGlobal2: what sets it apart from TF_PesquisaGlobal5, driven as
// a user drives it.
#include "framework/pesquisaglobal2.h"

#include "lookupfixture.h"

#include "platform/ui/speedbutton.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>

#include <functional>

namespace {

using framework_test::WhenShown;

class PesquisaGlobal2 : public framework_test::LookupFixture {
protected:
    PesquisaGlobal2()
        : LookupFixture("LOOKUP2_ENGINE")
    {
    }

    // Opens the lookup and plays the steps inside its modal run, so a test's expectations on the
    // open dialog belong in the steps. Fields and operators count from 1: by default the first
    // column is returned, the second searched, and operator 1 is "Contendo" in this dialog.
    QVariant open(const std::function<void()>& steps, const QString& sql = framework_test::kCidadesSelect,
                  int resultField = 1, int defaultField = 2, int defaultOperator = 1, pgStyle style = pgWordSearch)
    {
        WhenShown shown(&dialog, [&](QWidget&) { steps(); });
        const QVariant result = dialog.Open(sql, resultField, defaultField, defaultOperator, style);
        EXPECT_TRUE(shown.ran());
        return result;
    }

    TF_PesquisaGlobal2 dialog;
};

TEST_F(PesquisaGlobal2, ASearchOnlyListsAndTheUserAccepts)
{
    const QVariant result = open([&] {
        EXPECT_TRUE(dialog.Word_Search->hasFocus());
        // "Contendo" comes first in this list.
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Contendo");
        EXPECT_EQ(dialog.ComboBox2->itemText(1), "Iniciado");
        EXPECT_EQ(dialog.ComboBox2->itemText(2), "Finalizado");
        typeInto(dialog.Word_Search, "campinas");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        // One row is not accepted by itself; Enter searched and moved to the grid.
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{3}));
        EXPECT_TRUE(dialog.DBGrid1->view()->hasFocus());
        // The focus is in the grid by now, so this second Enter accepts the row, whereas the first
        // one searched.
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
    });
    EXPECT_EQ(result.toInt(), 3);
}

TEST_F(PesquisaGlobal2, TheSearchButtonIsAlwaysEnabledAndAnEmptyTextListsEveryName)
{
    open([&] {
        EXPECT_TRUE(dialog.B_Pesquisa->isEnabled());
        // The box is empty, and the search still runs with the pattern '%%'. A city whose name is
        // Null does not match it.
        QTest::mouseClick(dialog.B_Pesquisa, Qt::LeftButton);
        // LIKE '%%': every row with a name.
        EXPECT_EQ(codes(dialog.Query).size(), 12u);
        typeInto(dialog.Word_Search, "são");
        // F3 searches just as Enter does, and the new condition replaces the one left by the empty
        // search.
        QTest::keyClick(dialog.Word_Search, Qt::Key_F3);
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{1, 4, 7}));
        EXPECT_EQ(whereLines(dialog.Query), 1);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal2, RowIdIsShownAndSearchable)
{
    const QString sql = QStringLiteral("select c.rowid, c.codigo \"Código\", c.nome \"Nome\" from cidade c");
    open(
        [&] {
            // ROWID counts as a column here, so it makes three entries and default field 1 selects
            // it. Código is therefore result column 2.
            EXPECT_EQ(dialog.ComboBox1->count(), 3);
            EXPECT_EQ(dialog.ComboBox1->currentText(), "ROWID");
            EXPECT_TRUE(dialog.DBGrid1->columnByField("ROWID")->visible());
            QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
        },
        sql, 2, 1);
}

TEST_F(PesquisaGlobal2, TitleClicksOrderAscendingOnly)
{
    const QVariant result = open([&] {
        // The second click would reverse the order if the direction alternated; the last line
        // stays without DESC.
        clickTitle(dialog.DBGrid1, "Nome");
        clickTitle(dialog.DBGrid1, "Nome");
        EXPECT_EQ(dialog.Query.sql().last(), "ORDER BY \"Nome\"");
        EXPECT_EQ(codes(dialog.Query).front(), 9);
        // The grid's own Enter accepts too.
        clickRow(dialog.DBGrid1, 1);
        // With the OK action disabled, Enter cannot be answered through it, so an accepted row
        // proves that the grid handles the key itself. The action is enabled again after the run.
        dialog.OK1->setEnabled(false);
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
    });
    dialog.OK1->setEnabled(true);
    // clickRow counts from 0, so row 1 is the second name in order, the one after code 9.
    EXPECT_EQ(result.toInt(), 10);
}

TEST_F(PesquisaGlobal2, SingleStyleHidesThePanel)
{
    open(
        [&] {
            EXPECT_FALSE(dialog.Panel1->isVisible());
            EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
            EXPECT_EQ(dialog.Tag, 0);
            // The search box is hidden along with its panel in this style, so Esc is sent to the
            // grid.
            QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Escape);
        },
        framework_test::kCidadesSelect, 1, 2, 1, pgSingle);
}

} // namespace
