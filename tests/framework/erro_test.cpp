// The error dialog and the accounting inconsistencies on the ERP stand-in's
// demo database, reached as the library reaches them: exceptions escaping an
// event handler, through the guard, to Translate.
#include "framework/globaldialogs.h"
#include "framework/processarcontabilizacaoinconsistencia.h"
#include "library/databasealias.h"

#include "database/demodatabase.h"
#include "modalsteps.h"
#include "pdftools.h"

#include "platform/db/database.h"
#include "platform/db/databaseerror.h"
#include "platform/db/displayformat.h"
#include "platform/db/query.h"
#include "platform/oradb/engineconnection.h"
#include "platform/report/dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"
#include "platform/ui/speedbutton.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using framework_test::WhenShown;

// Expected for ORA-00001 whichever constraint is named: the accounting test gets the same text for
// the made-up name X.Y.
const QString kUniqueMessage = QStringLiteral(
    "Registro já cadastrado. Já existe um registro com a mesma chave; verifique os dados informados.");

// A session of the demo database under the library's alias, with the
// library's application object, its dialogs and Translate installed.
class ErrorDialog : public ::testing::Test {
protected:
    // The order matters. Schema and data go in first, then the connection is registered and the
    // database attached, because execute() finds its session through the alias. Translate comes
    // last, as it needs the dialogs.
    ErrorDialog()
    {
        connection = std::make_shared<platform::oradb::EngineConnection>(QStringLiteral(":memory:"),
                                                                         QStringLiteral("KORVA"), erp::erpRoutineRegistry());
        erp::createSchema(*connection);
        erp::loadDemoData(*connection);
        handle = db::registerConnection(connection);
        database.attach(handle);
        execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
        framework::createGlobalDialogs(app);
        framework::installTranslate(app);
    }
    ~ErrorDialog() override
    {
        // Undone from the top down: the dialogs go while the application object and the session
        // still exist, then the database closes, and its connection is unregistered last.
        framework::freeGlobalDialogs();
        database.close();
        db::unregisterConnection(handle);
    }

    static void execute(const QString& sql)
    {
        db::Query query(kDatabaseAlias);
        query.setSqlText(sql);
        query.execute();
    }
    // Returns the first field of the first row as text, so a count is compared with "0" and not
    // with a number.
    static QString scalar(const QString& sql)
    {
        db::Query query(kDatabaseAlias);
        query.setSqlText(sql);
        query.open();
        return query.field(0).asString();
    }

    // From here on every statement fails: the session is gone.
    void loseConnection()
    {
        // Closing alone might be followed by a new connection on the next use; the unknown driver
        // name makes reopening fail as well.
        database.close();
        database.setDriverName(QStringLiteral("SEM DRIVER"));
    }

    // An event handler whose statement fails, as a screen's would.
    static void handlerRunning(const QString& sql) { ui::guarded([&] { execute(sql); }); }

    static QString clipboardText(const QString& shown, const QString& technical)
    {
        // The exact layout of the copied text: two titled sections with Windows line breaks. The
        // titles stay even when both texts are empty.
        return "****** Mensagem Exibida ******\r\n" + shown + "\r\n\r\n****** Mensagem Técnica ******\r\n" + technical +
               "\r\n";
    }

    // Declared first and so destroyed last, after the database members that follow it.
    ui::Application app;
    std::shared_ptr<platform::oradb::EngineConnection> connection;
    db::ConnectionHandle handle = 0;
    db::Database database{kDatabaseAlias};
};

TEST_F(ErrorDialog, AUniqueKeyViolationShowsThePackagesMessageAndCopiesBothTexts)
{
    execute("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (900, 'EMPENHO TESTE')");
    QString raw;
    // The same violation is first caused outside the guard, to learn the raw text the dialog
    // should keep as its technical message.
    try {
        execute("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (900, 'OUTRO')");
    } catch (const std::exception& e) {
        raw = QString::fromUtf8(e.what());
    }
    ASSERT_TRUE(raw.startsWith("ORA-00001")) << raw.toStdString();

    // Set up before the failing statement, because the dialog is modal and holds up the call that
    // opens it. Return at the end of the step lets that call go on.
    WhenShown shown(F_Erro, [&](QWidget&) {
        EXPECT_TRUE(F_Erro->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(F_Erro->Memo1->toPlainText(), kUniqueMessage);
        EXPECT_TRUE(F_Erro->Memo1->isReadOnly());
        EXPECT_EQ(F_Erro->sMensagemTecnica, raw);
        F_Erro->Copiarinformaestcnicas1->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardText(kUniqueMessage, raw));
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
    });
    handlerRunning("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (900, 'OUTRO')");
    // Without this check a dialog that never appeared would pass, since the expectations inside
    // the step would simply not run.
    EXPECT_TRUE(shown.ran());
}

TEST_F(ErrorDialog, OkAndEnterCloseIt)
{
    const std::vector<std::pair<const char*, std::function<void()>>> closings{
        {"OK", [] { QTest::mouseClick(F_Erro->SpeedButton1, Qt::LeftButton); }},
        {"Enter", [] { QTest::keyClick(F_Erro->Memo1, Qt::Key_Return); }},
        {"keypad Enter", [] { QTest::keyClick(F_Erro->Memo1, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Fechar", [] { F_Erro->Fechar1->trigger(); }},
    };
    for (const auto& [name, close] : closings) {
        // Made anew for each way of closing, so that ran() speaks of this pass alone.
        WhenShown shown(F_Erro, [&](QWidget&) {
            EXPECT_TRUE(F_Erro->Memo1->hasFocus()) << name;
            close();
        });
        F_Erro->Translate(nullptr, std::runtime_error("ORA-01403: no data found"));
        EXPECT_TRUE(shown.ran()) << name;
        EXPECT_EQ(F_Erro->result(), ui::mrOk) << name;
    }
}

TEST_F(ErrorDialog, WhenTheMessageCannotBeHadTheRawTextIsShown)
{
    loseConnection();
    const QString raw = QStringLiteral("ORA-03113: end-of-file on communication channel");
    WhenShown shown(F_Erro, [&](QWidget&) {
        EXPECT_EQ(F_Erro->Memo1->toPlainText(), raw);
        // The friendly text comes from a database call that fails here too. The technical message
        // keeps the original error first and adds the name of that call and its own error after a
        // blank line, so the cause is not hidden by the failed lookup.
        EXPECT_TRUE(F_Erro->sMensagemTecnica.startsWith(raw + "\n\nkorva.pkg_erro.mensagem_erro: "))
            << F_Erro->sMensagemTecnica.toStdString();
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
    });
    // Translate has to cope with its own lookup failing: an exception from here would replace the
    // error the user should see.
    EXPECT_NO_THROW(F_Erro->Translate(nullptr, std::runtime_error(raw.toStdString())));
    EXPECT_TRUE(shown.ran());
}

TEST_F(ErrorDialog, AnEmptyMessageShowsAnEmptyDialogAndTheMarkersStillCopy)
{
    WhenShown shown(F_Erro, [&](QWidget&) {
        EXPECT_TRUE(F_Erro->Memo1->toPlainText().isEmpty());
        F_Erro->Copiarinformaestcnicas1->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboardText({}, {}));
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
    });
    F_Erro->Translate(nullptr, std::runtime_error(""));
    EXPECT_TRUE(shown.ran());
}

TEST_F(ErrorDialog, LinesOfBothTextsCopyWithWindowsLineBreaks)
{
    WhenShown shown(F_Erro, [&](QWidget&) {
        F_Erro->Copiarinformaestcnicas1->trigger();
        // The single line feeds of the exception become CR LF in both sections, the form that
        // Windows programs expect in pasted text.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  clipboardText("linha 1\r\nlinha 2", "linha 1\r\nlinha 2"));
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
    });
    F_Erro->Translate(nullptr, std::runtime_error("linha 1\nlinha 2"));
    EXPECT_TRUE(shown.ran());
}

TEST_F(ErrorDialog, ASilentAbortShowsNothingAndAnExceptionWithoutTextGetsThePlainBox)
{
    // Stays armed until the end of the test, so it covers the plain box below as well as the
    // silent abort.
    WhenShown never(F_Erro, [](QWidget&) { ADD_FAILURE() << "the error dialog was shown"; });
    ui::guarded([] { throw ui::SilentAbort(); });

    QStringList boxes;
    ui::ScopedMessageBoxHook hook([&](ui::MessageKind, const QString& text, ui::ButtonSet) {
        boxes << text;
        return static_cast<int>(ui::mrOk);
    });
    // An int is no std::exception and has no text to translate, so a plain message box with a
    // fixed text takes the dialog's place.
    ui::guarded([] { throw 42; });
    EXPECT_EQ(boxes, QStringList{"Erro desconhecido"});
    // Lets the event loop run for a moment, so that a dialog opened late would still be caught.
    QTest::qWait(20);
    EXPECT_FALSE(never.ran());
}

TEST_F(ErrorDialog, TheMarkerInLowerCaseTakesTheOrdinaryPath)
{
    WhenShown shown(F_Erro, [&](QWidget&) {
        // The search for the marker minds the case: CTB_ONLINE leads to the accounting form, while
        // this text is shown as it stands.
        EXPECT_EQ(F_Erro->Memo1->toPlainText(), "falha ctb_online");
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
    });
    F_Erro->Translate(nullptr, std::runtime_error("falha ctb_online"));
    EXPECT_TRUE(shown.ran());
}

// The accounting path end to end: a failed on-line posting records its
// inconsistencies and raises CTB_ONLINE inside a longer database text.
TEST_F(ErrorDialog, AFailedPostingListsItsInconsistenciesAndEmptiesTheTable)
{
    // An ordinary error first: the accounting path leaves its texts alone.
    WhenShown first(F_Erro, [](QWidget&) { QTest::keyClick(F_Erro->Memo1, Qt::Key_Return); });
    F_Erro->Translate(nullptr, std::runtime_error("ORA-00001: unique constraint (X.Y) violated"));
    ASSERT_TRUE(first.ran());

    execute("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, "
            "TO_DATE('10/02/2024', 'DD/MM/YYYY'), 501, 'NF', '12345', 'Conta sem classificação'); END;");
    // Registered second but dated a day earlier, so the grid's order by date can be told from the
    // order of entry. The 300 letters are longer than the 250 characters the grid shows, and the
    // missing document number covers a null field.
    execute("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, "
            "TO_DATE('09/02/2024', 'DD/MM/YYYY'), 502, 'CTE', NULL, '" + QString(300, QLatin1Char('x')) + "'); END;");

    const QString today = db::formatDate(QStringLiteral("dd/mm/yyyy"), QDate::currentDate(), db::displaySettings());
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    // The form does not exist yet, so the helper gets a function that looks the pointer up later;
    // passing the pointer itself would fix it at null.
    WhenShown shown([] { return F_ProcessarContabilizacaoInconsistencia; }, [&](QWidget&) {
        TF_ProcessarContabilizacaoInconsistencia* form = F_ProcessarContabilizacaoInconsistencia;
        EXPECT_EQ(form->windowTitle(), "Inconsistências Contábeis");
        EXPECT_EQ(form->sEmpresaContabil, "TRANSPORTES ARAUCARIA LTDA");
        EXPECT_EQ(form->sPeriodoContabil, today + " a " + today);
        ASSERT_NE(form->B_Imprime, nullptr);
        EXPECT_EQ(form->B_Imprime->text(), "&Imprime");

        ui::Grid* grid = form->cxGrid1;
        EXPECT_EQ(grid->view()->objectName(), "cxGrid1DBTableView1");
        QStringList titles;
        for (const ui::GridColumn* column : grid->columns())
            titles << column->caption();
        EXPECT_EQ(titles, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
        ASSERT_EQ(grid->model()->rowCount(), 2);
        // Ordered by date: the CT-e of the 9th first; the grid shows 250 characters.
        EXPECT_EQ(grid->model()->text(0, 2), "502");
        EXPECT_EQ(grid->model()->text(0, 5).size(), 250);
        EXPECT_EQ(grid->model()->text(1, 3), "NF");
        EXPECT_EQ(grid->model()->text(1, 1), "10/02/2024");
        EXPECT_EQ(grid->summaryText(grid->columnByField("CODIGO_EMPRESA")), "Total:2");

        // Printed on the printer the user chooses: here a PDF file.
        platform::report::ScopedPrintDialogHook printTo([&](QPrinter& printer) {
            // Turns the chosen printer into a PDF file whose text can be read back. Returning true
            // stands for accepting the print dialog.
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return true;
        });
        QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
        QTest::keyClick(grid->view(), Qt::Key_Escape);
    });
    handlerRunning("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.falha_contabilizacao; END;");
    EXPECT_TRUE(shown.ran());
    const QString page = test_support::pdfText(printed);
    for (const QString& expected : {QStringLiteral("Relação Inconsistências Contabilização"),
                                    QStringLiteral("TRANSPORTES ARAUCARIA LTDA"), today + " a " + today,
                                    QStringLiteral("Conta sem classificação"), QStringLiteral("12345"),
                                    QStringLiteral("Pag.:")})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();
    // The grid cut this text to 250 characters but the print must not, so each of the 300 letters
    // is counted. It also relies on no other lower-case x being on the page.
    EXPECT_EQ(page.count(QLatin1Char('x')), 300) << "the whole error text, wrapped inside its long word";

    // The form lives for one showing: its global pointer is null again once it has closed.
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), "0");
    // The package forgot them too: nothing is written again.
    execute("BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), "0");
    // Copying still gives the last ordinary error.
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-00001: unique constraint (X.Y) violated");
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), kUniqueMessage);
}

TEST_F(ErrorDialog, AFailedPostingWithoutInconsistenciesShowsNothingAndStillCleansUp)
{
    WhenShown never([] { return F_ProcessarContabilizacaoInconsistencia; },
                    [](QWidget&) { ADD_FAILURE() << "the form was shown"; });
    // The marker is there but nothing was registered, so there is nothing to list. The path must
    // still finish with an empty table and no form left behind.
    F_Erro->Translate(nullptr, std::runtime_error("ORA-20900: CTB_ONLINE: contabilização on-line com 0 inconsistência(s)"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"), "0");
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_FALSE(never.ran());
}

TEST_F(ErrorDialog, AnAccountingPathThatCannotReachTheDatabaseFailsToTheApplication)
{
    loseConnection();
    // Unlike the ordinary path, this one lets its own failure out when the database is gone. The
    // guard then falls back to a plain box, which below shows the text of the first error and not
    // that of the failed lookup.
    EXPECT_THROW(F_Erro->Translate(nullptr, std::runtime_error("CTB_ONLINE")), std::exception);
    // Through the application object the user still hears of the first error.
    QStringList boxes;
    ui::ScopedMessageBoxHook hook([&](ui::MessageKind, const QString& text, ui::ButtonSet) {
        boxes << text;
        return static_cast<int>(ui::mrOk);
    });
    ui::guarded([] { throw std::runtime_error("ORA-20900: CTB_ONLINE: falha"); });
    EXPECT_EQ(boxes, QStringList{"ORA-20900: CTB_ONLINE: falha"});
}

TEST(GlobalDialogs, AreMadeOnFirstUseOwnedByTheApplicationAndFreedInTheirOrder)
{
    ui::Application app;
    framework::createGlobalDialogs(app);
    // Testing the two names does not make the dialogs, as the empty forms() on the next line
    // shows.
    EXPECT_TRUE(F_Erro && F_PesquisaGlobal5);
    EXPECT_TRUE(app.forms().empty()) << "nothing made before it is used";
    // Turning each name into a QWidget pointer is the first use that makes its dialog. A braced
    // list is evaluated from left to right, so this line also fixes the order that forms() must
    // report.
    const std::vector<QWidget*> expected{F_PesquisaGlobal5, F_PesquisaGlobal2, F_PesquisaGlobal, F_Erro};
    EXPECT_EQ(app.forms(), expected);
    EXPECT_EQ(F_PesquisaGlobal5->objectName(), "F_PesquisaGlobal5");
    EXPECT_EQ(F_Erro->objectName(), "F_Erro");

    // Each reference is cleared before its dialog goes.
    const std::vector<std::function<bool()>> cleared{
        [] { return F_PesquisaGlobal5 == nullptr; }, [] { return F_PesquisaGlobal2 == nullptr; },
        [] { return F_PesquisaGlobal == nullptr; }, [] { return F_Erro == nullptr; }};
    std::vector<QString> freed;
    // The name is copied now because the handler runs while the dialog is being destroyed. At that
    // moment the matching global must already read null, or code running during the destruction
    // could still use it.
    for (std::size_t i = 0; i < expected.size(); ++i)
        QObject::connect(expected[i], &QObject::destroyed, [&freed, &cleared, i, name = expected[i]->objectName()] {
            EXPECT_TRUE(cleared[i]()) << name.toStdString();
            freed.push_back(name);
        });
    framework::freeGlobalDialogs();
    EXPECT_EQ(freed, (std::vector<QString>{"F_PesquisaGlobal5", "F_PesquisaGlobal2", "F_PesquisaGlobal", "F_Erro"}));
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_TRUE(app.forms().empty());
}

} // namespace

namespace {

TEST(GlobalDialogs, FollowTheChosenLanguage)
{
    platform::ui::Application app;
    framework::createGlobalDialogs(app);
    // Chosen before any dialog has been used, so the Spanish checks cover dialogs made after the
    // switch. The English and Portuguese ones cover dialogs that exist already and have to change
    // their texts.
    app.languageDispatcher().setActiveLanguage(platform::ui::Language::Spanish);
    EXPECT_EQ(F_PesquisaGlobal5->B_Cancela->text(), "&Cancelar");
    EXPECT_EQ(F_PesquisaGlobal5->B_Localiza->toolTip(), "Busca un registro");
    EXPECT_EQ(F_PesquisaGlobal2->B_Pesquisa->text(), "&Buscar");
    EXPECT_EQ(F_PesquisaGlobal->RadioIniciado->text(), "Comienza por");
    EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->text(), "Copiar información técnica");
    app.languageDispatcher().setActiveLanguage(platform::ui::Language::English);
    EXPECT_EQ(F_PesquisaGlobal5->windowTitle(), "Search ");
    EXPECT_EQ(F_PesquisaGlobal5->Pesquisar1->text(), "&Find");
    EXPECT_EQ(F_PesquisaGlobal5->Localizar1->text(), "Find");
    app.languageDispatcher().setActiveLanguage(platform::ui::Language::Portuguese);
    EXPECT_EQ(F_PesquisaGlobal5->RadioMaiuscula->text(), "&Maiúsculas");
    EXPECT_EQ(F_PesquisaGlobal->Localizar1->text(), "&Localizar");
    // The globals outlive this test, so the dialogs are freed while their application object still
    // exists.
    framework::freeGlobalDialogs();
}

} // namespace
