// The gauging list as a user works it: the judgement of each temperature
// against the company's ranges, the traffic light of the next inspection,
// the two listing modes, the plate and company filters, the filter builder
// on its UNION and the rights of the grid's double click.
#include "gaugingfixture.h"

#include "gauging/afericaoicones.h"

#include "framework/filtroglobal2.h"
#include "framework/globaldialogs.h"

#include "platform/db/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/speedbutton.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace gauging_test {
namespace {

using Screen = gauging::TF_AfericaoTemperaturaVeicular;

// Clicks a listing mode and checks that the radio took it. The ASSERT returns from this helper,
// not from the calling test, so the test runs on after a failed switch. A test that expects the
// click to be refused calls clickItem directly, because there the radio has to stay where it was.
void chooseMode(Screen& screen, int index)
{
    clickItem(screen.rdgAfericoes, index);
    ASSERT_EQ(screen.rdgAfericoes->itemIndex(), index);
}

// Works on its own copy, so the caller's list keeps its order. It is used where a test cares which
// gaugings are listed and not in which order the rows come.
QStringList sorted(QStringList values)
{
    std::sort(values.begin(), values.end());
    return values;
}

// The company's six bounds: chilled, domestic frozen, export frozen.
struct Faixas {
    // Each pair is written to the parameters as it stands here, so Ini may be the higher bound:
    // resfriadoIni 7 with resfriadoFim 0 means the same range as 0 to 7.
    double resfriadoIni, resfriadoFim, miIni, miFim, meIni, meFim;
};
constexpr Faixas kNormal{0, 7, -18, -12, -25, -18};
// The same three ranges as kNormal with each pair swapped, so a temperature must get the same
// judgement under both.
constexpr Faixas kInvertida{7, 0, -12, -18, -18, -25};
// At -18 both frozen columns say Aprovado here, yet the expected STATUS names MI alone, whereas
// kNormal and kInvertida give MI/ME at the same temperature.
constexpr Faixas kMista{0, 7, -18, -12, -18, -25};         // the two frozen ranges in opposite orders
// -13 lies both in -15 to 5 and in -18 to -12. The two range columns each say Aprovado, while the
// single STATUS text has to pick one and names the chilled range.
constexpr Faixas kSobreposta{-15, 5, -18, -12, -25, -18};  // chilled overlapping the domestic frozen

TEST_F(GaugingFixture, EachTemperatureIsJudgedAgainstTheCompanysRangesInEitherOrder)
{
    // status is the overall verdict and icone its number, 2 when a range accepts the temperature
    // and 0 when none does. The last three members are the verdicts of the separate ranges, which
    // do not influence each other: 7 passes chilled and fails both frozen ones.
    const struct {
        const char* what;
        Faixas faixas;
        double temperatura;
        const char* status;
        int icone;
        const char* resfriado;
        const char* mi;
        const char* me;
    } cases[] = {
        {"chilled, lower bound", kNormal, 0, "Aprovado Resfriado - MI", 2, "Aprovado", "Reprovado", "Reprovado"},
        {"chilled, upper bound", kNormal, 7, "Aprovado Resfriado - MI", 2, "Aprovado", "Reprovado", "Reprovado"},
        {"just above chilled", kNormal, 7.1, "Reprovado", 0, "Reprovado", "Reprovado", "Reprovado"},
        {"between chilled and frozen", kNormal, -0.5, "Reprovado", 0, "Reprovado", "Reprovado", "Reprovado"},
        {"domestic frozen bound", kNormal, -12, "Aprovado Congelado - MI", 2, "Reprovado", "Aprovado", "Reprovado"},
        {"both frozen ranges", kNormal, -18, "Aprovado Congelado - MI/ME", 2, "Reprovado", "Aprovado", "Aprovado"},
        {"export frozen bound", kNormal, -25, "Aprovado Congelado - ME", 2, "Reprovado", "Reprovado", "Aprovado"},
        {"below everything", kNormal, -25.1, "Reprovado", 0, "Reprovado", "Reprovado", "Reprovado"},
        {"reversed chilled", kInvertida, 0, "Aprovado Resfriado - MI", 2, "Aprovado", "Reprovado", "Reprovado"},
        {"reversed, both frozen", kInvertida, -18, "Aprovado Congelado - MI/ME", 2, "Reprovado", "Aprovado", "Aprovado"},
        {"reversed domestic frozen", kInvertida, -13, "Aprovado Congelado - MI", 2, "Reprovado", "Aprovado", "Reprovado"},
        {"frozen ranges in opposite orders", kMista, -18, "Aprovado Congelado - MI", 2, "Reprovado", "Aprovado",
         "Aprovado"},
        {"chilled wins over frozen", kSobreposta, -13, "Aprovado Resfriado - MI", 2, "Aprovado", "Aprovado", "Reprovado"},
    };
    // Keys follow the table's order from 1, so the second loop finds the gauging of a case by
    // counting along with it.
    int id = 1;
    for (const auto& c : cases)
        insert({.id = id++, .equipamento = 101, .diasAtras = 1, .temperatura = c.temperatura});
    Screen& screen = openScreen();
    // All these gaugings belong to vehicle 101. The mode the list opens in would keep just the one
    // with the highest key, so the full listing is needed to reach the others.
    chooseMode(screen, 0);

    id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Faixas& f = c.faixas;
        // The ranges are changed after the gaugings were stored, so the verdict has to be worked
        // out when the list is read. Every listed row is judged by the new ranges, but the checks
        // look at the row of the current case alone.
        host->execute({QStringLiteral("UPDATE KORVA_VEN.PARAMETROS SET TEMPERATURA_RESFRIADO_INI = ?, TEMPERATURA_RESFRIADO_FIM = ?,"
                                      " TEMPERATURA_CONGELADO_MI_INI = ?, TEMPERATURA_CONGELADO_MI_FIM = ?,"
                                      " TEMPERATURA_CONGELADO_ME_INI = ?, TEMPERATURA_CONGELADO_ME_FIM = ? WHERE CODIGO_EMPRESA = 1"),
                       {f.resfriadoIni, f.resfriadoFim, f.miIni, f.miFim, f.meIni, f.meFim}});
        // The reload is what brings the changed ranges into the list; without it the cells would
        // still show the previous case's verdicts.
        QTest::mouseClick(screen.B_Localiza, Qt::LeftButton);
        EXPECT_EQ(cell(screen, id, "STATUS").toString(), QString::fromUtf8(c.status));
        EXPECT_EQ(cell(screen, id, "ICONE_RESULTADO").toInt(), c.icone);
        EXPECT_EQ(cell(screen, id, "STATUS_RESFRIADO").toString(), QString::fromUtf8(c.resfriado));
        EXPECT_EQ(cell(screen, id, "STATUS_CONGELADO_MI").toString(), QString::fromUtf8(c.mi));
        EXPECT_EQ(cell(screen, id, "STATUS_CONGELADO_ME").toString(), QString::fromUtf8(c.me));
        ++id;
    }
    // The parameters still hold the ranges of the last case, kSobreposta, whose domestic frozen
    // pair is -18 and -12.
    EXPECT_EQ(cell(screen, 1, "DESCRICAO_TEMP_CONGELADO_MI").toString(),
              QStringLiteral("Temperatura esperada de -18 à -12 Cº"));
    // The result column shows the green check or the red triangle.
    const platform::ui::GridColumn* icone = screen.cxGrid1->columnByField(QStringLiteral("ICONE_RESULTADO"));
    EXPECT_EQ(icone->imageIndex(2), gauging::IconeVerde);
    EXPECT_EQ(icone->imageIndex(0), gauging::IconeVermelho);
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(GaugingFixture, TheNextInspectionTurnsYellowAtEightyPerCentAndRedPastNinetyNine)
{
    // Company 1's gaugings are valid for 200 days.
    const struct {
        // The light depends on the share of the validity used up, dias / 200. 160 / 200 = 80 % is
        // already yellow, 198 / 200 = 99 % is still yellow and 199 / 200 = 99.5 % is red. icone is
        // the value in the list, imagem the picture the grid column draws for that value.
        int dias;
        int icone;
        int imagem;
    } cases[] = {
        {0, 1, gauging::IconeVerde},       {158, 1, gauging::IconeVerde},   // 79 %
        {160, 2, gauging::IconeAmarelo},                                     // 80 %
        {198, 2, gauging::IconeAmarelo},                                     // 99 %
        {199, 3, gauging::IconeVermelho},                                    // 99.5 %
        {200, 3, gauging::IconeVermelho},  {230, 3, gauging::IconeVermelho}, // due, past
    };
    int id = 1;
    for (const auto& c : cases)
        insert({.id = id++, .equipamento = 101, .diasAtras = c.dias, .temperatura = 3});
    Screen& screen = openScreen();
    chooseMode(screen, 0);

    const platform::ui::GridColumn* acao = screen.cxGrid1->columnByField(QStringLiteral("STATUS_ICONE_ACAO"));
    // Today comes from the same SQL clock that dates the inserted gaugings, so the expected dates
    // do not depend on the test program's own clock.
    const QDate today = scalar(QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL")).toDateTime().date();
    id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dias);
        // The key moves on here, which is why the date check below reads id - 1 to stay on the
        // same row.
        const QVariant icone = cell(screen, id++, "STATUS_ICONE_ACAO");
        EXPECT_EQ(icone.toInt(), c.icone);
        EXPECT_EQ(acao->imageIndex(icone), c.imagem);
        // The next inspection is the gauging's date plus 200 days: a gauging 158 days old is due
        // in 42 days, one 230 days old was due 30 days ago.
        EXPECT_EQ(cell(screen, id - 1, "DATA_PROXIMA_ACAO").toDateTime().date(), today.addDays(200 - c.dias));
    }
}

// A company that gives its gaugings no validity (zero days, or none typed)
// still gets its list; each gauging is due at once.
TEST_F(GaugingFixture, AValidityOfZeroOrNoDaysListsEveryGaugingAsDue)
{
    // Zero days put the next inspection on the gauging's own date, three days ago; no days leave
    // it without a date. Both must show icon 3, the red one.
    const struct {
        const char* dias;
        int proximaEmDias;  // from the gauging's date; -1: no date
    } cases[] = {{"0", 0}, {"NULL", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dias);
        // The value goes into the statement as text, so the second case writes the SQL keyword
        // NULL.
        host->executeScript(
            QStringLiteral("UPDATE KORVA_VEN.PARAMETROS SET QUANTIDADE_DIAS_INSPECAO = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(QLatin1String(c.dias)));
        // Both passes insert key 1, so the gauging of the pass before has to go first.
        host->executeScript(QStringLiteral("DELETE FROM KORVA_FRO.EQUIPAMENTO_CTL_TEMPERATURA"));
        insert({.id = 1, .equipamento = 101, .diasAtras = 3, .temperatura = 3});
        // Boxes left from the previous pass are dropped, so the check after opening speaks for
        // this pass alone.
        boxes.clear();
        // The parameters are already changed when the screen opens, so its very first reading of
        // the list must cope with them. One gauging is enough for the opening mode, as it is the
        // last of its plate.
        Screen& screen = openScreen();
        EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(cell(screen, 1, "STATUS_ICONE_ACAO").toInt(), 3);
        const QDate conferencia = scalar(QStringLiteral("SELECT TRUNC(SYSDATE) - 3 FROM DUAL")).toDateTime().date();
        const QVariant proxima = cell(screen, 1, "DATA_PROXIMA_ACAO");
        if (c.proximaEmDias < 0) {
            EXPECT_TRUE(proxima.isNull());
        } else {
            EXPECT_EQ(proxima.toDateTime().date(), conferencia.addDays(c.proximaEmDias));
        }
        screen.close();
    }
}

TEST_F(GaugingFixture, LastPerPlateListsEachEquipmentsHighestKeyEvenWhenItIsOlder)
{
    // Key and date disagree for vehicle 101: key 1 is 2 days old, key 2 is 40 days old. Expecting
    // key 2 shows that "last" goes by the key; choosing by date would list key 1.
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3});
    insert({.id = 2, .equipamento = 101, .diasAtras = 40, .temperatura = 4});  // keyed later, dated earlier
    insert({.id = 3, .equipamento = 102, .diasAtras = 5, .temperatura = 5});
    // A gauging of company 2, while the session is in company 1. It must stay out of both modes.
    insert({.id = 4, .empresa = 2, .equipamento = 106, .diasAtras = 5, .temperatura = 5});
    Screen& screen = openScreen();

    EXPECT_EQ(screen.rdgAfericoes->itemIndex(), 1) << "the list opens on the last gauging per plate";
    EXPECT_EQ(sorted(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA")), (QStringList{"2", "3"}));
    chooseMode(screen, 0);
    EXPECT_EQ(sorted(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA")), (QStringList{"1", "2", "3"}));
    chooseMode(screen, 1);
    EXPECT_EQ(sorted(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA")), (QStringList{"2", "3"}));
    EXPECT_EQ(cell(screen, 3, "PLACA").toString(), QStringLiteral("QRS-4521"));
    // The type text follows the code stored in the gauging, here 1, although vehicle 102 is
    // described as a truck.
    EXPECT_EQ(cell(screen, 3, "DESCRICAO_TIPO_EQUIPAMENTO").toString(), QStringLiteral("Carreta"));
    // The fixture's employee register holds this name with blanks around it, the gauging holds it
    // without; the expected text has the driver's code and no stray blanks.
    EXPECT_EQ(cell(screen, 3, "P_NOME_MOTORISTA").toString(), QStringLiteral("201 - CARLOS ALBERTO PEREIRA"));
}

TEST_F(GaugingFixture, APlateFiltersTheListOnlyAsRegisteredAndAnUnknownOneStopsTheReload)
{
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3});
    insert({.id = 2, .equipamento = 102, .diasAtras = 2, .temperatura = 3});
    Screen& screen = openScreen();
    const QString notFound = QStringLiteral("Placa informada não encontrada! Por favor, verifique!");

    type(screen.edtPlaca, QStringLiteral("QRS-4521"));
    QTest::mouseClick(screen.B_Localiza, Qt::LeftButton);
    // Gauging 2 is the one of vehicle 102, which has this plate. The unfiltered list would hold 1
    // and 2.
    EXPECT_EQ(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA"), QStringList{"2"});
    EXPECT_EQ(screen.lblPlaca->text(), QStringLiteral("TRUCK FRIGORIFICO - VOLVO VM -"));
    EXPECT_TRUE(boxes.empty());

    // What is typed has to equal the registered plate, dash included. Quotes count as characters
    // of the plate, so the third entry must end in the same "not found" warning as a plain unknown
    // plate and neither widen the list nor raise an SQL error.
    const struct {
        const char* what;
        QString typed;
    } unknown[] = {
        {"a blank where the register has a dash", QStringLiteral("QRS 4521")},
        {"quotes", QStringLiteral("QRS'4521")},
        {"a statement in quotes", QStringLiteral("X' OR '1'='1")},
        {"an unknown plate", QStringLiteral("ZZZ9Z99")},
    };
    for (const auto& c : unknown) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        type(screen.edtPlaca, c.typed);
        QTest::mouseClick(screen.B_Localiza, Qt::LeftButton);
        // One click must give exactly one warning, even though the plate can be checked both on
        // leaving its box and before the reload.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, platform::ui::MessageKind::Warning);
        EXPECT_EQ(boxes[0].text, notFound);
        EXPECT_TRUE(screen.edtPlaca->hasFocus());
        // The list still shows what QRS-4521 selected. A reload without the plate would give 1 and
        // 2, and one with the refused plate would give no row.
        EXPECT_EQ(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA"), QStringList{"2"}) << "the reload did not run";
    }

    boxes.clear();
    // type() sends Backspace over the selected text when given an empty string. An empty plate
    // stands for all plates, so the search passes without a warning.
    type(screen.edtPlaca, QString());
    QTest::mouseClick(screen.B_Localiza, Qt::LeftButton);
    EXPECT_EQ(screen.lblPlaca->text(), QStringLiteral("< Todas >"));
    EXPECT_EQ(sorted(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA")), (QStringList{"1", "2"}));
    EXPECT_TRUE(boxes.empty());
}

// A click on the other listing mode leaves the plate box, whose check runs
// once: a refused plate warns once and the radio keeps the mode the list was
// read in; once the plate is right the same click lists in the new mode.
TEST_F(GaugingFixture, AModeClickWithAnUnknownPlateWarnsOnceAndKeepsTheListedMode)
{
    // Both gaugings are of one vehicle, so the list itself tells which mode it was read in: key 2
    // alone for the last per plate, 1 and 2 for all.
    insert({.id = 1, .equipamento = 101, .diasAtras = 5, .temperatura = 3});
    insert({.id = 2, .equipamento = 101, .diasAtras = 2, .temperatura = 3});
    Screen& screen = openScreen();
    ASSERT_EQ(screen.rdgAfericoes->itemIndex(), 1);

    type(screen.edtPlaca, QStringLiteral("ZZZ9Z99"));
    // The radio is expected to go back to item 1, so chooseMode, which insists on the new item,
    // cannot be used here.
    clickItem(screen.rdgAfericoes, 0);
    ASSERT_EQ(boxes.size(), 1u) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes[0].text, QStringLiteral("Placa informada não encontrada! Por favor, verifique!"));
    EXPECT_TRUE(screen.edtPlaca->hasFocus());
    EXPECT_EQ(screen.rdgAfericoes->itemIndex(), 1);
    EXPECT_EQ(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA"), QStringList{"2"});

    boxes.clear();
    type(screen.edtPlaca, QStringLiteral("ABC1D23"));
    // The radio stayed on item 1 after the refusal, so this second click is again a real change of
    // mode and starts the reload.
    clickItem(screen.rdgAfericoes, 0);
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(screen.rdgAfericoes->itemIndex(), 0);
    EXPECT_EQ(sorted(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA")), (QStringList{"1", "2"}));
}

// The plate lookup gives the plate as registered, dash included, so the
// plate check that follows finds it.
TEST_F(GaugingFixture, APlateChosenInTheLookupFiltersTheList)
{
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3});
    insert({.id = 2, .equipamento = 102, .diasAtras = 2, .temperatura = 3});
    Screen& screen = openScreen();

    // The steps are set up before the button is clicked, since they have to be waiting when the
    // lookup appears. Vehicle 102 is the one vehicle of the fixture with TRUCK in its description,
    // which is what makes the search end in a single row.
    framework_test::WhenShown lookup(F_PesquisaGlobal5, [](QWidget&) {
        type(F_PesquisaGlobal5->Word_Search, QStringLiteral("TRUCK"));
        QTest::keyClick(F_PesquisaGlobal5->Word_Search, Qt::Key_Return);  // one row: accepted at once
    });
    QTest::mouseClick(screen.btnVeiculo, Qt::LeftButton);
    ASSERT_TRUE(lookup.ran());

    EXPECT_EQ(screen.edtPlaca->text(), QStringLiteral("QRS-4521"));
    EXPECT_EQ(screen.lblPlaca->text(), QStringLiteral("TRUCK FRIGORIFICO - VOLVO VM -"));
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    // Choosing a plate fills the box and its label; the list is checked after the search button
    // has read it again.
    QTest::mouseClick(screen.B_Localiza, Qt::LeftButton);
    EXPECT_EQ(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA"), QStringList{"2"});
}

TEST_F(GaugingFixture, TheCompanyBoxOffersTheUsersCompaniesWithParametersAndStartsOnTheSessions)
{
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3});
    insert({.id = 2, .empresa = 2, .equipamento = 106, .diasAtras = 2, .temperatura = 3});
    const struct {
        int sessao;
        // This is a position in the box and not a company code: position 1 is company 2. listadas
        // holds gauging keys, which here happen to match the company of each gauging.
        int mostrada;  // -1: none
        QStringList listadas;
    } cases[] = {
        {2, 1, {"2"}},
        {1, 0, {"1"}},
        {3, -1, {"1"}},  // not the user's: nothing shown, the first company listed
        {4, -1, {"1"}},  // the user's, without transport parameters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sessao);
        // The session's company is set before the screen opens, because the box takes its starting
        // entry from it.
        setCompany(c.sessao);
        Screen& screen = openScreen();
        // The user has companies 1, 2 and 4. Company 4 has no parameters and company 3 is not the
        // user's, which leaves two entries.
        EXPECT_EQ(screen.cbEmpresas->count(), 2);
        EXPECT_EQ(screen.cbEmpresas->itemText(0), QStringLiteral("( 01) FRIGORIFICO ALFA LTDA"));
        EXPECT_EQ(screen.cbEmpresas->currentIndex(), c.mostrada);
        EXPECT_EQ(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA"), c.listadas);
        screen.close();
    }

    // Choosing a company lists it on the next reload.
    setCompany(1);
    Screen& screen = openScreen();
    screen.cbEmpresas->setFocus();
    // The box starts on company 1, so one step down reaches company 2. The list follows with the
    // search click.
    QTest::keyClick(screen.cbEmpresas, Qt::Key_Down);
    EXPECT_EQ(screen.cbEmpresas->keyValue().toInt(), 2);
    QTest::mouseClick(screen.B_Localiza, Qt::LeftButton);
    EXPECT_EQ(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA"), QStringList{"2"});
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
}

// The filter builder's criteria, typed into its dialog as the user does.
struct Criterio {
    // campo and operador must equal the texts shown in the dialog's combo boxes, since choose()
    // walks to an equal text. They are read as Latin-1 and valor as UTF-8, so accented letters
    // belong in valor.
    const char* campo;
    const char* operador;
    const char* valor;
};

// Goes to the first entry and steps down until the text matches. The check on the last position
// ends the walk when the text is not offered, and the EXPECT then reports it.
void choose(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    while (combo->currentText() != text && combo->currentIndex() + 1 < combo->count())
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), text);
}

// Replaces the whole filter: the criteria of an earlier call are deleted before the new ones are
// typed, and an empty list therefore removes the filter.
void filterBy(Screen& screen, const std::vector<Criterio>& criteria)
{
    // The dialog does not exist yet when the steps are set up, so a function looks for it among
    // the active modal windows.
    framework_test::WhenShown dialog([] { return QApplication::activeModalWidget(); }, [&](QWidget& window) {
        // A cast to a reference throws when the window is another dialog, so the steps cannot go
        // on with the wrong controls.
        auto& d = dynamic_cast<framework::TF_FiltroGlobal2&>(window);
        while (!d.Q_Criterio->isEmpty())
            QTest::mouseClick(d.nbDelete, Qt::LeftButton);
        for (const Criterio& c : criteria) {
            QTest::mouseClick(d.nbInsert, Qt::LeftButton);
            choose(d.DBComboBox1, QString::fromLatin1(c.campo));
            choose(d.DBComboBox2, QString::fromLatin1(c.operador));
            d.DBEdit1->setFocus();
            // Selecting everything makes the typed value replace what the field already holds
            // instead of joining it.
            d.DBEdit1->selectAll();
            QTest::keyClicks(d.DBEdit1, QString::fromUtf8(c.valor));
        }
        QTest::mouseClick(d.B_OK, Qt::LeftButton);
    });
    QTest::mouseClick(screen.B_Filtro, Qt::LeftButton);
    ASSERT_TRUE(dialog.ran());
}

TEST_F(GaugingFixture, TheFilterNarrowsBothListingModesAndIsRemovedWithItsCriteria)
{
    // Against company 1's ranges 3 and -15 are approved, while 30 and 31 lie above them all. Each
    // vehicle has one approved and one rejected gauging, in opposite order of keys.
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3});
    insert({.id = 2, .equipamento = 101, .diasAtras = 9, .temperatura = 30});
    insert({.id = 3, .equipamento = 102, .diasAtras = 5, .temperatura = 31});
    insert({.id = 4, .equipamento = 102, .diasAtras = 1, .temperatura = -15});
    Screen& screen = openScreen();
    chooseMode(screen, 0);

    filterBy(screen, {{"STATUS", "IGUAL", "Reprovado"}});
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sorted(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA")), (QStringList{"2", "3"}));

    // The reload keeps the filter; the other mode's SELECT is filtered too.
    chooseMode(screen, 1);
    // The last gaugings are 2 and 4, and of these 2 is rejected. The filter thus works on the
    // finished list: filtering before the choice of the last gauging would bring up key 3 for
    // vehicle 102.
    EXPECT_EQ(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA"), QStringList{"2"});

    filterBy(screen, {{"TEMPERATURA_VEICULO", "MENOR", "0"}});
    // Of the last gaugings, 2 has 30 degrees and 4 has -15, so the test below zero keeps 4.
    EXPECT_EQ(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA"), QStringList{"4"});

    filterBy(screen, {});
    // Without criteria the list returns to the last gauging of each plate, as the mode chosen
    // before is still in force.
    EXPECT_EQ(sorted(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA")), (QStringList{"2", "4"}));
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
}

// A double click changes the row under it; on an empty list it must not
// start a new gauging, which the user may not be allowed to create.
TEST_F(GaugingFixture, ADoubleClickOnAnEmptyListOpensNothing)
{
    // The first argument takes away the right to insert, which must show in the disabled new
    // button. Changing and deleting stay allowed.
    setRights(1, 0, 0);
    Screen& screen = openScreen();
    ASSERT_TRUE(screen.MainTable->isEmpty());
    EXPECT_FALSE(screen.B_Novo->isEnabled());

    bool opened = false;
    {
        // These steps run if the detail form opens in spite of the rule, so that the test fails at
        // the check below and does not hang in an open form. The answer is queued inside them
        // because TearDown reports unused answers.
        framework_test::WhenShown detail(detailOf(screen), [&](QWidget& window) {
            opened = true;
            answer(platform::ui::mrNo);  // the defaults of a new row ask before they go
            window.close();
        });
        // The double click is raised by name, as an empty grid has no row to click on.
        QMetaObject::invokeMethod(screen.cxGrid1, "doubleClick");
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FRO.EQUIPAMENTO_CTL_TEMPERATURA")).toInt(), 0);
}

TEST_F(GaugingFixture, TheScreenFollowsTheSessionsLanguage)
{
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3});
    host->executeScript(QStringLiteral("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1)"));
    // SetUp ran DBSync before this session row existed. Running it again, before the screen opens,
    // lets the library pick up the language.
    library->DBSync(handle);
    Screen& screen = openScreen();
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Vehicle Temperature Gauging"));
    EXPECT_EQ(screen.rdgAfericoes->items(), (QStringList{"All", "Latest per Plate (Equipment)"}));
    // Translating the items must not disturb the selection: the second one is still the opening
    // mode.
    EXPECT_EQ(screen.rdgAfericoes->itemIndex(), 1);
    // The column is found by its field name, which stays the same in every language; the caption
    // is what changes.
    EXPECT_EQ(screen.cxGrid1->columnByField(QStringLiteral("NOME_MOTORISTA"))->caption(), QStringLiteral("Name"));
    EXPECT_EQ(screen.B_Novo->text(), QStringLiteral("&New"));
}

} // namespace
} // namespace gauging_test
