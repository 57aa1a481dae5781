// TF_PesquisaGlobal5 driven as a user drives it: typing, Enter, clicks on the
// grid and its titles, Esc, against the embedded engine.
#include "framework/pesquisaglobal5.h"

#include "lookupfixture.h"

#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>

#include <exception>
#include <functional>

namespace {

using framework_test::WhenShown;

class PesquisaGlobal5 : public framework_test::LookupFixture {
protected:
    PesquisaGlobal5()
        : LookupFixture("LOOKUP5_ENGINE")
    {
    }

    // Opens the dialog on the cities with the most common call pattern
    // (code returned, name searched with "Contendo") and plays the steps.
    QVariant open(const std::function<void()>& steps, const QString& sql = framework_test::kCidadesSelect,
                  int resultField = 1, int defaultField = 2, int defaultOperator = 3, pgStyle style = pgWordSearch,
                  const QString& orderField = {})
    {
        // Must exist before Open is called, since Open does not return until the dialog closes and
        // the steps run from the timer meanwhile.
        WhenShown shown(&dialog, [&](QWidget&) { steps(); });
        const QVariant result = dialog.Open(sql, resultField, defaultField, defaultOperator, style, orderField);
        EXPECT_TRUE(shown.ran());
        return result;
    }

    // Replaces the text in the box and presses Enter. When exactly one row is found, the dialog is
    // already closed on return, so steps that go on must expect none or several.
    void search(const QString& text)
    {
        typeInto(dialog.Word_Search, text);
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
    }

    TF_PesquisaGlobal5 dialog;
};

TEST_F(PesquisaGlobal5, ASearchThatFindsOneRowReturnsItWithoutOk)
{
    const QVariant result = open([&] {
        EXPECT_TRUE(dialog.Word_Search->hasFocus());
        search("campinas");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(result.toInt(), 3);
    // Open closes its query before it returns, so the result is a value that no longer depends on
    // the current row.
    EXPECT_FALSE(dialog.Query.active());
}

TEST_F(PesquisaGlobal5, SeveralRowsStopSilentlyOnTheFirstAndTheUserPicksOne)
{
    const QVariant result = open([&] {
        search("são");
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Query.recNo(), 1);
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{1, 4, 7}));
        // The stop ended the search: the focus stays in the search box.
        EXPECT_TRUE(dialog.Word_Search->hasFocus());
        // The focus was still in the search box. A click on row 0 moves it to the grid, Down goes
        // to the second row, code 4, and Enter accepts that one.
        clickRow(dialog.DBGrid1, 0);
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Down);
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
    });
    EXPECT_EQ(result.toInt(), 4);
}

TEST_F(PesquisaGlobal5, ANameWithAnApostropheFindsItsRows)
{
    // The apostrophe is doubled in the literal, as in '%D''ÁVILA%'. Both texts match a single row,
    // so the code comes back without OK.
    EXPECT_EQ(open([&] { search("d'ávila"); }).toInt(), 5);
    EXPECT_EQ(open([&] { search("o'brien's"); }).toInt(), 13);
}

TEST_F(PesquisaGlobal5, UpperCaseFindsAccentedLettersTypedInLowerCase)
{
    // The database upper-cases "SÃO PAULO" fully; so must the typed text.
    EXPECT_EQ(open([&] { search("são paulo"); }).toInt(), 1);
    EXPECT_EQ(open([&] {
                  // The other direction: the column goes through Lower and the typed capitals, Ç
                  // and Ã included, are converted to match it.
                  QTest::mouseClick(dialog.RadioMinuscula, Qt::LeftButton);
                  search("SÃO LOURENÇO");
              }).toInt(),
              7);
}

TEST_F(PesquisaGlobal5, TwoSearchesNeverLeaveTwoConditions)
{
    open([&] {
        search("são");
        EXPECT_EQ(whereLines(dialog.Query), 1);
        // "camp" is chosen because it finds two cities. A text with one match would close the
        // dialog before the conditions could be counted.
        search("camp");
        ASSERT_TRUE(dialog.isVisible()) << "one row would have closed the dialog";
        EXPECT_EQ(whereLines(dialog.Query), 1);
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{3, 4}));
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    });
    // The statement can still be read after the dialog has closed. Its six lines are three for the
    // wrapped select, the WHERE marker, one condition and the ORDER BY marker.
    EXPECT_EQ(dialog.Query.sql().size(), 6);
}

TEST_F(PesquisaGlobal5, ATitleClickKeepsTheSearchAndReplacesTheOrdering)
{
    open([&] {
        search("são");
        clickTitle(dialog.DBGrid1, "Nome");
        // The same three cities as the search found, now by name: the click reopened the query
        // with the condition still in place.
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{4, 1, 7}));
        EXPECT_EQ(dialog.Query.sql().last(), "ORDER BY \"Nome\"");
        clickTitle(dialog.DBGrid1, "UF");
        clickTitle(dialog.DBGrid1, "Código");
        // Three different titles have been clicked by now. The rows follow the last one, and a
        // single ORDER BY line remains.
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{1, 4, 7}));
        EXPECT_EQ(whereLines(dialog.Query), 1);
        EXPECT_EQ(linesStartingWith(dialog.Query, "ORDER BY "), 1);
        // Ascending only: a second click on the same title changes nothing.
        clickTitle(dialog.DBGrid1, "Código");
        EXPECT_EQ(dialog.Query.sql().last(), "ORDER BY \"Código\"");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal5, RowIdIsHiddenAndLeftOutOfTheSearchButCounted)
{
    // ROWID is the first column of this select. The search list leaves it out and shows two
    // entries, but the numbers passed to Open count it, so 2 means Código and 3 means Nome.
    const QString sql = QStringLiteral("select c.rowid, c.codigo \"Código\", c.nome \"Nome\" from cidade c");
    const QVariant result = open(
        [&] {
            EXPECT_EQ(dialog.ComboBox1->count(), 2);
            EXPECT_EQ(dialog.ComboBox1->itemText(0), "Código");
            EXPECT_EQ(dialog.ComboBox1->currentText(), "Nome");
            ASSERT_NE(dialog.DBGrid1->columnByField("ROWID"), nullptr);
            EXPECT_FALSE(dialog.DBGrid1->columnByField("ROWID")->visible());
            EXPECT_TRUE(dialog.DBGrid1->columnByField("Nome")->visible());
            search("santos");
        },
        sql, 2, 3, 3);
    EXPECT_EQ(result.toInt(), 2);
}

TEST_F(PesquisaGlobal5, EscTheCloseButtonAndOkOnAnEmptyListReturnNull)
{
    // Ways to leave without a row. Each runs in an opening of its own, and the name identifies the
    // failing one.
    const std::vector<std::pair<const char*, std::function<void()>>> closings{
        {"Esc in the search box", [&] { QTest::keyClick(dialog.Word_Search, Qt::Key_Escape); }},
        {"Esc in the grid",
         [&] {
             clickRow(dialog.DBGrid1, 0);
             QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Escape);
         }},
        {"the window's close button", [&] { dialog.close(); }},
        {"Cancela", [&] { QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton); }},
        {"OK on an empty list",
         [&] {
             // A search that finds nothing leaves the dialog open, and OK then has no current row
             // to return.
             search("nenhuma cidade");
             ASSERT_TRUE(dialog.isVisible());
             EXPECT_TRUE(dialog.Query.isEmpty());
             QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
         }},
    };
    for (const auto& [name, close] : closings) {
        const QVariant result = open(close);
        EXPECT_TRUE(result.isNull()) << name;
    }
    // Accepting a listed row returns it, by double-click as by OK.
    EXPECT_EQ(open([&] {
                  // The cell's position is known once the grid is laid out, so it is computed
                  // inside the steps. The click before the double-click makes row 1, the second
                  // city, the current one.
                  const QRect cell = dialog.DBGrid1->view()->visualRect(dialog.DBGrid1->model()->index(1, 0));
                  QTest::mouseClick(dialog.DBGrid1->view()->viewport(), Qt::LeftButton, {}, cell.center());
                  QTest::mouseDClick(dialog.DBGrid1->view()->viewport(), Qt::LeftButton, {}, cell.center());
              }).toInt(),
              2);
}

TEST_F(PesquisaGlobal5, SingleStyleShowsTheListAloneInTheGivenOrder)
{
    const QVariant result = open(
        [&] {
            EXPECT_FALSE(dialog.Panel1->isVisible());
            EXPECT_FALSE(dialog.B_Localiza->isVisible());
            EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
            EXPECT_EQ(dialog.Tag, 0);
            EXPECT_TRUE(dialog.DBGrid1->view()->hasFocus());
            // The search action is disabled in this style, so F3 must leave the statement without
            // a condition.
            QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_F3);
            EXPECT_EQ(whereLines(dialog.Query), 0);
            QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Return);
        },
        framework_test::kCidadesSelect, 2, 2, 3, pgSingle, " Nome ");
    // The ordering field is passed as " Nome " and trimmed, so the first row is the lowest name.
    // Result column 2 returns that name instead of the code.
    EXPECT_EQ(result.toString(), "A--B /* C */ :nome");
}

TEST_F(PesquisaGlobal5, TheSearchTextAndCaseOptionStayForTheNextCall)
{
    EXPECT_EQ(open([&] {
                  EXPECT_EQ(dialog.Tag, 1);
                  // The box is still empty on the first call, and the search button follows its
                  // text.
                  EXPECT_FALSE(dialog.B_Localiza->isEnabled());
                  QTest::mouseClick(dialog.RadioIdentico, Qt::LeftButton);
                  search("SANTOS");
              }).toInt(),
              2);
    open([&] {
        EXPECT_EQ(dialog.Word_Search->text(), "SANTOS");
        // The kept text is selected as well, so typing replaces it, while Enter would search for
        // it again.
        EXPECT_EQ(dialog.Word_Search->selectedText(), "SANTOS");
        EXPECT_TRUE(dialog.RadioIdentico->isChecked());
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        // Open sets the operator each time: "Iniciado" here.
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Iniciado");
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    },
         framework_test::kCidadesSelect, 1, 2, 1);
}

TEST_F(PesquisaGlobal5, AnEmptySearchBoxSearchesNothing)
{
    open([&] {
        // Typing a letter first shows the button turning on, so its being off after the text is
        // cleared is a real change and not just the starting state.
        typeInto(dialog.Word_Search, "x");
        EXPECT_TRUE(dialog.B_Localiza->isEnabled());
        typeInto(dialog.Word_Search, "");
        EXPECT_FALSE(dialog.B_Localiza->isEnabled());
        QTest::keyClick(dialog.Word_Search, Qt::Key_Return);
        QTest::keyClick(dialog.Word_Search, Qt::Key_F3);
        EXPECT_EQ(whereLines(dialog.Query), 0);
        // Neither key ran a search, so the full list of 13 is still there, including a city
        // without a name that a '%%' search would have dropped.
        EXPECT_EQ(codes(dialog.Query).size(), 13u);
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal5, TheOperatorsAreListedInTheirOrder)
{
    open([&] {
        QStringList items;
        for (int i = 0; i < dialog.ComboBox2->count(); ++i)
            items << dialog.ComboBox2->itemText(i);
        EXPECT_EQ(items, (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
        EXPECT_EQ(dialog.ComboBox2->currentText(), "Contendo");
        // Index 1 is "Finalizado", which puts the wildcard in front: '%S' finds the names that end
        // in S.
        dialog.ComboBox2->setCurrentIndex(1);
        search("S");
        EXPECT_EQ(codes(dialog.Query), (std::vector<int>{2, 3, 4, 13}));
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal5, ABadSelectFailsBeforeTheDialogShowsAndRestoresTheCursor)
{
    // The select is refused while Open prepares the list, before a modal run begins, so the error
    // reaches the caller directly and no steps are needed to close a window.
    EXPECT_THROW(dialog.Open("select nada from cidade", 1, 1, 1, pgWordSearch, {}), std::exception);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Query.active());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PesquisaGlobal5, AFailedSearchReachesTheErrorHandlerWithTheCursorRestored)
{
    QString reported;
    // An error raised while a key is handled inside the modal run goes to the application's
    // handler and does not leave Open, so the text is collected here.
    app.setExceptionHandler([&](std::exception_ptr error) { reported = platform::ui::exceptionText(error); });
    open([&] {
        // The code compared as typed with a text: the database refuses it.
        QTest::mouseClick(dialog.RadioIdentico, Qt::LeftButton);
        // Entry 0 is Código, a number, and operator 3 is "=". With the case option off there is no
        // Upper or Lower around the column, so Oracle tries to turn 'abc' into a number and
        // answers ORA-01722.
        dialog.ComboBox1->setCurrentIndex(0);
        dialog.ComboBox2->setCurrentIndex(3);
        search("abc");
        EXPECT_TRUE(reported.contains("ORA-01722")) << reported.toStdString();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // A failed search does not end the dialog: the user can correct the text, or leave with
        // Esc as here.
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(dialog.Word_Search, Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal5, AResultColumnBeyondTheSelectFailsAfterOk)
{
    // Written without open(), because EXPECT_THROW has to enclose the call to Open. The result
    // column is read after OK is pressed, so the dialog opens normally with column 4 and fails on
    // accepting.
    WhenShown shown(&dialog, [&](QWidget&) { QTest::mouseClick(dialog.B_OK, Qt::LeftButton); });
    EXPECT_THROW(dialog.Open(framework_test::kCidadesSelect, 4, 2, 3, pgWordSearch, {}), std::exception);
    EXPECT_TRUE(shown.ran());
    EXPECT_FALSE(dialog.Query.active());
}

TEST_F(PesquisaGlobal5, ALargeListOpensWithoutReadingEveryRowAndScrolls)
{
    // The rows must be in the table before the dialog runs its select.
    addManyCities(200000);
    open([&] {
        // recordCount() gives the rows read so far, not the size of the table, which makes it a
        // measure of how much the dialog fetched on opening.
        const int first = dialog.Query.recordCount();
        EXPECT_LT(first, 200);
        clickRow(dialog.DBGrid1, 0);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_PageDown);
        EXPECT_GT(dialog.Query.recNo(), 100);
        EXPECT_GT(dialog.Query.recordCount(), first);
        // Scrolling fetched more rows, but far fewer than 200000: reading goes along with the
        // position in the grid and does not run to the end.
        EXPECT_LT(dialog.Query.recordCount(), 2000);
        QTest::keyClick(dialog.DBGrid1->view(), Qt::Key_Escape);
    });
}

} // namespace
