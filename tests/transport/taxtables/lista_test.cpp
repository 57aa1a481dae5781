// The list of tax tables: its controls, its showing and search, the
// tax-type filter and lookups, a new row's defaults, a delete, and the way
// the taxes tab opens it.
#include "taxtablesfixture.h"

#include "modalsteps.h"

#include "transport/taxtables/abretabelaimpostos.h"

#include "framework/dbgrid.h"
#include "framework/globaldialogs.h"
#include "library/databaseroutines.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/languagedispatcher.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/numedit.h"
#include "platform/ui/speedbutton.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

namespace taxtables_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;

// Gives one column of every row in the order of the query, so the tests can check filter and order
// together.
QStringList listados(db::Query& q, const char* campo = "ID_TABELA_IMPOSTOS")
{
    QStringList valores;
    const int coluna = q.fieldByName(QString::fromLatin1(campo)).index();
    // Brings in the remaining rows first; otherwise recordCount could cover just those fetched so
    // far.
    q.fetchAll();
    for (int r = 0; r < q.recordCount(); ++r)
        valores << q.recordValue(r, coluna).toString();
    return valores;
}

// Drops the time of the parameter, so the checks look at the day alone.
QDate dataDoParametro(db::Query& q, const char* nome)
{
    return q.paramByName(QString::fromLatin1(nome)).asDateTime().date();
}

// Looks the controls up by object name and not through the members, because the names are what is
// tested here; other tests compare the focus by them.
TEST_F(TaxTablesTest, EveryControlCarriesItsComponentName)
{
    transport::TF_TabelaImpostos& l = mostraLista();
    EXPECT_EQ(l.objectName(), QStringLiteral("F_TabelaImpostos"));
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Tabela de Impostos"));
    for (const char* nome : {"edtDataInicial", "edtDataFinal"}) {
        auto* edit = l.findChild<QLineEdit*>(QString::fromLatin1(nome));
        ASSERT_NE(edit, nullptr) << nome;
        // The tests type 012024 and read 01/2024, which depends on this mask.
        EXPECT_FALSE(edit->inputMask().isEmpty()) << nome;
    }
    auto* imposto = l.findChild<ui::TNumEdit*>(QStringLiteral("edtImposto"));
    ASSERT_NE(imposto, nullptr);
    // A tax type is a whole number, so its box takes no decimals.
    EXPECT_EQ(imposto->decimals(), 0);
    EXPECT_TRUE(imposto->showSeparator());
    EXPECT_NE(l.findChild<ui::SpeedButton*>(QStringLiteral("btnImposto")), nullptr);
    auto* txt = l.findChild<QLabel*>(QStringLiteral("txtImposto"));
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->text(), QStringLiteral("<Todos>"));
    auto* grade = l.findChild<framework::TDBGrid*>(QStringLiteral("DBGrid1"));
    ASSERT_NE(grade, nullptr);
    // Caption and column are joined, so that a caption over the wrong column fails as well as a
    // wrong order.
    QStringList titulos;
    for (const ui::GridColumn* coluna : grade->columns())
        titulos << coluna->caption() + QLatin1Char('=') + coluna->fieldName();
    EXPECT_EQ(titulos, (QStringList{"Competência=COMPETENCIA", "Tabela=CODIGO_TIPO_IMPOSTO", "Tipo Imposto=DESCRICAO",
                                    "Alíquota=ALIQUOTA", "Parcela Deduzir=PARCELA_DEDUZIR", "Teto=TETO"}));
    EXPECT_TRUE(grade->readOnly());

    // The list holds its detail form from the start, so it can be examined without being opened.
    transport::TF_TabelaImpostosDetalhe& d = *l.F_TabelaImpostosDetalhe;
    EXPECT_EQ(d.objectName(), QStringLiteral("F_TabelaImpostosDetalhe"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tabela de Impostos Detalhe"));
    EXPECT_NE(d.findChild<ui::SpeedButton*>(QStringLiteral("b_Imposto")), nullptr);
    EXPECT_NE(d.findChild<ui::TDBText*>(QStringLiteral("DBText1")), nullptr);
    // The tab order of the detail form, with the column each box edits.
    QStringList ordem;
    // Starts at the first box and follows Qt's focus chain for eleven boxes, taking down each name
    // on the way.
    QWidget* w = d.edtCompetencia;
    for (int i = 0; i < 11; ++i) {
        // The competence box is not bound to a column: the cast gives null and the name stands
        // without an equals sign.
        const auto* bound = dynamic_cast<const ui::DataBound*>(w);
        ordem << w->objectName() + (bound ? QLatin1Char('=') + bound->dataField() : QString());
        // The chain also runs through widgets that take no focus, such as labels, and may leave
        // the form; both are passed over. It is a ring, so the loop comes to the next box in the
        // end.
        do
            w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !d.isAncestorOf(w));
    }
    EXPECT_EQ(ordem, (QStringList{"edtCompetencia", "DBEdit2=CODIGO_TIPO_IMPOSTO", "DBEdit1=ALIQUOTA",
                                  "edtBaseCalculo=PERCENTUAL_BASE", "DBEdit3=BASE_PJ_DE", "DBEdit4=BASE_PJ_ATE",
                                  "DBEdit5=BASE_PF_DE", "DBEdit6=BASE_PF_ATE", "DBEdit7=PARCELA_DEDUZIR",
                                  "DBEdit8=TETO", "edtValorMinimo=VALOR_MINIMO"}));
}

// The list and its detail follow the session's language, their own
// captions and the base forms' alike, and come back to Portuguese.
TEST_F(TaxTablesTest, TheListAndItsDetailFollowTheSessionsLanguage)
{
    transport::TF_TabelaImpostos& l = mostraLista();
    transport::TF_TabelaImpostosDetalhe& d = *l.F_TabelaImpostosDetalhe;
    // Finds the column by its field, because the caption is the very thing that changes.
    const auto titulo = [&l](const char* coluna) {
        return l.DBGrid1->columnByField(QString::fromLatin1(coluna))->caption();
    };
    // Portuguese comes last, so that its texts have to replace the Spanish ones instead of being
    // those the forms were built with.
    const struct {
        ui::Language idioma;
        const char* lista;
        const char* periodo;
        const char* teto;
        const char* detalhe;
        const char* competencia;
        const char* ate;
        const char* novo;  // the base list's button
    } casos[] = {
        {ui::Language::English, "Tax Tables", "Period", "Ceiling", "Tax Table Detail", "Period", "To", "&New"},
        {ui::Language::Spanish, "Tabla de Impuestos", "Período", "Tope", "Tabla de Impuestos Detalle", "Competencia",
         "Hasta", "&Nuevo"},
        {ui::Language::Portuguese, "Tabela de Impostos", "Período", "Teto", "Tabela de Impostos Detalhe",
         "Competência", "Até", "&Novo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(ui::LanguageDispatcher::languageName(c.idioma).toStdString());
        // Both windows already exist at this point, so their captions have to change in place.
        app.languageDispatcher().setActiveLanguage(c.idioma);
        EXPECT_EQ(l.windowTitle(), QString::fromUtf8(c.lista));
        EXPECT_EQ(l.lblPeriodo->text(), QString::fromUtf8(c.periodo));
        EXPECT_EQ(titulo("TETO"), QString::fromUtf8(c.teto));
        EXPECT_EQ(l.B_Novo->text(), QString::fromUtf8(c.novo));
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.detalhe));
        EXPECT_EQ(d.lblCompetencia->text(), QString::fromUtf8(c.competencia));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblDBEdit6"))->text(), QString::fromUtf8(c.ate));
    }
}

// Their messages too: a rate that is no number, a missing competence and
// the question on leaving, in English.
TEST_F(TaxTablesTest, TheirMessagesFollowTheSessionsLanguage)
{
    // Set before the list is shown, the other way round from the test above, where the windows are
    // there first.
    app.languageDispatcher().setActiveLanguage(ui::Language::English);
    transport::TF_TabelaImpostos& l = mostraLista();
    l.edtImposto->setValue(0);
    // Calls the exit handler directly, which writes the name beside the box without any move of
    // the focus.
    l.edtImpostoExit(l.edtImposto);
    EXPECT_EQ(l.txtImposto->text(), QStringLiteral("<All>"));
    noDetalhe([&l] { QTest::mouseClick(l.B_Novo, Qt::LeftButton); },
              [&](transport::TF_TabelaImpostosDetalhe& d) {
                  digita(d.DBEdit2, QStringLiteral("1"));
                  digita(d.DBEdit1, QStringLiteral("abc"));
                  responde(ui::mrOk);
                  QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                  // Puts the rate right and empties the competence, so the second save has a
                  // different fault and brings a different message.
                  digita(d.DBEdit1, QStringLiteral("5"));
                  digita(d.edtCompetencia, QString());
                  responde(ui::mrOk);
                  QTest::mouseClick(d.B_Grava, Qt::LeftButton);
                  EXPECT_TRUE(d.isVisible());
                  responde(ui::mrNo);
                  QTest::mouseClick(d.B_Sair, Qt::LeftButton);
              });
    // The order shows one message per save and then the question on leaving; a repeated or
    // additional message would fail here too.
    EXPECT_EQ(mensagens, QStringList({QStringLiteral("The value of \"Rate\" is not a number: \"abc\"!"),
                                      QStringLiteral("The period is required!"),
                                      QStringLiteral("Do you save record?")}));
    EXPECT_EQ(linhas(), kIniciais);
}

// Builds the list by hand instead of through mostraLista, because the period it fills in by itself
// is under test.
TEST_F(TaxTablesTest, ShowingSearchesTheWorkstationsYearAndEverySearchCoversWholeMonths)
{
    lista = std::make_unique<transport::TF_TabelaImpostos>();
    // Has to be set before show(), which reads this date to choose the year. The fixture's day
    // lies in 2024, hence 01/2024 to 12/2024.
    lista->dataEstacao = [this] { return hoje; };
    lista->show();
    db::Query& q = *lista->MainTable;
    EXPECT_EQ(lista->edtDataInicial->text(), QStringLiteral("01/2024"));
    EXPECT_EQ(lista->edtDataFinal->text(), QStringLiteral("12/2024"));
    ASSERT_TRUE(q.active());
    EXPECT_EQ(dataDoParametro(q, "DATA_INICIAL"), QDate(2024, 1, 1));
    // The box holds a month, the parameter a day: the end of the period becomes the last day of
    // its month, here 31 December.
    EXPECT_EQ(dataDoParametro(q, "DATA_FINAL"), QDate(2024, 12, 31));
    // 0 in the filter stands for all tax types.
    EXPECT_EQ(q.paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).asFloat(), 0.0);

    digita(lista->edtDataInicial, QStringLiteral("012000"));
    digita(lista->edtDataFinal, QStringLiteral("062099"));
    QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
    // A month of 30 days, to show that the last day is worked out for the month.
    EXPECT_EQ(dataDoParametro(q, "DATA_FINAL"), QDate(2099, 6, 30));
    // Type 0: every tax type, by competence, type and lower limit.
    EXPECT_EQ(listados(q), (QStringList{"101", "102", "201", "103", "104"}));
    // The months must come in order of time; type and lower limit decide just within one month.
    EXPECT_EQ(listados(q, "COMPETENCIA"), (QStringList{"01/2024", "01/2024", "01/2024", "03/2024", "03/2024"}));
    ASSERT_TRUE(q.locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {102}));
    // The formats belong to the list's fields: two decimals with a comma and dots between
    // thousands. The base percentage has no format, and so the detail form shows it as 0 and not
    // 0,00.
    EXPECT_EQ(q.fieldByName(QStringLiteral("ALIQUOTA")).displayText(), QStringLiteral("7,50"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("BASE_PF_ATE")).displayText(), QStringLiteral("9.999.999,99"));
    EXPECT_TRUE(q.fieldByName(QStringLiteral("PERCENTUAL_BASE")).displayFormat().isEmpty());

    // A period closing in February 2024 leaves out what was in force after it.
    digita(lista->edtDataFinal, QStringLiteral("022024"));
    QTest::mouseClick(lista->B_Localiza, Qt::LeftButton);
    // 2024 is a leap year, so February ends on the 29th.
    EXPECT_EQ(dataDoParametro(q, "DATA_FINAL"), QDate(2024, 2, 29));
    // 101 and 102 end on that very day and are listed. 201 began in January but has no end, and
    // 103 and 104 begin later.
    EXPECT_EQ(listados(q), (QStringList{"101", "102"}));
    EXPECT_EQ(erros, QStringList());
}

// A row in force counts as valid at the server's clock: on the period's last
// day that is some hour past midnight, and the row must still be listed.
TEST_F(TaxTablesTest, ThePeriodsLastDayCountsWhole)
{
    // Gives 101 an end with an hour in it, standing in for the clock. An upper bound of midnight
    // on 29/02/2024 would lose it by fifteen and a half hours, while 102 would still be listed.
    executa(QStringLiteral("update korva_fis.tabela_impostos"
                           "   set competencia_final = to_date('29/02/2024 15:30', 'DD/MM/YYYY HH24:MI')"
                           " where id_tabela_impostos = 101"));
    mostraLista(QStringLiteral("01/2024"), QStringLiteral("02/2024"));
    EXPECT_EQ(listados(*lista->MainTable), (QStringList{"101", "102"}));
    EXPECT_EQ(erros, QStringList());
}

TEST_F(TaxTablesTest, TheTaxTypeFilterIsIntegralAndShowsTheTypesName)
{
    transport::TF_TabelaImpostos& l = mostraLista();
    // The box drops what cannot stand in a whole number: "1,5" loses its comma and becomes 15, a
    // type that does not exist, with no name and no rows; "1." is left as 1.
    const struct {
        const char* digitado;
        double valor;
        const char* nome;
        QStringList linhas;
    } casos[] = {
        {"2", 2, "INSS", {"201"}},
        {"1,5", 15, "", {}},  // no decimal separator in a code
        {"1.", 1, "IRRF", {"101", "102", "103", "104"}},
        {"0", 0, "<Todos>", {"101", "102", "201", "103", "104"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        digita(l.edtImposto, QString::fromLatin1(c.digitado));
        // The name is looked up as the box is left, so the Tab has to come before the name is
        // checked.
        QTest::keyClick(l.edtImposto, Qt::Key_Tab);
        EXPECT_EQ(l.edtImposto->value(), c.valor);
        EXPECT_EQ(l.txtImposto->text(), QString::fromLatin1(c.nome));
        // Leaving the box changes the name alone; the rows follow with the search.
        QTest::mouseClick(l.B_Localiza, Qt::LeftButton);
        EXPECT_EQ(listados(*l.MainTable), c.linhas);
    }
    EXPECT_EQ(erros, QStringList());
}

TEST_F(TaxTablesTest, TheTaxTypeLookupsFillTheFilterAndTheRow)
{
    transport::TF_TabelaImpostos& l = mostraLista();
    // Makes the steps for the search window: type the text, take the row found with Return. busca
    // is captured by value, because the steps run after this outer lambda has returned.
    const auto escolhe = [](const char* busca) {
        return [busca](QWidget&) {
            digita(F_PesquisaGlobal5->Word_Search, QString::fromLatin1(busca));
            QTest::keyClick(F_PesquisaGlobal5->Word_Search, Qt::Key_Return);
        };
    };
    {
        // The watch has to exist before the key is pressed, since the search window is worked
        // inside that key press. ran() tells a search that did not open from one that changed
        // nothing.
        framework_test::WhenShown pesquisa(F_PesquisaGlobal5, escolhe("INS"));
        // F3 belongs to the box, so the box gets the focus first.
        l.edtImposto->setFocus();
        QTest::keyClick(l.edtImposto, Qt::Key_F3);
        EXPECT_TRUE(pesquisa.ran());
    }
    EXPECT_EQ(l.edtImposto->value(), 2.0);
    EXPECT_EQ(l.txtImposto->text(), QStringLiteral("INSS"));
    {
        // Cancelled: nothing changes.
        framework_test::WhenShown pesquisa(F_PesquisaGlobal5, [](QWidget&) {
            QTest::keyClick(F_PesquisaGlobal5->Word_Search, Qt::Key_Escape);
        });
        // Opens the same search through the button, so both ways in are covered.
        QTest::mouseClick(l.btnImposto, Qt::LeftButton);
        EXPECT_TRUE(pesquisa.ran());
    }
    // The value found before the cancelled search has to stay, not fall back to 0.
    EXPECT_EQ(l.edtImposto->value(), 2.0);

    noDetalhe([&] { QTest::mouseClick(l.B_Novo, Qt::LeftButton); },
              [&](transport::TF_TabelaImpostosDetalhe& d) {
                  {
                      // A second watch within the steps of the detail form, because the search
                      // opens on top of it.
                      framework_test::WhenShown pesquisa(F_PesquisaGlobal5, escolhe("IR"));
                      QTest::mouseClick(d.b_Imposto, Qt::LeftButton);
                      EXPECT_TRUE(pesquisa.ran());
                  }
                  // The search window was the active one. The detail form is made active again,
                  // since the Tabs below have to move a real focus.
                  QApplication::setActiveWindow(&d);
                  EXPECT_EQ(d.DBEdit2->text(), QStringLiteral("1"));
                  EXPECT_EQ(d.DBText1->text(), QStringLiteral("IRRF"));
                  // Asks the form for its own focus widget: after the search the focus belongs in
                  // the box that was filled.
                  EXPECT_EQ(d.focusWidget(), d.DBEdit2);
                  // A code typed by hand finds its name as the box is left; an unknown one none.
                  digita(d.DBEdit2, QStringLiteral("2"));
                  QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
                  EXPECT_EQ(d.DBText1->text(), QStringLiteral("INSS"));
                  // Type 7 does not exist. The name of type 2 must go, or the row would show a
                  // code with another type's name.
                  digita(d.DBEdit2, QStringLiteral("7"));
                  QTest::keyClick(d.DBEdit2, Qt::Key_Tab);
                  EXPECT_EQ(d.DBText1->text(), QString());
                  // The code typed is an unsaved change, so leaving asks.
                  responde(ui::mrNo);
                  QTest::mouseClick(d.B_Sair, Qt::LeftButton);
              });
    EXPECT_EQ(linhas(), kIniciais);
    EXPECT_EQ(erros, QStringList());
}

TEST_F(TaxTablesTest, ANewRowShowsTheCurrentMonthAndZerosAndAChangedOneItsCompetence)
{
    transport::TF_TabelaImpostos& l = mostraLista();
    noDetalhe([&] { QTest::mouseClick(l.B_Novo, Qt::LeftButton); },
              [&](transport::TF_TabelaImpostosDetalhe& d) {
                  // The month comes from the fixture's day, not from the real date, and is already
                  // filled in; the focus therefore starts at the tax type.
                  EXPECT_EQ(d.edtCompetencia->text(), QStringLiteral("05/2024"));
                  EXPECT_TRUE(d.DBEdit2->hasFocus());
                  // Shown with the list's formats.
                  for (QLineEdit* valor : {static_cast<QLineEdit*>(d.DBEdit1), static_cast<QLineEdit*>(d.DBEdit3),
                                           static_cast<QLineEdit*>(d.DBEdit8), static_cast<QLineEdit*>(d.edtValorMinimo)})
                      EXPECT_EQ(valor->text(), QStringLiteral("0,00")) << valor->objectName().toStdString();
                  // This column has no display format, unlike the four above.
                  EXPECT_EQ(d.edtBaseCalculo->text(), QStringLiteral("0"));
                  // The row has its id before it is saved, so a dropped row uses one up.
                  EXPECT_EQ(l.MainTable->fieldByName(QStringLiteral("ID_TABELA_IMPOSTOS")).asInteger(), 1000);
                  // The end stays empty while typing; it is worked out in the save.
                  EXPECT_TRUE(l.MainTable->fieldByName(QStringLiteral("COMPETENCIA_FINAL")).isNull());
                  // The defaults are a change: closing asks; No drops the row.
                  responde(ui::mrNo);
                  QTest::mouseClick(d.B_Sair, Qt::LeftButton);
              });
    EXPECT_EQ(linhas(), kIniciais);

    // A row of another month and type than the defaults, so values left over from the new row
    // would show.
    ASSERT_TRUE(l.MainTable->locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {201}));
    noDetalhe([&] { QTest::mouseClick(l.B_Altera, Qt::LeftButton); },
              [&](transport::TF_TabelaImpostosDetalhe& d) {
                  EXPECT_EQ(d.edtCompetencia->text(), QStringLiteral("01/2024"));
                  EXPECT_EQ(d.DBText1->text(), QStringLiteral("INSS"));
                  // Only the competence typed: leaving asks before losing it.
                  digita(d.edtCompetencia, QStringLiteral("022024"));
                  // Cancel keeps the form open with the typing; the No further down is what lets
                  // it go.
                  responde(ui::mrCancel);
                  QTest::mouseClick(d.B_Sair, Qt::LeftButton);
                  EXPECT_TRUE(d.isVisible());
                  EXPECT_EQ(d.edtCompetencia->text(), QStringLiteral("02/2024"));
                  responde(ui::mrNo);
                  QTest::mouseClick(d.B_Sair, Qt::LeftButton);
              });
    // One question for the new row and two for 201, the first answered with Cancel and the second
    // with No.
    EXPECT_EQ(mensagens.size(), 3);
    EXPECT_EQ(linhas(), kIniciais);
}

TEST_F(TaxTablesTest, DeletingARowAsksFirst)
{
    transport::TF_TabelaImpostos& l = mostraLista();
    ASSERT_TRUE(l.MainTable->locate(QStringLiteral("ID_TABELA_IMPOSTOS"), {104}));
    // No comes first, so the same row is still current for the second click, which does not locate
    // it again.
    responde(ui::mrNo);
    QTest::mouseClick(l.B_Exclui, Qt::LeftButton);
    EXPECT_EQ(linhas(), kIniciais);
    responde(ui::mrYes);
    QTest::mouseClick(l.B_Exclui, Qt::LeftButton);
    EXPECT_EQ(mensagens, (QStringList{"Deseja excluir registro?", "Deseja excluir registro?"}));
    EXPECT_EQ(linhas(), (QStringList{"101|1|01/2024|29/02/2024", "102|1|01/2024|29/02/2024", "103|1|03/2024|",
                                     "201|2|01/2024|"}));
    // Not the order of linhas() above: the list sorts by month before type, so 201 of 01/2024
    // stands ahead of 103.
    EXPECT_EQ(listados(*l.MainTable), (QStringList{"101", "102", "201", "103"}));
}

// The list once its window is on the screen: its showing runs the search
// while it is being shown, and lets pending events run before that.
framework_test::WhenShown::Find naTela(QWidget& janela)
{
    // The widget itself counts as visible before its window is on the screen, so the native window
    // is asked; it does not exist until the list is first shown. The lambda keeps a reference, so
    // the list has to outlive the watch.
    return [&janela]() -> QWidget* {
        const QWindow* w = janela.windowHandle();
        return w && w->isVisible() ? &janela : nullptr;
    };
}

TEST_F(TaxTablesTest, TheTaxesTabOpensTheListOnItsTaxTypeAndTheServersYear)
{
    // Rows of the server's current year, one in force.
    const int ano = DataHoraServidor().date().year();
    // arg() replaces %1 wherever it stands, so one call serves both rows. They have no end and are
    // therefore in force.
    executa(QStringLiteral("insert into korva_fis.tabela_impostos (id_tabela_impostos, codigo_tipo_imposto, aliquota,"
                           " competencia_inicial) values (301, 2, 12, to_date('01/01/%1', 'DD/MM/YYYY'));\n"
                           "insert into korva_fis.tabela_impostos (id_tabela_impostos, codigo_tipo_imposto, aliquota,"
                           " competencia_inicial) values (302, 1, 9, to_date('01/01/%1', 'DD/MM/YYYY'));\n")
               .arg(ano));
    lista = std::make_unique<transport::TF_TabelaImpostos>();
    // Set to the real date, because the rows above belong to the server's current year and not to
    // the fixture's 2024.
    lista->dataEstacao = [] { return QDate::currentDate(); };
    QStringList vistos;
    {
        // The checks have to run in here: AbreTabelaImpostos comes back once the list has been
        // closed.
        framework_test::WhenShown mostrado(naTela(*lista), [&](QWidget&) {
            EXPECT_EQ(lista->edtImposto->value(), 2.0);
            EXPECT_EQ(lista->txtImposto->text(), QStringLiteral("INSS"));
            EXPECT_EQ(lista->edtDataInicial->text(), QStringLiteral("01/%1").arg(ano));
            EXPECT_EQ(lista->edtDataFinal->text(), QStringLiteral("12/%1").arg(ano));
            vistos = listados(*lista->MainTable);
            // Closes the list from within, which lets the call below return.
            QTest::mouseClick(lista->B_Sair, Qt::LeftButton);
        });

        transport::AbreTabelaImpostos(*lista, 2);
        EXPECT_TRUE(mostrado.ran());
    }
    // 302 is left out by its type, and 201, also of type 2, because it began before this year.
    EXPECT_EQ(vistos, QStringList{"301"});
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(erros, QStringList());

    // Again, for every tax type.
    framework_test::WhenShown mostrado(naTela(*lista), [&](QWidget&) {
        EXPECT_EQ(lista->txtImposto->text(), QStringLiteral("<Todos>"));
        vistos = listados(*lista->MainTable);
        QTest::mouseClick(lista->B_Sair, Qt::LeftButton);
    });
    // The same list object is opened a second time, so the type 2 of the first opening must not
    // remain in the filter.
    transport::AbreTabelaImpostos(*lista, 0);
    EXPECT_TRUE(mostrado.ran());
    // Both begin in January, so the tax type decides the order: 302 of type 1 comes before 301 of
    // type 2.
    EXPECT_EQ(vistos, (QStringList{"302", "301"}));

    // Shown again later, it reads the rows again.
    executa(QStringLiteral("insert into korva_fis.tabela_impostos (id_tabela_impostos, codigo_tipo_imposto, aliquota,"
                           " competencia_inicial) values (303, 1, 1, to_date('01/02/%1', 'DD/MM/YYYY'));\n")
               .arg(ano));
    // A plain show() does not wait for the list to close, so the rows can be read straight after
    // it.
    lista->show();
    // 303 begins in February and comes last although its type is 1, as the month is sorted first.
    EXPECT_EQ(listados(*lista->MainTable), (QStringList{"302", "301", "303"}));
}

} // namespace
} // namespace taxtables_test
