#include "platform/ui/dbcontrols.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"
#include "dbwindowfixture.h"
#include "focusincounter.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {
namespace {

// One row of a table in an in-memory session under "Data_Base", shown by
// data-aware controls in a window with a plain edit to move the focus to.
class DbControlsTest : public DbWindowTest {
protected:
    DbControlsTest()
        : DbWindowTest("create table t(nome varchar(20), ativo integer, tipo varchar(1),"
                       " obs varchar(100), socio varchar(1), venc date);"
                       " insert into t values('Ana', 1, 'F', 'x', 'S', null);",
                       "select nome, ativo, tipo, obs, socio, venc from t")
    {
        edtNome = new TDBEdit(QStringLiteral("edtNome"), &window);
        chkAtivo = new TDBCheckBox(QStringLiteral("chkAtivo"), QStringLiteral("Ativo"), &window);
        rgTipo = new TDBRadioGroup(QStringLiteral("rgTipo"), QStringLiteral("Tipo"), &window);
        memObs = new TDBMemo(QStringLiteral("memObs"), &window);
        edtVenc = new TDBDateEdit(QStringLiteral("edtVenc"), &window);
        other = new QLineEdit(&window);
        rgTipo->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
        rgTipo->setValues({QStringLiteral("F"), QStringLiteral("J")});
        const std::pair<DataBound*, const char*> bindings[] = {
            {edtNome, "NOME"}, {chkAtivo, "ATIVO"}, {rgTipo, "TIPO"}, {memObs, "OBS"}, {edtVenc, "VENC"}};
        for (const auto& [control, fieldName] : bindings) {
            control->setDataSource(&source);
            control->setDataField(QString::fromLatin1(fieldName));
        }
        showWindow({edtNome, chkAtivo, rgTipo, memObs, edtVenc, other});
    }

    QString fieldText(const char* name) { return query.fieldByName(QString::fromLatin1(name)).asString(); }

    TDBEdit* edtNome = nullptr;
    TDBCheckBox* chkAtivo = nullptr;
    TDBRadioGroup* rgTipo = nullptr;
    TDBMemo* memObs = nullptr;
    TDBDateEdit* edtVenc = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(DbControlsTest, ControlsShowTheCurrentRecord)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(edtNome->text().toStdString(), "Ana");
    EXPECT_TRUE(chkAtivo->isChecked());
    EXPECT_EQ(rgTipo->itemIndex(), 0);
    EXPECT_EQ(memObs->toPlainText().toStdString(), "x");

    query.edit();
    query.fieldByName(QStringLiteral("ATIVO")).setAsString(QStringLiteral("0"));
    query.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("J"));
    query.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Bia"));
    EXPECT_FALSE(chkAtivo->isChecked());
    EXPECT_EQ(rgTipo->itemIndex(), 1);
    EXPECT_EQ(edtNome->text().toStdString(), "Bia");

    query.fieldByName(QStringLiteral("TIPO")).clear();
    EXPECT_EQ(rgTipo->itemIndex(), -1) << "a value no item holds chooses none";
    query.close();
    EXPECT_TRUE(edtNome->text().isEmpty());
}

// Captions that arrive after the binding (a form's translated texts) must
// show the record's item, not a group with nothing chosen.
TEST_F(DbControlsTest, ARadioGroupGivenItsItemsAfterBindingShowsTheRecordsItem)
{
    TDBRadioGroup late(QStringLiteral("rgTarde"), QStringLiteral("Tipo"), &window);
    late.setValues({QStringLiteral("J"), QStringLiteral("F")});
    late.setDataSource(&source);
    late.setDataField(QStringLiteral("TIPO"));
    late.setItems({QStringLiteral("Jurídica"), QStringLiteral("Física")});
    EXPECT_EQ(late.itemIndex(), 1);
    late.setItems({QStringLiteral("Legal"), QStringLiteral("Natural")});
    EXPECT_EQ(late.itemIndex(), 1) << "new captions keep the record's item";
}

TEST_F(DbControlsTest, TypingEditsTheRecordAndTheTextReachesTheFieldOnExitOrPost)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edtNome->setFocus();
    edtNome->selectAll();
    QTest::keyClicks(edtNome, "Carla");
    EXPECT_EQ(query.state(), db::DataSetState::Edit);
    EXPECT_EQ(fieldText("NOME").toStdString(), "Ana") << "nothing reaches the field while typing";
    other->setFocus();
    EXPECT_EQ(fieldText("NOME").toStdString(), "Carla");

    edtNome->setFocus();
    QTest::keyClicks(edtNome, "X");
    query.post(); // the record asks its controls for pending text
    EXPECT_EQ(fieldText("NOME").toStdString(), "CarlaX");
}

TEST_F(DbControlsTest, ClicksStoreTheConfiguredValues)
{
    chkAtivo->click();
    EXPECT_EQ(fieldText("ATIVO").toStdString(), "0");
    chkAtivo->click();
    EXPECT_EQ(fieldText("ATIVO").toStdString(), "1");

    chkAtivo->setValueChecked(QStringLiteral("N"));
    chkAtivo->setValueUnchecked(QStringLiteral("S"));
    chkAtivo->setDataField(QStringLiteral("SOCIO"));
    EXPECT_FALSE(chkAtivo->isChecked()) << "S is now the unticked value";
    chkAtivo->click();
    EXPECT_EQ(fieldText("SOCIO").toStdString(), "N");

    rgTipo->findChildren<QAbstractButton*>().at(1)->click();
    EXPECT_EQ(fieldText("TIPO").toStdString(), "J");
    EXPECT_EQ(query.state(), db::DataSetState::Edit);
}

TEST_F(DbControlsTest, ExitHandlerRunsOnLeavingUnlessDetached)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QStringList seenByHandler;
    edtNome->setOnExit([&](QObject*) { seenByHandler << fieldText("NOME"); });
    edtNome->setFocus();
    QTest::keyClicks(edtNome, "Z");
    other->setFocus();
    EXPECT_EQ(seenByHandler, QStringList{QStringLiteral("AnaZ")}) << "the handler sees the written field";

    edtNome->setFocus();
    QTest::keyClicks(edtNome, "W");
    {
        DetachedExitHandler detached(edtNome);
        other->setFocus(); // the text is written, the check does not run
        EXPECT_EQ(seenByHandler.size(), 1);
        EXPECT_EQ(fieldText("NOME").toStdString(), "AnaZW");
        ASSERT_TRUE(detached.handler());
        detached.handler()(edtNome); // run exactly once, by the caller
    }
    EXPECT_EQ(seenByHandler.size(), 2);
    edtNome->setFocus();
    other->setFocus();
    EXPECT_EQ(seenByHandler.size(), 3) << "the handler is back";
}

TEST_F(DbControlsTest, DetachingGivesTheHandlerBackWhenTheCheckFails)
{
    int calls = 0;
    edtNome->setOnExit([&](QObject*) {
        ++calls;
        throw SilentAbort();
    });
    try {
        DetachedExitHandler detached(edtNome);
        detached.handler()(edtNome);
    } catch (const SilentAbort&) {
    }
    ASSERT_TRUE(edtNome->onExit());
    EXPECT_EQ(calls, 1);
}

// A value the field's check refuses stays typed in the control, and the
// user stays on it, whether leaving by Tab, by a click elsewhere or by code;
// the control the user went for never gets the focus, and the exit handler
// does not run.
TEST_F(DbControlsTest, ARefusedValueKeepsTheTextAndTheFocus)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    enum class Leave { Tab, Click, Code };
    struct Case {
        const char* field;
        QWidget* control;
        ExitEventSource* exits;
        const char* typed;
        std::function<QString()> shown;
        std::vector<Leave> ways;
    };
    const Case cases[] = {
        {"NOME", edtNome, edtNome, "Q", [this] { return edtNome->text(); }, {Leave::Tab, Leave::Click, Leave::Code}},
        {"OBS", memObs, memObs, "Q", [this] { return memObs->toPlainText(); }, {Leave::Tab, Leave::Click, Leave::Code}},
        {"VENC", edtVenc, edtVenc, "15032024", [this] { return edtVenc->text(); }, {Leave::Click, Leave::Code}},
    };
    FocusInCounter otherFocus(other);
    const FocusInCounter checkBoxFocus(chkAtivo);
    const auto leave = [this](QWidget* control, Leave how) {
        if (how == Leave::Tab)
            QTest::keyClick(control, Qt::Key_Tab);
        else if (how == Leave::Click)
            QTest::mouseClick(other, Qt::LeftButton);
        else
            other->setFocus();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        db::Field& field = query.fieldByName(QString::fromLatin1(c.field));
        const QString before = field.asString();
        int refusals = 0;
        field.setOnValidate([&](db::Field&) {
            ++refusals;
            throw SilentAbort();
        });
        int exits = 0;
        c.exits->setOnExit([&](QObject*) { ++exits; });
        QTest::mouseClick(c.control, Qt::LeftButton);
        c.control->setFocus();
        QTest::keyClicks(c.control, c.typed);
        const QString typed = c.shown();
        for (Leave how : c.ways) {
            SCOPED_TRACE(static_cast<int>(how));
            const int refusedBefore = refusals;
            leave(c.control, how);
            EXPECT_TRUE(c.control->hasFocus());
            EXPECT_EQ(c.shown(), typed);
            EXPECT_EQ(field.asString(), before);
            EXPECT_EQ(refusals, refusedBefore + 1) << "one check for one attempt";
        }
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(otherFocus.count, 0);
        EXPECT_EQ(checkBoxFocus.count, 0);
        EXPECT_EQ(other->text().toStdString(), "") << "the click that was refused typed nothing there";

        // Accepted at last, the value goes in and the user moves on.
        field.setOnValidate(nullptr);
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(other->hasFocus());
        EXPECT_NE(field.asString(), before);
        EXPECT_EQ(exits, 1);
        c.exits->setOnExit(nullptr);
        otherFocus.count = 0;
    }
}

// Typing a date into an empty box gives that date; a click into a filled
// date selects the part clicked, so typing replaces it; Delete over the
// whole date empties it.
TEST_F(DbControlsTest, DatesAreTypedIntoTheirParts)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    db::Field& venc = query.fieldByName(QStringLiteral("VENC"));
    QLineEdit* text = edtVenc->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    const auto clickAt = [&](int character) {
        // In the middle of the character, where a user aims.
        const QString shown = text->text();
        const int x = text->fontMetrics().horizontalAdvance(shown.left(character)) +
                      text->fontMetrics().horizontalAdvance(shown.mid(character, 1)) / 2 + 2;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
    };
    const auto leave = [&] {
        QTest::mouseClick(other, Qt::LeftButton);
        ASSERT_TRUE(other->hasFocus());
    };

    const struct {
        const char* what;
        QDate start; // null: the field is empty
        int clickedCharacter;
        const char* typed;
        QDate expected;
    } cases[] = {
        {"typed into an empty date", {}, 0, "15032024", QDate(2024, 3, 15)},
        {"typed into an empty date clicked anywhere", {}, 7, "01122025", QDate(2025, 12, 1)},
        {"the day clicked", QDate(2023, 2, 1), 1, "15", QDate(2023, 2, 15)},
        {"the month clicked", QDate(2023, 2, 1), 4, "05", QDate(2023, 5, 1)},
        {"the year clicked", QDate(2023, 2, 1), 8, "2024", QDate(2024, 2, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        query.edit();
        if (c.start.isValid())
            venc.setAsDateTime(QDateTime(c.start, QTime(0, 0)));
        else
            venc.clear();
        clickAt(c.clickedCharacter);
        ASSERT_TRUE(edtVenc->hasFocus());
        QTest::keyClicks(edtVenc, c.typed);
        QTest::keyClick(edtVenc, Qt::Key_Return);
        leave();
        ASSERT_FALSE(venc.isNull());
        EXPECT_EQ(venc.asDateTime().date(), c.expected);
    }

    clickAt(1);
    QTest::keyClick(edtVenc, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edtVenc, Qt::Key_Delete);
    leave();
    EXPECT_TRUE(venc.isNull()) << "Delete over the whole date empties it";
}

// The calendar of an empty date opens at today's month, not at the lowest
// date the box can hold; a filled date's at its own.
TEST_F(DbControlsTest, TheCalendarOfAnEmptyDateOpensAtToday)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    db::Field& venc = query.fieldByName(QStringLiteral("VENC"));
    const QDate today = QDate::currentDate();
    const struct {
        QDate value;
        QDate shown;
    } cases[] = {{{}, today}, {QDate(2021, 7, 9), QDate(2021, 7, 1)}};
    for (const auto& c : cases) {
        query.edit();
        if (c.value.isValid())
            venc.setAsDateTime(QDateTime(c.value, QTime(0, 0)));
        else
            venc.clear();
        // The arrow at the right end of the box.
        QTest::mouseClick(edtVenc, Qt::LeftButton, {}, QPoint(edtVenc->width() - 6, edtVenc->height() / 2));
        QCalendarWidget* calendar = edtVenc->calendarWidget();
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->yearShown(), c.shown.year());
        EXPECT_EQ(calendar->monthShown(), c.shown.month());
        calendar->window()->close();
    }
    EXPECT_FALSE(edtVenc->isNull()) << "the filled date stays";
}

// Tab and Shift+Tab leave a memo as they leave every other control; the
// memo keeps its text.
TEST_F(DbControlsTest, TabLeavesTheMemo)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    memObs->setFocus();
    QTest::keyClicks(memObs, "ab");
    QTest::keyClick(memObs, Qt::Key_Tab);
    EXPECT_FALSE(memObs->hasFocus());
    EXPECT_TRUE(edtVenc->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_TRUE(memObs->hasFocus());
    QTest::keyClick(memObs, Qt::Key_Backtab);
    EXPECT_FALSE(memObs->hasFocus());
    EXPECT_EQ(memObs->toPlainText().toStdString(), "abx");
    EXPECT_EQ(fieldText("OBS").toStdString(), "abx");
}

TEST_F(DbControlsTest, NoOpenQueryMeansNoEditing)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    query.close();
    chkAtivo->click();
    EXPECT_FALSE(chkAtivo->isChecked());
    edtNome->setFocus();
    QTest::keyClicks(edtNome, "abc");
    EXPECT_TRUE(edtNome->text().isEmpty());
}

} // namespace
} // namespace platform::ui
