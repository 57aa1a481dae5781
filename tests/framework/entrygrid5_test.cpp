// The list form as a user meets it: buttons that follow the rights and the
// rows, the saved filter criteria, its texts in three languages.
#include "formstest.h"

#include "framework/filtroglobal2.h"
#include "framework/preview.h"
#include "pdftools.h"
#include "platform/report/dialogs.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/languagedispatcher.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/translator.h"

#include <QAction>
#include <QTemporaryDir>
#include <QLayout>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace demo {
namespace {

using ListTest = FormsTest;

// One row of rights and the buttons they should leave enabled. The flags are variants because a
// right can also be null. A 1 forbids; 0, 2 and null permit, so a form that tested for "not zero"
// would fail on the row with 2.
struct RightsCase {
    const char* name;
    QVariant noInsert;
    QVariant noDelete;
    bool newEnabled;
    bool deleteEnabled;
};

TEST_F(ListTest, RightsOfTheSessionEnableNewAndDelete)
{
    const RightsCase cases[] = {
        {"all permitted", 0, 0, true, true},
        {"insert forbidden", 1, 0, false, true},
        {"delete forbidden", 0, 1, true, false},
        {"2 permits", 2, 2, true, true},
        {"null permits", QVariant(), QVariant(), true, true},
    };
    for (const RightsCase& c : cases) {
        SCOPED_TRACE(c.name);
        flags.insert = c.noInsert;
        flags.remove = c.noDelete;
        // Shown after the flags are set, so that the form meets them on opening.
        F_Cidades& form = showList();
        EXPECT_EQ(form.B_Novo->isEnabled(), c.newEnabled);
        EXPECT_EQ(form.Novo1->isEnabled(), c.newEnabled);
        EXPECT_EQ(form.B_Exclui->isEnabled(), c.deleteEnabled);
        EXPECT_EQ(form.Exclui1->isEnabled(), c.deleteEnabled);
        // Neither flag touches changing or printing, which stay enabled in each of the five cases.
        EXPECT_TRUE(form.B_Altera->isEnabled());
        EXPECT_TRUE(form.Imprime1->isEnabled());
    }
}

TEST_F(ListTest, DeletingTheLastRowDisablesChangeDeleteAndPrintAndANewRowEnablesThem)
{
    F_Cidades& form = showList();
    // The query takes the cities whose code lies below this parameter, so 2 leaves code 1. The
    // data set is closed and opened again because a new value has no effect on rows already
    // fetched.
    form.MainTable->paramByName(QStringLiteral("limite")).setValue(2);  // SANTOS alone
    form.MainTable->close();
    form.MainTable->open();
    ASSERT_EQ(listed(), QStringList{"1"});

    answer(platform::ui::mrYes);
    QTest::mouseClick(form.B_Exclui, Qt::LeftButton);
    EXPECT_EQ(messages.value(0), QStringLiteral("Deseja excluir registro?"));
    EXPECT_TRUE(listed().isEmpty());
    for (QObject* control : {static_cast<QObject*>(form.B_Altera), static_cast<QObject*>(form.B_Exclui),
                             static_cast<QObject*>(form.B_Print), static_cast<QObject*>(form.Altera1),
                             static_cast<QObject*>(form.Exclui1), static_cast<QObject*>(form.Imprime1)})
        EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
    EXPECT_TRUE(form.B_Novo->isEnabled());

    inModal([&](QWidget&) {
        // The code must lie below the limit of 2 for the new row to belong to this list, so the
        // code just deleted is used again.
        type(form.F_Detalhe->edtCodigo, QStringLiteral("1"));
        type(form.F_Detalhe->edtNome, QStringLiteral("NOVA"));
        QTest::mouseClick(form.F_Detalhe->B_Grava, Qt::LeftButton);
    });
    QTest::keyClick(form.DBGrid1->view(), Qt::Key_Insert);  // the menu's short-cut for B_Novo
    EXPECT_EQ(listed(), QStringList{"1"});
    for (QObject* control : {static_cast<QObject*>(form.B_Altera), static_cast<QObject*>(form.B_Exclui),
                             static_cast<QObject*>(form.B_Print), static_cast<QObject*>(form.Imprime1)})
        EXPECT_TRUE(control->property("enabled").toBool()) << control->objectName().toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ListTest, PrintListsTheGridUnderItsCaptionAndCtrlPDoesTheSame)
{
    F_Cidades& form = showList();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("listagem.pdf"));
    // Answers the save dialog with the path of the temporary file for as long as the test runs, so
    // no real dialog opens.
    platform::report::ScopedSaveFileHook saveAs([&](const QString&) { return pdf; });
    int previews = 0;
    // Counts the previews as well as closing them: a print that opened no window would leave the
    // count behind and fail there.
    const auto saveAndClose = [&](QWidget& window) {
        auto& preview = dynamic_cast<TF_Preview&>(window);
        ++previews;
        QTest::mouseClick(preview.B_SalvaPDF, Qt::LeftButton);
        QTest::keyClick(&preview, Qt::Key_Escape);
    };

    inModal(saveAndClose);
    QTest::mouseClick(form.B_Print, Qt::LeftButton);
    ASSERT_EQ(previews, 1);
    const QString text = test_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Listagem Cidades"))) << text.toStdString();
    for (const Cidade& city : cidades())
        EXPECT_TRUE(text.contains(QString::fromUtf8(city.nome))) << city.nome;

    // The first file is removed so that finding one at the end proves the short-cut's own preview
    // saved it.
    QFile::remove(pdf);
    QApplication::setActiveWindow(&form);
    inModal(saveAndClose);
    QTest::keyClick(form.DBGrid1->view(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ListTest, AFailedDeleteOfTheLastRowGivesItsButtonsBack)
{
    F_Cidades& form = showList();
    // The filter leaves a single row, the case in which a successful delete would empty the list
    // and disable its buttons. As the delete is refused, city 7 must still be listed and its
    // buttons must be usable.
    filterBy({{"E", "UF", "IGUAL", "PR", ""}});  // LOGFALHA alone, whose delete log fails
    ASSERT_EQ(listed(), QStringList{"7"});
    answer(platform::ui::mrYes);
    QTest::mouseClick(form.B_Exclui, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(listed(), QStringList{"7"});
    EXPECT_TRUE(form.B_Altera->isEnabled());
    EXPECT_TRUE(form.B_Exclui->isEnabled());
    EXPECT_TRUE(form.Imprime1->isEnabled());
}

TEST_F(ListTest, HiddenButtonsAreNeverTouched)
{
    // Made by hand and not with showList(), because the button has to be hidden and the limit set
    // before the first showing.
    list = std::make_unique<F_Cidades>();
    list->B_Print->hide();
    list->MainTable->paramByName(QStringLiteral("limite")).setValue(0);
    list->show();
    EXPECT_TRUE(list->MainTable->isEmpty());
    EXPECT_FALSE(list->B_Altera->isEnabled());
    // The empty list disables B_Altera, which is visible, but leaves the hidden B_Print enabled as
    // it was. A screen that hides a button therefore keeps full control of its state.
    EXPECT_TRUE(list->B_Print->isEnabled());
    EXPECT_TRUE(list->B_Print->isHidden());
    // isVisibleTo asks whether the button would show whenever the list does, so a false answer
    // comes from the button itself and not from a window that is not on screen.
    EXPECT_FALSE(list->B_Pesquisa_Principal->isVisibleTo(list.get()));
}

TEST_F(ListTest, TheNextFilterShowsTheLastCriteriaUntilTheWindowCloses)
{
    F_Cidades& form = showList();
    filterBy({{"E", "UF", "IGUAL", "SP", ""}});
    EXPECT_EQ(listed(), (QStringList{"1", "2", "3"}));

    inModal([](QWidget& window) {
        auto& dialog = dynamic_cast<framework::TF_FiltroGlobal2&>(window);
        EXPECT_EQ(dialog.Q_Criterio->recordCount(), 1);
        EXPECT_EQ(dialog.DBComboBox1->currentText(), QStringLiteral("UF"));
        EXPECT_EQ(dialog.DBEdit1->text(), QStringLiteral("SP"));
        QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
    });
    QApplication::setActiveWindow(&form);
    QTest::keyClick(form.DBGrid1->view(), Qt::Key_F, Qt::ControlModifier);
    // Cancelling the dialog changes neither the rows nor the saved criterion: cities 1 to 3 are
    // still filtered and one criterion remains.
    EXPECT_EQ(listed(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(form.Q_Criterio_Filtro2->recordCount(), 1);

    // The same form object is closed and shown again, so it is the closing that has to empty the
    // criteria, not the making of a new form.
    form.close();
    form.show();
    inModal([](QWidget& window) {
        auto& dialog = dynamic_cast<framework::TF_FiltroGlobal2&>(window);
        EXPECT_TRUE(dialog.Q_Criterio->isEmpty());
        QTest::mouseClick(dialog.B_Cancela, Qt::LeftButton);
    });
    QTest::mouseClick(form.B_Filtro, Qt::LeftButton);
    EXPECT_EQ(form.F_FiltroGlobal2, nullptr);
}

TEST_F(ListTest, TextsAndMessageBoxesFollowTheLanguage)
{
    F_Cidades& form = showList();
    // Portuguese comes last so that the texts also have to find their way back from another
    // language. The comparison is exact, down to the accents and the space at the end of "Listagem
    // ".
    const struct {
        platform::ui::Language language;
        const char* novo;
        const char* sair;
        const char* listagem;
        const char* yes;
        const char* information;
        const char* adiciona;
        const char* save;
    } cases[] = {
        {platform::ui::Language::Spanish, "&Nuevo", "&Salir", "Listado", "&Si", "Informacíon", "&Añade",
         "Desea gravar el registro?"},
        {platform::ui::Language::English, "&New", "E&xit", "Report", "&Yes", "Information", "&Adds",
         "Do you save record?"},
        {platform::ui::Language::Portuguese, "&Novo", "&Sair", "Listagem ", "&Sim", "Informação", "&Adiciona",
         "Dados alterados. Deseja gravar o registro?"},
    };
    for (const auto& c : cases) {
        // Switched while the form is open: the texts must change in place, without showing it
        // again.
        app.languageDispatcher().setActiveLanguage(c.language);
        EXPECT_EQ(form.B_Novo->text(), QString::fromUtf8(c.novo));
        EXPECT_EQ(form.Novo1->text(), QString::fromUtf8(c.novo));
        EXPECT_EQ(form.Sair1->text(), QString::fromUtf8(c.sair));
        EXPECT_EQ(form.siLang_F_EntryGrid5->string(QStringLiteral("IDS_0")), QString::fromUtf8(c.listagem));
        EXPECT_EQ(form.siLang_F_EntryGrid5->message(platform::ui::MessageText::YesButton), QString::fromUtf8(c.yes));
        EXPECT_EQ(form.siLang_F_EntryGrid5->message(platform::ui::MessageText::InformationCaption),
                  QString::fromUtf8(c.information));
        // The detail form follows the same dispatcher with its own table.
        EXPECT_EQ(form.F_Detalhe->B_Novo->text(), QString::fromUtf8(c.novo));
        // This caption is the same in the three languages.
        EXPECT_EQ(form.F_Detalhe->B_Grava->text(), QStringLiteral("&Grava"));
        EXPECT_EQ(form.F_Detalhe->Adiciona1->text(), QString::fromUtf8(c.adiciona));
        EXPECT_EQ(form.F_Detalhe->siLang_F_DetailGrid5->string(QStringLiteral("IDS_1")), QString::fromUtf8(c.save));
    }
}

TEST_F(ListTest, EnterMovesToTheNextControlEvenFromAMemo)
{
    F_Cidades& form = showList();
    // Without an explicit tab order Qt follows the order of creation, so the line edit made next
    // is the memo's successor.
    auto* memo = new platform::ui::TDBMemo(QStringLiteral("memObs"), form.clientArea());
    auto* edit = new QLineEdit(form.clientArea());
    form.clientArea()->layout()->addWidget(memo);
    form.clientArea()->layout()->addWidget(edit);
    // Qt does not show a child that is added to a visible parent by itself, and a hidden control
    // cannot take the focus.
    memo->show();
    edit->show();
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());
    // A text editor would normally take Return as a line break. The empty text shows that the key
    // moved the focus and did not reach the memo as well.
    EXPECT_TRUE(memo->toPlainText().isEmpty());
}


// A list whose query cannot be read (a table the session may no longer
// see, on showing or on reopening for a new ordering) shows the error and
// offers no action on rows it does not hold: each would only fail again
// with a message about a closed data set.
TEST_F(ListTest, AListThatCouldNotBeReadOffersNoActionOnItsRows)
{
    // Shared by both cases below. It expects exactly one error, so each case has to start with an
    // empty error list.
    const auto expectNoRowActions = [this] {
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(list->isVisible());
        EXPECT_FALSE(list->MainTable->active());
        for (QObject* control : {static_cast<QObject*>(list->B_Altera), static_cast<QObject*>(list->B_Exclui),
                                 static_cast<QObject*>(list->B_Print), static_cast<QObject*>(list->Altera1),
                                 static_cast<QObject*>(list->Exclui1), static_cast<QObject*>(list->Imprime1)})
            EXPECT_FALSE(control->property("enabled").toBool()) << control->objectName().toStdString();
        EXPECT_TRUE(list->B_Novo->isEnabled());
    };
    {
        SCOPED_TRACE("on showing");
        list = std::make_unique<F_Cidades>();
        list->MainTable->setSql({QStringLiteral("select codigo, nome, uf from cidade_inexistente")});
        list->show();
        expectNoRowActions();
    }
    {
        SCOPED_TRACE("on reopening for an ordering");
        errors.clear();
        F_Cidades& form = showList();
        // Makes sure the buttons were enabled before the tables went, so that finding them
        // disabled afterwards means something.
        ASSERT_TRUE(form.B_Altera->isEnabled());
        login->script(QStringLiteral("drop table bairro;\ndrop table cidade;\n"));
        // A click on a title would reach this through an event handler. Called directly, the
        // failed reopening would throw into the test, so the guard hands it to the application,
        // where it is counted in errors.
        platform::ui::guarded([&] { form.CliqueTitulo(form.DBGrid1->columns()[1]); });
        expectNoRowActions();
    }
}

} // namespace
} // namespace demo
