// The detail form as a user meets it: saving, saving and starting another,
// deleting, leaving with typing, exit checks, the read-only mode, and saves
// and deletes that fail at each of their statements.
#include "formstest.h"

#include "platform/db/database.h"
#include "platform/db/databaseerror.h"
#include "platform/db/query.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"

#include <QAction>
#include <QLayout>
#include <QTableView>
#include <QTest>

namespace demo {
namespace {

using platform::ui::mrCancel;
using platform::ui::mrNo;
using platform::ui::mrYes;

// The tests compare whole message lists with this text, so it must match the form's Portuguese
// string letter by letter.
const QString kSaveQuestion = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Each test starts with the list on screen. The editor is the list's own F_Detalhe, one object
// reused at each opening, so what an opening leaves on it (disabled buttons, the shows counter) is
// there at the next one unless the form puts it back.
class DetailTest : public FormsTest {
public:
    void SetUp() override
    {
        FormsTest::SetUp();
        showList();
    }
    F_CidadeDetalhe& detail() { return *list->F_Detalhe; }
    platform::db::Query& mainTable() { return *list->MainTable; }
    // Reads the current record of the list's data set, which the editor works on too, so it shows
    // typing that is not saved yet: NOME can read SANTOS NOVO here while stored() still has
    // SANTOS.
    QString fieldText(const char* name) { return mainTable().fieldByName(QString::fromLatin1(name)).asString(); }

    // Opens the record editor with the list's button; `step` plays the user.
    void change(std::function<void(F_CidadeDetalhe&)> step)
    {
        // The step is queued before the click, because the click opens the window modally and
        // returns after it has closed. Expectations inside the step see the open editor, those
        // after change() see the list again.
        inModal([this, step](QWidget&) { step(detail()); });
        QTest::mouseClick(list->B_Altera, Qt::LeftButton);
    }
    void add(std::function<void(F_CidadeDetalhe&)> step)
    {
        inModal([this, step](QWidget&) { step(detail()); });
        QTest::mouseClick(list->B_Novo, Qt::LeftButton);
    }
    static void escape(F_CidadeDetalhe& d)
    {
        // Esc goes to the focused control, as a real key press would; with no focus anywhere the
        // form gets it directly.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &d, Qt::Key_Escape);
    }
};

TEST_F(DetailTest, SaveWritesTheNewRowOnceAndTheListShowsIt)
{
    add([](F_CidadeDetalhe& d) {
        EXPECT_TRUE(d.edtCodigo->hasFocus());  // FirstTabField
        type(d.edtCodigo, QStringLiteral("9"));
        type(d.edtNome, QStringLiteral("NOVA"));
        type(d.edtUf, QStringLiteral("AC"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
    });
    EXPECT_FALSE(detail().isVisible());
    // A stored city reads CODIGO|NOME|UF. A log row has the same first two parts and then a
    // letter, G after a save and E after a delete. Comparing the whole log also proves that the
    // save was logged once.
    EXPECT_EQ(stored().last(), QStringLiteral("9|NOVA|AC"));
    EXPECT_EQ(stored(QStringLiteral("cidade_log")), QStringList{"9|NOVA|G"});
    EXPECT_TRUE(listed().contains(QStringLiteral("9")));
    EXPECT_EQ(mainTable().state(), platform::db::DataSetState::Browse);
    EXPECT_FALSE(mainTable().updatesPending());
    EXPECT_FALSE(login->database().inTransaction());
}

TEST_F(DetailTest, SaveAndNewSavesStartsAnotherAndRunsTheShowLogicAgain)
{
    add([this](F_CidadeDetalhe& d) {
        EXPECT_EQ(d.shows, 1);
        type(d.edtCodigo, QStringLiteral("9"));
        type(d.edtNome, QStringLiteral("NOVA"));
        // This is the editor's B_Novo, not the list's: it saves city 9 and goes on to an empty row
        // in the same window, so shows rises from 1 to 2 without a second opening.
        QTest::mouseClick(d.B_Novo, Qt::LeftButton);
        EXPECT_EQ(d.shows, 2);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(mainTable().state(), platform::db::DataSetState::Insert);
        EXPECT_TRUE(d.edtCodigo->text().isEmpty());
        escape(d);  // nothing typed in the second row: nothing asked
    });
    // UF was left blank, hence the empty last part. Seven demo cities and this one make eight; the
    // abandoned second row would show as a ninth.
    EXPECT_EQ(stored().last(), QStringLiteral("9|NOVA|"));
    EXPECT_EQ(listed().count(QStringLiteral("9")), 1);
    EXPECT_EQ(listed().size(), 8);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DetailTest, ClosingANewRowWithDefaultsAsksEvenWithoutTyping)
{
    // Switched on before the row is opened, since the filled-in defaults are what makes it count
    // as changed. In the test above, Esc on an untouched row without them asks nothing.
    list->defaults = true;
    answer(mrNo);
    add([](F_CidadeDetalhe& d) { escape(d); });
    EXPECT_EQ(messages, QStringList{kSaveQuestion});
    EXPECT_EQ(listed().size(), 7);
}

TEST_F(DetailTest, DeleteAsksFirstOrUsesTheGivenAnswer)
{
    const QStringList before = stored();
    answer(mrNo);
    QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Deseja excluir registro?")});

    answer(mrYes);
    // Ctrl+Del belongs to a menu action, and Qt runs a window's short-cuts while that window is
    // active, so the list is made active before the key is sent.
    QApplication::setActiveWindow(list.get());
    QTest::keyClick(list->DBGrid1->view(), Qt::Key_Delete, Qt::ControlModifier);  // Exclui1
    EXPECT_EQ(stored(), before.mid(1));
    EXPECT_EQ(listed().first(), QStringLiteral("2"));

    // A result passed as the third argument stands in for the question: mrNo leaves the row and
    // mrYes deletes it, with no message box. The cursor is on city 2 here, which has to survive
    // both calls.
    detail().ExcluiRegistro(mainTable(), false, mrNo);
    EXPECT_EQ(stored(), before.mid(1));
    mainTable().locate(QStringLiteral("CODIGO"), {3});
    detail().ExcluiRegistro(mainTable(), false, mrYes);
    EXPECT_EQ(stored(), (QStringList{before[1], before[3], before[4], before[5], before[6]}));
    // Four attempts, two questions: the button and the short-cut asked, the direct calls did not.
    // The log gets an E row for each of the two deletes that went through and nothing for the
    // refusals.
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(stored(QStringLiteral("cidade_log")), (QStringList{"1|SANTOS|E", "3|ARARAQUARA|E"}));
}

TEST_F(DetailTest, EscWithTypingAsksCancelKeepsNoDiscardsYesSaves)
{
    answer(mrCancel);
    answer(mrNo);
    change([this](F_CidadeDetalhe& d) {
        type(d.edtNome, QStringLiteral("SANTOS NOVO"));
        escape(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.edtNome->text(), QStringLiteral("SANTOS NOVO"));
        // Cancel goes back to the editor with the typing both in the control and in the record, so
        // the second Esc finds the same change and asks again, this time taking mrNo.
        EXPECT_EQ(fieldText("NOME"), QStringLiteral("SANTOS NOVO"));
        escape(d);
    });
    EXPECT_EQ(messages, (QStringList{kSaveQuestion, kSaveQuestion}));
    EXPECT_EQ(stored().first(), QStringLiteral("1|SANTOS|SP"));
    EXPECT_EQ(fieldText("NOME"), QStringLiteral("SANTOS"));

    answer(mrYes);
    change([](F_CidadeDetalhe& d) {
        type(d.edtNome, QStringLiteral("SANTOS NOVO"));
        escape(d);
    });
    EXPECT_EQ(stored().first(), QStringLiteral("1|SANTOS NOVO|SP"));
    EXPECT_EQ(fieldText("NOME"), QStringLiteral("SANTOS NOVO"));
}

TEST_F(DetailTest, YesOnLeavingStaysOpenWhenTheValidationRefuses)
{
    // Answers are used up in order: Yes for the first question, mrOk for the refusal that follows,
    // and No so that the second Esc can leave an editor that could not save.
    answer(mrYes);
    answer(platform::ui::mrOk);  // "Nome inválido!"
    answer(mrNo);
    change([this](F_CidadeDetalhe& d) {
        type(d.edtNome, QStringLiteral("RUIM"));
        escape(d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(mainTable().state(), platform::db::DataSetState::Edit);
        EXPECT_EQ(d.edtNome->text(), QStringLiteral("RUIM"));
        escape(d);
    });
    EXPECT_EQ(messages, (QStringList{kSaveQuestion, QStringLiteral("Nome inválido!"), kSaveQuestion}));
    EXPECT_EQ(stored().first(), QStringLiteral("1|SANTOS|SP"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DetailTest, AFailingExitCheckStopsTheSaveAndGivesTheFocusBack)
{
    answer(platform::ui::mrOk);  // "UF inexistente!"
    answer(mrNo);
    change([this](F_CidadeDetalhe& d) {
        type(d.edtUf, QStringLiteral("ZZ"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.edtUf->hasFocus());
        EXPECT_EQ(mainTable().state(), platform::db::DataSetState::Edit);
        EXPECT_FALSE(mainTable().updatesPending());
        EXPECT_EQ(fieldText("UF"), QStringLiteral("ZZ"));
        // RJ passes the exit check when the focus moves to edtCodigo, then the field is changed
        // once more. The save has to check and write the later value; had it kept what the first
        // exit left, RJ would be stored instead of PR.
        type(d.edtUf, QStringLiteral("RJ"));
        d.edtCodigo->setFocus();
        type(d.edtUf, QStringLiteral("PR"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(messages, QStringList{QStringLiteral("UF inexistente!")});
    EXPECT_EQ(stored().first(), QStringLiteral("1|SANTOS|PR"));
    // Two answers were queued and one was used. The mrNo still waiting shows that the second save
    // closed the window without asking.
    EXPECT_EQ(answers.size(), 1u);
    answers.clear();
}

TEST_F(DetailTest, WithoutTheChangeRightTheRecordIsReadOnlyUntilTheNextNewRecord)
{
    flags.update = 1;
    change([this](F_CidadeDetalhe& d) {
        // Buttons are widgets and menu items are QActions. QObject is their common base and both
        // have an "enabled" property, so one loop can read it by name.
        for (QObject* control : {static_cast<QObject*>(d.B_Grava), static_cast<QObject*>(d.B_Novo),
                                 static_cast<QObject*>(d.Grava1), static_cast<QObject*>(d.Novo1),
                                 static_cast<QObject*>(d.Adiciona1)})
            EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
        EXPECT_TRUE(d.B_Sair->isEnabled());
        EXPECT_TRUE(d.Sair1->isEnabled());
        EXPECT_TRUE(d.grdBairros->readOnly());
        EXPECT_FALSE(d.cxGridVizinhos->readOnly());
        EXPECT_FALSE(d.OnShow);
        type(d.edtNome, QStringLiteral("MUDADO"));
        QTest::keyClick(d.edtNome, Qt::Key_S, Qt::ControlModifier);  // Grava1 is disabled
        EXPECT_TRUE(d.isVisible());
        escape(d);
    });
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(stored().first(), QStringLiteral("1|SANTOS|SP"));
    EXPECT_EQ(fieldText("NOME"), QStringLiteral("SANTOS"));

    // A second read-only opening, then a new record: the states from before either.
    change([](F_CidadeDetalhe& d) { escape(d); });
    // The flag still withholds the change right, yet the new record can be typed and saved: the
    // right concerns rows that exist already.
    add([](F_CidadeDetalhe& d) {
        EXPECT_EQ(d.shows, 3);  // each opening ran it, the read-only ones too
        EXPECT_TRUE(d.B_Grava->isEnabled());
        EXPECT_TRUE(d.Novo1->isEnabled());
        EXPECT_FALSE(d.grdBairros->readOnly());
        // The form remembers the states it switches off and gives them back. Had the second
        // read-only opening remembered the already disabled states, the buttons above would come
        // back disabled; a count of 0 shows that nothing is left to restore.
        EXPECT_EQ(d.SavedObjectsCount(), 0);
        type(d.edtCodigo, QStringLiteral("9"));
        type(d.edtNome, QStringLiteral("NOVA"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(stored().last(), QStringLiteral("9|NOVA|"));
}

TEST_F(DetailTest, ViewingDisablesSavingAndGivesTheStatesBack)
{
    // Disabled beforehand so that giving the states back differs from enabling the lot: afterwards
    // B_Grava must be enabled and B_Novo must still be disabled.
    detail().B_Novo->setEnabled(false);
    inModal([](QWidget& w) {
        auto& d = dynamic_cast<F_CidadeDetalhe&>(w);
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.Grava1->isEnabled());
        EXPECT_FALSE(d.Novo1->isEnabled());
        d.close();
    });
    detail().ConsultaRegistro(mainTable());
    EXPECT_TRUE(detail().B_Grava->isEnabled());
    EXPECT_TRUE(detail().Grava1->isEnabled());
    EXPECT_FALSE(detail().B_Novo->isEnabled());
}

// A save or a delete that fails at one of its statements: nothing written,
// the record back in edit with what was typed, the list in step.
struct Failure {
    const char* name;
    bool deleting;
    // With 0 no row is located; the test adds a city with code 9 instead.
    int record;          // the city the user works on
    const char* nome;    // typed on a save; empty for a new city
    const char* uf;
    // The validation's text also tells the test to look for a message box. The other texts are
    // parts of a database error, matched without regard to case.
    const char* message; // the message the user sees
};

// The rows reach the save and delete statements one after another. Renaming city 3 to LOGFALHA
// passes the update and fails in the commit hook's log statement, so an update that had worked
// must be undone; city 7 does the same for a delete. ORA-02292 is Oracle's refusal to delete a row
// that other rows refer to.
const Failure kFailures[] = {
    {"save refused by the validation before posting", false, 1, "RUIM", "SP", "Nome inválido!"},
    {"save refused by the update statement", false, 1, "SANTOS", "XX", "ck_cidade_uf"},
    {"new row refused by the insert statement", false, 0, "NOVA", "XX", "ck_cidade_uf"},
    {"save refused by the commit hook's statement", false, 3, "LOGFALHA", "SP", "ck_log_nome"},
    {"new row refused by the commit hook's statement", false, 0, "LOGFALHA", "SP", "ck_log_nome"},
    {"delete refused by the delete statement", true, 2, "", "", "ORA-02292"},
    {"delete refused by the commit hook's statement", true, 7, "", "", "ck_log_nome"},
};

TEST_F(DetailTest, AFailureAtAnyStatementLeavesTheDatabaseTheTypingAndTheListAsTheyWere)
{
    for (const Failure& f : kFailures) {
        SCOPED_TRACE(f.name);
        // GoogleTest runs SetUp before this body and TearDown after it. Tearing down first in each
        // pass keeps the calls paired, and no row works on what the one before it left.
        TearDown();
        SetUp();
        const QStringList before = stored();
        const QStringList beforeListed = listed();
        if (f.record > 0) {
            ASSERT_TRUE(mainTable().locate(QStringLiteral("CODIGO"), {f.record}));
        }
        const bool validation = QString::fromUtf8(f.message) == QStringLiteral("Nome inválido!");
        // Queued ahead of the mrNo below, because the box with the refusal comes up before the
        // question on leaving.
        if (validation)
            answer(platform::ui::mrOk);
        if (f.deleting) {
            answer(mrYes);
            QTest::mouseClick(list->B_Exclui, Qt::LeftButton);
            EXPECT_EQ(listed(), beforeListed);
            // The refused row must also be the current one again, or the next Yes would delete
            // another city.
            EXPECT_EQ(fieldText("CODIGO"), QString::number(f.record));
            EXPECT_TRUE(list->B_Exclui->isEnabled());
        } else {
            answer(mrNo);  // leaving the editor after the failure
            // One script for both kinds of save. Record 0 types code 9 into a new row and ends in
            // Insert; record 3 keeps its code, gets LOGFALHA and SP, and ends in Edit. Either way
            // the texts must still be in the controls and in the record.
            const auto play = [&](F_CidadeDetalhe& d) {
                if (f.record == 0)
                    type(d.edtCodigo, QStringLiteral("9"));
                type(d.edtNome, QString::fromUtf8(f.nome));
                type(d.edtUf, QString::fromUtf8(f.uf));
                QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                EXPECT_TRUE(d.isVisible());
                EXPECT_TRUE(mainTable().state() == platform::db::DataSetState::Edit ||
                            mainTable().state() == platform::db::DataSetState::Insert);
                EXPECT_EQ(d.edtNome->text(), QString::fromUtf8(f.nome));
                EXPECT_EQ(fieldText("NOME"), QString::fromUtf8(f.nome));
                EXPECT_EQ(fieldText("UF"), QString::fromUtf8(f.uf));
                escape(d);
            };
            if (f.record == 0)
                add(play);
            else
                change(play);
            EXPECT_EQ(listed(), beforeListed);
            EXPECT_FALSE(mainTable().updatesPending());
        }
        // In the commit hook rows the city was already written when the log refused it, so this
        // holds only if the whole transaction was rolled back.
        EXPECT_EQ(stored(), before) << messages.join(QLatin1Char('/')).toStdString();
        EXPECT_TRUE(stored(QStringLiteral("cidade_log")).isEmpty());
        EXPECT_FALSE(login->database().inTransaction());
        if (validation) {
            EXPECT_TRUE(errors.isEmpty());
        } else {
            ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(errors.front().contains(QString::fromUtf8(f.message), Qt::CaseInsensitive))
                << errors.front().toStdString();
        }
    }
}


// Without the change right nothing is asked on leaving, so a new row whose
// insert the database refused must go with the window, cache and all: it
// was never saved, and a later save must not write it after all.
TEST_F(DetailTest, ANewRowRefusedWithoutTheChangeRightLeavesNothingBehindOnLeaving)
{
    flags.update = 1;
    const QStringList before = stored();
    add([this](F_CidadeDetalhe& d) {
        type(d.edtCodigo, QStringLiteral("9"));
        type(d.edtNome, QStringLiteral("NOVA"));
        type(d.edtUf, QStringLiteral("XX"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        ASSERT_TRUE(d.isVisible());
        escape(d);  // nothing asked without the change right
    });
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(mainTable().updatesPending());
    EXPECT_FALSE(listed().contains(QStringLiteral("9")));
    EXPECT_EQ(mainTable().state(), platform::db::DataSetState::Browse);

    // City 10 shows whether city 9 really went. Were its row still cached, this save would send it
    // as well, XX would be refused again and a second error would be counted.
    add([](F_CidadeDetalhe& d) {
        type(d.edtCodigo, QStringLiteral("10"));
        type(d.edtNome, QStringLiteral("OUTRA"));
        type(d.edtUf, QStringLiteral("AC"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        if (d.isVisible())
            escape(d);
    });
    EXPECT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored(), before + QStringList{QStringLiteral("10|OUTRA|AC")});
    EXPECT_EQ(listed().count(QStringLiteral("10")), 1);
}



// Viewing offers no way to save: neither its disabled buttons nor the
// question on leaving, which would save what was typed; the typing goes
// with the window and the list keeps the row as it was.
TEST_F(DetailTest, ViewingNeverSavesWhatWasTypedOnLeaving)
{
    inModal([this](QWidget& w) {
        auto& d = dynamic_cast<F_CidadeDetalhe&>(w);
        type(d.edtNome, QStringLiteral("VISTO"));
        QTest::keyClick(d.edtNome, Qt::Key_S, Qt::ControlModifier);  // Grava1 is disabled
        EXPECT_TRUE(d.isVisible());
        escape(d);
        // If Esc did not work, the window is closed by hand with a No ready for its question;
        // otherwise ConsultaRegistro would not return and the run would hang.
        if (d.isVisible()) {
            ADD_FAILURE() << "Esc did not close the view";
            answers.push_back(mrNo);
            d.close();
        }
    });
    detail().ConsultaRegistro(mainTable());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(stored().first(), QStringLiteral("1|SANTOS|SP"));
    EXPECT_EQ(fieldText("NOME"), QStringLiteral("SANTOS"));
    EXPECT_EQ(mainTable().state(), platform::db::DataSetState::Browse);
    EXPECT_TRUE(errors.isEmpty());
}

// "Novo" saves, then starts another record; when the new record cannot
// start (its defaults read a sequence that fails), the window must not stay
// on the row just saved, where typing meant for a new city would change it.
TEST_F(DetailTest, SaveAndNewWhoseNewRecordCannotStartLeavesTheSavedRowAlone)
{
    // Counts rows started, not saved. The list's button starts the first and the editor's B_Novo
    // the second, after city 9 is saved, so throwing at 2 stops the new record and leaves the
    // finished save alone.
    int inserts = 0;
    mainTable().events().afterInsert = [&inserts](platform::db::Query&) {
        if (++inserts == 2)
            throw platform::db::DatabaseError(QStringLiteral("ORA-08004: sequence SQ_CIDADE.NEXTVAL exceeds MAXVALUE"));
    };
    add([this](F_CidadeDetalhe& d) {
        type(d.edtCodigo, QStringLiteral("9"));
        type(d.edtNome, QStringLiteral("NOVA"));
        QTest::mouseClick(d.B_Novo, Qt::LeftButton);
        // A closed window is the wanted end. If it stayed open, the rest plays the user on to show
        // the damage: code 10 typed over the row just saved would replace city 9.
        if (!d.isVisible())
            return;
        ADD_FAILURE() << "the window stayed on the saved row";
        type(d.edtCodigo, QStringLiteral("10"));
        type(d.edtNome, QStringLiteral("OUTRA"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        if (d.isVisible()) {
            answers.push_back(mrNo);
            escape(d);
        }
    });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("ORA-08004")));
    EXPECT_EQ(stored().last(), QStringLiteral("9|NOVA|"));
    EXPECT_EQ(listed().count(QStringLiteral("9")), 1);
    EXPECT_FALSE(listed().contains(QStringLiteral("10")));
    EXPECT_EQ(mainTable().state(), platform::db::DataSetState::Browse);
}

// Without the insert right the list offers no "Novo"; the editor's own
// "Novo" (save and start another), its menu item and the Insert key must not
// start a new record either. With the right back they work again.
TEST_F(DetailTest, WithoutTheInsertRightTheEditorStartsNoNewRecord)
{
    flags.insert = 1;
    change([this](F_CidadeDetalhe& d) {
        ASSERT_FALSE(d.B_Novo->isEnabled());
        ASSERT_FALSE(d.Novo1->isEnabled());
        type(d.edtNome, QStringLiteral("SANTOS NOVO"));
        QTest::keyClick(d.edtNome, Qt::Key_Insert);  // Novo1's short-cut
        // Still in Edit: had the key started a new record, the state would be Insert and the save
        // below would not write to city 1.
        ASSERT_EQ(mainTable().state(), platform::db::DataSetState::Edit);
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
    });
    EXPECT_EQ(stored().first(), QStringLiteral("1|SANTOS NOVO|SP"));
    EXPECT_EQ(listed().size(), 7);

    // The list stays open between the two halves, so the editor has to look at the right on each
    // opening and cannot keep what it found the first time.
    flags.insert = 0;
    change([](F_CidadeDetalhe& d) {
        EXPECT_TRUE(d.B_Novo->isEnabled());
        EXPECT_TRUE(d.Novo1->isEnabled());
        escape(d);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// A value its field refuses (letters in a number) is told once, when the
// save finishes the edit, and stops the save there with the focus on it.
TEST_F(DetailTest, AValueTheFieldRefusesStopsTheSaveWithOneMessage)
{
    // The client area is the parent, so the control goes with the form. Bound to the list's data
    // source, it takes part in the save like the form's own controls.
    auto* edtPopulacao = new platform::ui::TDBEdit(QStringLiteral("edtPopulacao"), detail().clientArea());
    detail().clientArea()->layout()->addWidget(edtPopulacao);
    edtPopulacao->setDataSource(list->DS_MainTable.get());
    edtPopulacao->setDataField(QStringLiteral("POPULACAO"));
    ASSERT_TRUE(mainTable().locate(QStringLiteral("CODIGO"), {5}));
    change([&](F_CidadeDetalhe& d) {
        type(edtPopulacao, QStringLiteral("abc"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(edtPopulacao->hasFocus());
        EXPECT_EQ(edtPopulacao->text(), QStringLiteral("abc"));
        EXPECT_EQ(mainTable().state(), platform::db::DataSetState::Edit);
        // Typed with a decimal comma: 12,5 has to become 12.5, a value that a double holds
        // exactly.
        type(edtPopulacao, QStringLiteral("12,5"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
    });
    EXPECT_FALSE(detail().isVisible());
    // Asks the database through its alias and not the list's data set, which could show the typed
    // value without its having been stored.
    platform::db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("select populacao from cidade where codigo = 5"));
    q.open();
    EXPECT_DOUBLE_EQ(q.field(0).asFloat(), 12.5);
    EXPECT_FALSE(login->database().inTransaction());
}

} // namespace
} // namespace demo
