// The detail form of a gauging, played through the list's buttons: a new
// gauging saved end to end, a change saved and selected again, a failed
// save that keeps the typing, the exit checks of equipment, driver and
// carrier, the live result, the read-only mode and bad input.
#include "gaugingfixture.h"

#include "framework/globaldialogs.h"

#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbnumedit.h"
#include "platform/ui/speedbutton.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolTip>

namespace gauging_test {
namespace {

using Screen = gauging::TF_AfericaoTemperaturaVeicular;
using Detail = gauging::TF_AfericaoTemperaturaVeicularDetalhe;

// The form's messages are compared whole, so accents and punctuation must match exactly.
const QString kEquipamentoNaoCadastrado = QStringLiteral("ATENÇÃO: Equipamento não cadastrado ou já baixado!");
const QString kEquipamentoOutraEmpresa = QStringLiteral("ATENÇÃO: Equipamento de outra empresa, por favor verifique!");
const QString kFuncionarioNaoCadastrado = QStringLiteral("ATENÇÃO: Funcionário não cadastrado, por favor verifique!");
const QString kTransportadoraNaoCadastrada = QStringLiteral("ATENÇÃO: Transportadora não cadastrada, por favor verifique!");

// A stored gauging, column by column, as the database holds it.
QVariantMap storedRow(int id)
{
    platform::db::Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT * FROM KORVA_FRO.EQUIPAMENTO_CTL_TEMPERATURA WHERE ID_EQUIPAMENTO_CTL_TEMPERATURA = %1").arg(id));
    query.open();
    QVariantMap row;
    // A missing id gives an empty map, which callers test with isEmpty() to tell "no such row"
    // from a row with null columns.
    if (!query.isEmpty())
        for (int i = 0; i < query.fieldCount(); ++i)
            row.insert(query.field(i).fieldName(), query.field(i).value());
    return row;
}

// The tests drive the detail form only through inDetail(), then read the table directly, so what
// the form shows and what was stored are checked separately.
class DetailTest : public GaugingFixture {
protected:
    // Counts the whole table with no company filter, so a row saved under the wrong company is
    // counted too.
    int count()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FRO.EQUIPAMENTO_CTL_TEMPERATURA")).toInt();
    }

    // Runs `steps` in the detail form that `button` of the list opens.
    void inDetail(Screen& screen, QAbstractButton* button, const std::function<void(Detail&)>& steps)
    {
        // The hook has to exist before the click, because the steps run while the form that the
        // click opens is on screen.
        framework_test::WhenShown detail(detailOf(screen), [&](QWidget&) {
            // The pointer is read here and not before the click, since the list makes its detail
            // form on first use.
            Detail& d = *screen.F_AfericaoTemperaturaVeicularDetalhe;
            steps(d);
            // Steps stopped by a failure must not leave the form waiting for a user.
            if (d.isVisible()) {
                // A failed ASSERT inside the steps returns from their lambda alone, so control
                // comes back here with the form still open.
                ADD_FAILURE() << "the detail form is still open";
                // Closing may ask whether to save; No lets the form go without writing. The answer
                // is removed afterwards in case nothing was asked, so that it cannot answer a
                // later question.
                answers.assign({platform::ui::mrNo});
                d.close();
                answers.clear();
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // Without this check a button that opens nothing would skip every expectation in the steps
        // and the test would still pass.
        EXPECT_TRUE(detail.ran());
    }

    // Closes the detail without saving, answering the question that asks.
    void discard(Detail& d)
    {
        // The answer must be in place before the click, because the question is asked while the
        // click is being handled.
        answer(platform::ui::mrNo);
        QTest::mouseClick(d.B_Sair, Qt::LeftButton);
    }
};

// Follows one new gauging from its defaults through typing and saving to the stored columns and
// the list. Each field is left after typing where the form's exit check fills in a description, a
// name or a result.
TEST_F(DetailTest, ANewGaugingIsSavedWithEveryColumnTheDetailWrites)
{
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3});
    Screen& screen = openScreen();
    // The start time comes from the database clock, so a difference between that clock and the
    // test machine's cannot upset the comparison with DATA_HORA_FINALIZACAO.
    const QDateTime before = scalar(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime();

    inDetail(screen, screen.B_Novo, [&](Detail& d) {
        // The defaults of a new row.
        EXPECT_EQ(d.txtCodigo->text(), QStringLiteral("1000"));
        EXPECT_EQ(d.txtEmpresa->text(), QStringLiteral("1"));
        // The index is not the stored value: item 0, chosen below, is stored as TIPO_EQUIPAMENTO
        // 2.
        EXPECT_EQ(d.cxDBRadioGroup1->itemIndex(), 1) << "Carreta";
        EXPECT_EQ(d.txtDescricaoResfriado->text(), QStringLiteral("Temperatura esperada de 0 à 7 Cº"));
        EXPECT_FALSE(d.txtResfriadoMI->isVisible()) << "no temperature yet";
        EXPECT_FALSE(d.edtNomeMotorista->isReadOnly());
        // The date is typed without setting the focus first, so the form must open on it;
        // otherwise the digits would go astray.
        ASSERT_TRUE(d.edtData->hasFocus());

        // Eight digits without separators, day first: they are stored as 15 December 2026 at
        // midnight.
        QTest::keyClicks(d.edtData, QStringLiteral("15122026"));
        leave(d.edtData);
        type(d.edtEquipamento, QStringLiteral("102"));
        leave(d.edtEquipamento);
        // The expected text is exactly 30 characters long, as is the one for equipment 101, which
        // stops in the middle of a word: the description is shown cut at that length.
        EXPECT_EQ(d.txtEquipamento->text(), QStringLiteral("TRUCK FRIGORIFICO - VOLVO VM -"));
        type(d.edtMotorista, QStringLiteral("201"));
        leave(d.edtMotorista);
        EXPECT_EQ(d.edtNomeMotorista->text(), QStringLiteral("CARLOS ALBERTO PEREIRA")) << "trimmed";
        // A name found through the driver's code is locked, so code and name cannot drift apart by
        // hand.
        EXPECT_TRUE(d.edtNomeMotorista->isReadOnly());
        type(d.edtTransp, QStringLiteral("2"));
        leave(d.edtTransp);
        EXPECT_EQ(d.txtTransp->text(), QStringLiteral("EXPRESSO DOIS LTDA"));
        clickItem(d.cxDBRadioGroup1, 0);  // Truk
        EXPECT_EQ(d.cxDBRadioGroup1->itemIndex(), 0);
        type(d.edtTemp, QStringLiteral("CARRIER SUPRA 850"));
        type(d.edtHorimetro, QStringLiteral("12345.6"));
        type(d.edtTempVeiculo, QStringLiteral("-18"));
        leave(d.edtTempVeiculo);
        // At -18 the chilled range of 0 to 7 fails, while both frozen ranges accept it: the value
        // is an end of the MI range of -12 to -18, and the ends count as inside.
        EXPECT_TRUE(d.txtResfriadoMI->isVisible());
        EXPECT_EQ(d.txtResfriadoMI->text(), QStringLiteral("Reprovado"));
        EXPECT_EQ(d.txtCongeladoMI->text(), QStringLiteral("Aprovado"));
        EXPECT_EQ(d.txtCongeladoME->text(), QStringLiteral("Aprovado"));
        type(d.edtTempTermometro, QStringLiteral("-17.5"));
        // Moving the focus to the memo also makes the thermometer field lose it, as a user's next
        // click would.
        d.DBMemo1->setFocus();
        QTest::keyClicks(d.DBMemo1, QStringLiteral("Carga de cortes congelados."));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });

    // The key is the one the form showed before the save, so the row must be stored under the code
    // the user saw.
    const QVariantMap row = storedRow(1000);
    ASSERT_FALSE(row.isEmpty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(row["CODIGO_EMPRESA"].toInt(), 1);
    EXPECT_EQ(row["CODIGO_EQUIPAMENTO"].toInt(), 102);
    EXPECT_EQ(row["TIPO_EQUIPAMENTO"].toInt(), 2);
    EXPECT_EQ(row["DATA_CONFERENCIA"].toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    EXPECT_EQ(row["SEQUENCIAL_TRANSPORTADORA"].toInt(), 2);
    EXPECT_EQ(row["CODIGO_MOTORISTA"].toInt(), 201);
    EXPECT_EQ(row["NOME_MOTORISTA"].toString(), QStringLiteral("CARLOS ALBERTO PEREIRA"));
    EXPECT_DOUBLE_EQ(row["ODOMETRO_HORIMETRO"].toDouble(), 12345.6);
    EXPECT_EQ(row["MARCA_EQUIPAMENTO_FRIO"].toString(), QStringLiteral("CARRIER SUPRA 850"));
    const QDateTime recorded = row["DATA_HORA_FINALIZACAO"].toDateTime();
    // The absolute difference allows a minute either way, enough for the steps to run between
    // reading the clock and saving.
    EXPECT_LE(std::abs(before.secsTo(recorded)), 60) << recorded.toString().toStdString();
    EXPECT_DOUBLE_EQ(row["TEMPERATURA_VEICULO"].toDouble(), -18);
    EXPECT_DOUBLE_EQ(row["TEMPERATURA_TERMOMETRO"].toDouble(), -17.5);
    EXPECT_EQ(row["OBSERVACAO"].toString(), QStringLiteral("Carga de cortes congelados."));

    // The list is read again and starts on its first row.
    EXPECT_EQ(screen.MainTable->recNo(), 1);
    // Validity is checked first so that a gauging absent from the list is reported as such, and
    // not as a wrong status.
    EXPECT_TRUE(cell(screen, 1000, "STATUS").isValid()) << "the new gauging is listed";
    EXPECT_EQ(cell(screen, 1000, "STATUS").toString(), QStringLiteral("Aprovado Congelado - MI/ME"));
    // Questions are recorded in boxes as well, so an empty list shows that a good save neither
    // asks nor reports anything.
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
}

// Changes one of three gaugings and checks that the list returns to it with a new status, while
// its time of recording and a neighbouring row stay as they were.
TEST_F(DetailTest, AChangeIsSavedAndTheChangedGaugingSelectedAgain)
{
    // Three rows put id 2 in the middle by both id and date, so a list that simply went back to
    // its first or last row would be caught.
    for (int id = 1; id <= 3; ++id)
        insert({.id = id, .equipamento = 101, .diasAtras = id, .temperatura = 3});
    Screen& screen = openScreen();
    clickItem(screen.rdgAfericoes, 0);
    ASSERT_TRUE(screen.MainTable->locate(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"), {2}));
    // Read before the change, to be compared with the same column after the save.
    const QVariant recorded = storedRow(2)["DATA_HORA_FINALIZACAO"];

    inDetail(screen, screen.B_Altera, [&](Detail& d) {
        EXPECT_EQ(d.txtCodigo->text(), QStringLiteral("2"));
        // -20 is below the MI range, which ends at -18, but still inside the ME range, so the
        // status names ME alone.
        type(d.edtTempVeiculo, QStringLiteral("-20"));
        leave(d.edtTempVeiculo);
        EXPECT_EQ(d.txtCongeladoME->text(), QStringLiteral("Aprovado"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
    });

    EXPECT_EQ(screen.MainTable->fieldByName(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA")).asInteger(), 2);
    EXPECT_EQ(screen.MainTable->fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("Aprovado Congelado - ME"));
    const QVariantMap row = storedRow(2);
    EXPECT_DOUBLE_EQ(row["TEMPERATURA_VEICULO"].toDouble(), -20);
    EXPECT_EQ(row["DATA_HORA_FINALIZACAO"], recorded) << "the time of recording never changes";
    EXPECT_DOUBLE_EQ(storedRow(1)["TEMPERATURA_VEICULO"].toDouble(), 3);
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
}

// The company chosen in the box and not listed yet: the new gauging is of
// that company and is judged against that company's ranges.
TEST_F(DetailTest, ANewGaugingOfACompanyChosenButNotListedTakesThatCompanysRanges)
{
    // Narrowing company 2 to 2 to 4 makes its chilled range differ from the 0 to 7 of the listed
    // company; with equal ranges the test could not tell which one was used.
    host->executeScript(QStringLiteral("UPDATE KORVA_VEN.PARAMETROS SET TEMPERATURA_RESFRIADO_INI = 2, "
                                       "TEMPERATURA_RESFRIADO_FIM = 4 WHERE CODIGO_EMPRESA = 2"));
    Screen& screen = openScreen();
    screen.cbEmpresas->setFocus();
    QTest::keyClick(screen.cbEmpresas, Qt::Key_Down);
    // If the key press did not move the box, the rest would test the wrong company, so the test
    // stops here.
    ASSERT_EQ(screen.cbEmpresas->keyValue().toInt(), 2);

    inDetail(screen, screen.B_Novo, [&](Detail& d) {
        EXPECT_EQ(d.txtEmpresa->text(), QStringLiteral("2"));
        EXPECT_EQ(d.txtDescricaoResfriado->text(), QStringLiteral("Temperatura esperada de 2 à 4 Cº"));
        EXPECT_EQ(d.txtDescricaoCongeladoMI->text(), QStringLiteral("Temperatura esperada de -12 à -18 Cº"));
        // 6 lies inside 0 to 7 and outside 2 to 4, so the result shows whose range was applied.
        type(d.edtTempVeiculo, QStringLiteral("6"));
        leave(d.edtTempVeiculo);
        EXPECT_EQ(d.txtResfriadoMI->text(), QStringLiteral("Reprovado")) << "inside the listed company's range only";
        discard(d);
    });
}

// The detail form is made on the list's first change: the type of the
// gauging it opens on must be chosen like that of any later one.
TEST_F(DetailTest, TheFirstChangeShowsTheTypeOfTheGauging)
{
    // Type 2 belongs to item 0, while a new row starts on item 1, so a group left on that default
    // would be noticed.
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3, .tipo = 2});
    Screen& screen = openScreen();
    inDetail(screen, screen.B_Altera, [&](Detail& d) {
        EXPECT_EQ(d.cxDBRadioGroup1->itemIndex(), 0) << "Truk";
        // No answer is prepared: nothing was changed, so leaving must not ask. The empty boxes at
        // the end confirm it.
        QTest::mouseClick(d.B_Sair, Qt::LeftButton);
    });
    // Showing the type must not write it back as another value.
    EXPECT_EQ(storedRow(1)["TIPO_EQUIPAMENTO"].toInt(), 2);
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
}

// The same form is saved twice: first without the required date, then with it. The second save
// succeeds only if everything typed before the failure is still there.
TEST_F(DetailTest, AFailedSaveIsRolledBackWithTheTypingKept)
{
    Screen& screen = openScreen();
    inDetail(screen, screen.B_Novo, [&](Detail& d) {
        // The date is left empty: the table requires one.
        type(d.edtEquipamento, QStringLiteral("101"));
        leave(d.edtEquipamento);
        type(d.edtTransp, QStringLiteral("1"));
        leave(d.edtTransp);
        type(d.edtTempVeiculo, QStringLiteral("5"));
        type(d.edtTemp, QStringLiteral("THERMO KING"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);

        // ORA-01400 is Oracle's refusal to insert a null into a required column.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, platform::ui::MessageKind::Error);
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("ORA-01400"))) << boxes[0].text.toStdString();
        EXPECT_TRUE(d.isVisible()) << "the form stays open";
        // Counted while the form is still open, so the rollback must come with the failure and not
        // with the closing.
        EXPECT_EQ(count(), 0) << "nothing of the failed save is left";
        EXPECT_EQ(d.edtEquipamento->text(), QStringLiteral("101"));
        EXPECT_DOUBLE_EQ(d.edtTempVeiculo->value(), 5);
        EXPECT_EQ(d.edtTemp->text(), QStringLiteral("THERMO KING"));
        EXPECT_EQ(d.txtEquipamento->text(), QStringLiteral("SEMIRREBOQUE FRIGORIFICO - RAN"));

        // Only the date is added now; the other values are not typed again.
        d.edtData->setFocus();
        QTest::keyClicks(d.edtData, QStringLiteral("01122026"));
        leave(d.edtData);
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    // Exactly one row shows that the failed attempt left nothing beside the good one, and the key
    // 1000 is still the one used.
    EXPECT_EQ(count(), 1);
    const QVariantMap row = storedRow(1000);
    EXPECT_EQ(row["CODIGO_EQUIPAMENTO"].toInt(), 101);
    EXPECT_DOUBLE_EQ(row["TEMPERATURA_VEICULO"].toDouble(), 5);
    EXPECT_EQ(row["MARCA_EQUIPAMENTO_FRIO"].toString(), QStringLiteral("THERMO KING"));
}

// The cases of each table run in order on one form, so a case also checks what the one before it
// left behind. An empty message means that the value is accepted.
TEST_F(DetailTest, EquipmentDriverAndCarrierAreCheckedAsTheUserLeavesThem)
{
    Screen& screen = openScreen();
    inDetail(screen, screen.B_Novo, [&](Detail& d) {
        // Zero, a negative number and an empty field stand for no equipment: they pass without a
        // message and show no description. The last case empties the field after 101, so the old
        // description has to go.
        const struct {
            const char* typed;
            QString message;
            const char* description;
        } equipamentos[] = {
            {"0", {}, ""},
            {"-5", {}, ""},
            {"999", kEquipamentoNaoCadastrado, ""},
            {"105", kEquipamentoNaoCadastrado, ""},  // written off
            {"104", kEquipamentoNaoCadastrado, ""},  // no owner
            {"103", kEquipamentoOutraEmpresa, ""},
            {"101", {}, "SEMIRREBOQUE FRIGORIFICO - RAN"},
            {"", {}, ""},
        };
        for (const auto& c : equipamentos) {
            SCOPED_TRACE(c.typed);
            // Boxes of the previous case would otherwise be counted in this one.
            boxes.clear();
            type(d.edtEquipamento, QString::fromLatin1(c.typed));
            leave(d.edtEquipamento);
            if (c.message.isEmpty()) {
                EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
                EXPECT_FALSE(d.edtEquipamento->hasFocus());
            } else {
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].kind, platform::ui::MessageKind::Information);
                EXPECT_EQ(boxes[0].text, c.message);
                // A refused number takes the focus back to its field, whereas an accepted one lets
                // it move on.
                EXPECT_TRUE(d.edtEquipamento->hasFocus());
            }
            // The description is compared for accepted values alone; the empty text in the refused
            // cases is not checked.
            if (c.message.isEmpty()) {
                EXPECT_EQ(d.txtEquipamento->text(), QString::fromLatin1(c.description));
            }
        }

        // Emptying the code after 202 keeps the name but unlocks it, so that it can be edited by
        // hand. A refused code clears both code and name; 201 comes before 999 so that there is a
        // name to clear.
        const struct {
            const char* typed;
            QString message;
            const char* codigo;
            const char* nome;
            bool locked;
        } motoristas[] = {
            {"202", {}, "202", "JOSE RODRIGUES", true},
            {"", {}, "", "JOSE RODRIGUES", false},
            {"203", kFuncionarioNaoCadastrado, "", "", false},  // dismissed
            {"201", {}, "201", "CARLOS ALBERTO PEREIRA", true},
            {"999", kFuncionarioNaoCadastrado, "", "", false},
        };
        for (const auto& c : motoristas) {
            SCOPED_TRACE(c.typed);
            boxes.clear();
            type(d.edtMotorista, QString::fromLatin1(c.typed));
            leave(d.edtMotorista);
            EXPECT_EQ(boxes.size(), c.message.isEmpty() ? 0u : 1u);
            if (!boxes.empty()) {
                EXPECT_EQ(boxes[0].text, c.message);
            }
            EXPECT_EQ(d.edtMotorista->text(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(d.edtNomeMotorista->text(), QString::fromLatin1(c.nome));
            // The name is locked exactly while a valid code stands beside it.
            EXPECT_EQ(d.edtNomeMotorista->isReadOnly(), c.locked);
        }

        // A null name marks the refused case. Unlike a driver's code, a wrong carrier number stays
        // in its field, so 9 is checked there instead of a name.
        const struct {
            const char* typed;
            QString message;
            const char* razao;
        } transportadoras[] = {
            {"1", {}, "TRANSPORTADORA UM LTDA"},
            {"9", kTransportadoraNaoCadastrada, nullptr},
            {"0", {}, ""},
            {"2", {}, "EXPRESSO DOIS LTDA"},
        };
        for (const auto& c : transportadoras) {
            SCOPED_TRACE(c.typed);
            boxes.clear();
            type(d.edtTransp, QString::fromLatin1(c.typed));
            leave(d.edtTransp);
            EXPECT_EQ(boxes.size(), c.message.isEmpty() ? 0u : 1u);
            if (c.razao) {
                EXPECT_EQ(d.txtTransp->text(), QString::fromLatin1(c.razao));
            } else {
                EXPECT_EQ(d.edtTransp->text(), QStringLiteral("9")) << "the wrong number stays";
            }
        }
        boxes.clear();
        discard(d);
    });
    // Discarding must leave no row behind, even after so many lookups on the new one.
    EXPECT_EQ(count(), 0);
}

TEST_F(DetailTest, TheResultFollowsTheTemperatureWithRangesInReverseOrder)
{
    // With the larger limit stored first, a plain "from <= value and value <= to" would accept
    // nothing, so the limits have to be put in order before comparing.
    setCompany(2);  // ranges stored in reverse order
    Screen& screen = openScreen();
    inDetail(screen, screen.B_Novo, [&](Detail& d) {
        // The values sit on the limits: 0 and 7 are the ends of the chilled range, -18 is accepted
        // by both frozen ranges, -25 is the last value ME accepts, and -26 is one degree past it.
        const struct {
            const char* typed;
            const char* resfriado;
            const char* mi;
            const char* me;
        } cases[] = {
            {"0", "Aprovado", "Reprovado", "Reprovado"},
            {"7", "Aprovado", "Reprovado", "Reprovado"},
            {"-18", "Reprovado", "Aprovado", "Aprovado"},
            {"-25", "Reprovado", "Reprovado", "Aprovado"},
            {"-26", "Reprovado", "Reprovado", "Reprovado"},
        };
        const QColor green(0, 128, 0);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            type(d.edtTempVeiculo, QString::fromLatin1(c.typed));
            leave(d.edtTempVeiculo);
            const std::pair<platform::ui::TDBText*, const char*> shown[] = {
                {d.txtResfriadoMI, c.resfriado}, {d.txtCongeladoMI, c.mi}, {d.txtCongeladoME, c.me}};
            for (const auto& [text, expected] : shown) {
                EXPECT_TRUE(text->isVisible());
                EXPECT_EQ(text->text(), QString::fromLatin1(expected));
                // Compares two yes-or-no values: the text must be green when it says Aprovado and
                // must not be green otherwise. Which other colour is used is left open.
                EXPECT_EQ(text->palette().color(QPalette::WindowText) == green,
                          QString::fromLatin1(expected) == QLatin1String("Aprovado"));
            }
        }
        // Emptying the temperature hides the three results.
        d.edtTempVeiculo->setFocus();
        // The whole text is selected so that one Backspace empties the field.
        d.edtTempVeiculo->selectAll();
        QTest::keyClick(d.edtTempVeiculo, Qt::Key_Backspace);
        leave(d.edtTempVeiculo);
        // An empty temperature is null and not 0, which would be inside the chilled range and show
        // Aprovado.
        EXPECT_TRUE(d.edtTempVeiculo->isNull());
        for (QWidget* text : {d.txtResfriadoMI, d.txtCongeladoMI, d.txtCongeladoME})
            EXPECT_FALSE(text->isVisible());
        discard(d);
    });
}

// Looks at an existing gauging without the right to change it: the buttons are disabled, F3 opens
// no lookup, and text typed all the same is neither saved nor asked about on leaving.
TEST_F(DetailTest, WithoutTheChangeRightNothingSavesAndTheLookupKeysDoNothing)
{
    setRights(0, 1, 0);
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3});
    Screen& screen = openScreen();
    inDetail(screen, screen.B_Altera, [&](Detail& d) {
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.B_Novo->isEnabled());
        EXPECT_FALSE(d.btnTransportadora->isEnabled());
        EXPECT_FALSE(d.btnVeiculo->isEnabled());
        bool lookedUp = false;
        {
            // If a lookup did open, the hook notes it and closes it, so the test fails instead of
            // waiting for a user.
            framework_test::WhenShown lookup(F_PesquisaGlobal5, [&](QWidget& dialog) {
                lookedUp = true;
                dialog.close();
            });
            // The casts give both fields one pointer type, which the braced list needs.
            for (QWidget* field : {static_cast<QWidget*>(d.edtTransp), static_cast<QWidget*>(d.edtEquipamento)}) {
                field->setFocus();
                QTest::keyClick(field, Qt::Key_F3);
            }
        }
        EXPECT_FALSE(lookedUp);
        // Tries to put a different brand in the box; the stored row must still say THERMO KING
        // afterwards.
        type(d.edtTemp, QStringLiteral("NAO GRAVA"));
        QTest::mouseClick(d.B_Sair, Qt::LeftButton);  // asks nothing: nothing can be saved
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(storedRow(1)["MARCA_EQUIPAMENTO_FRIO"].toString(), QStringLiteral("THERMO KING"));
    EXPECT_TRUE(boxes.empty()) << texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DetailTest, F3LooksUpTheEquipmentOfTheGaugingsCompanyOnly)
{
    Screen& screen = openScreen();
    inDetail(screen, screen.B_Novo, [&](Detail& d) {
        // The rows are collected inside the lookup and compared after it has closed, when its
        // outcome in the detail form can be checked too.
        std::vector<int> offered;
        framework_test::WhenShown lookup(F_PesquisaGlobal5, [&](QWidget&) {
            platform::db::Query& rows = F_PesquisaGlobal5->Query;
            // The first column holds the equipment code.
            for (rows.first(); !rows.eof(); rows.next())
                offered.push_back(static_cast<int>(rows.field(0).asInteger()));
            // The walk leaves the query past its last row, so it goes back to the first before the
            // search is typed.
            rows.first();
            type(F_PesquisaGlobal5->Word_Search, QStringLiteral("TRUCK"));
            QTest::keyClick(F_PesquisaGlobal5->Word_Search, Qt::Key_Return);
        });
        d.edtEquipamento->setFocus();
        QTest::keyClick(d.edtEquipamento, Qt::Key_F3);
        ASSERT_TRUE(lookup.ran());
        // 103 belongs to another company and 105 is written off, so neither may be offered.
        EXPECT_EQ(offered, (std::vector<int>{101, 102, 104})) << "neither another company's nor a written-off one";
        EXPECT_EQ(d.edtEquipamento->text(), QStringLiteral("102"));
        // The chosen code must bring its description along, as a typed one does.
        EXPECT_EQ(d.txtEquipamento->text(), QStringLiteral("TRUCK FRIGORIFICO - VOLVO VM -"));
        discard(d);
    });
}

// Driver 203 has been dismissed, so the check that runs on show clears the code and name on
// screen. The stored row must survive that clearing when the user leaves without saving.
TEST_F(DetailTest, AStoredDriverWhoLeftIsClearedOnShowAndTheRowKeptUnlessSaved)
{
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3, .motorista = 203,
            .nome = QStringLiteral("ANTONIO DEMITIDO")});
    Screen& screen = openScreen();
    inDetail(screen, screen.B_Altera, [&](Detail& d) {
        // No step has run yet, so this message comes from showing the form.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, kFuncionarioNaoCadastrado);
        EXPECT_TRUE(d.edtMotorista->text().isEmpty());
        EXPECT_TRUE(d.edtNomeMotorista->text().isEmpty());
        EXPECT_FALSE(d.edtNomeMotorista->isReadOnly());
        discard(d);
    });
    // Read from the table after the form has closed: both columns still hold the driver who left.
    const QVariantMap row = storedRow(1);
    EXPECT_EQ(row["CODIGO_MOTORISTA"].toInt(), 203);
    EXPECT_EQ(row["NOME_MOTORISTA"].toString(), QStringLiteral("ANTONIO DEMITIDO"));
}

// The driver's message stops the show, but the result must still be the
// gauging's own, not what the last gauging shown left behind.
TEST_F(DetailTest, TheResultIsShownEvenWhenTheDriverCheckStopsTheShow)
{
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3, .motorista = 203,
            .nome = QStringLiteral("ANTONIO DEMITIDO")});
    Screen& screen = openScreen();
    // A new gauging without a temperature hides the results.
    inDetail(screen, screen.B_Novo, [&](Detail& d) { discard(d); });

    // The question asked by the discard above is recorded too; removing it leaves just the message
    // of the coming show to be counted.
    boxes.clear();
    inDetail(screen, screen.B_Altera, [&](Detail& d) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, kFuncionarioNaoCadastrado);
        const QColor green(0, 128, 0);
        // The stored temperature is 3: inside 0 to 7, and too warm for both frozen ranges.
        const std::pair<platform::ui::TDBText*, const char*> shown[] = {
            {d.txtResfriadoMI, "Aprovado"}, {d.txtCongeladoMI, "Reprovado"}, {d.txtCongeladoME, "Reprovado"}};
        for (const auto& [text, expected] : shown) {
            SCOPED_TRACE(text->objectName().toStdString());
            // The previous form hid these texts, so visibility shows that the results were worked
            // out again in spite of the message.
            EXPECT_TRUE(text->isVisible());
            EXPECT_EQ(text->text(), QString::fromLatin1(expected));
            EXPECT_EQ(text->palette().color(QPalette::WindowText) == green,
                      QString::fromLatin1(expected) == QLatin1String("Aprovado"));
        }
        discard(d);
    });
}

// Letters in a number field are stopped as they are typed, while a name that is too long is
// stopped by the database at the save. In both cases the form stays usable, and the corrected
// gauging is saved from it.
TEST_F(DetailTest, BadInputIsRefusedWithAMessageAndNothingIsLost)
{
    Screen& screen = openScreen();
    const QString longName(1000, QLatin1Char('A'));
    inDetail(screen, screen.B_Novo, [&](Detail& d) {
        QTest::keyClicks(d.edtData, QStringLiteral("01122026"));
        type(d.edtEquipamento, QStringLiteral("101"));
        leave(d.edtEquipamento);
        type(d.edtTransp, QStringLiteral("1"));
        leave(d.edtTransp);

        // A temperature typed as text: the letters do not go in, and the box says why.
        d.edtTempVeiculo->setFocus();
        QTest::keyClicks(d.edtTempVeiculo, QStringLiteral("abc"));
        EXPECT_TRUE(d.edtTempVeiculo->text().isEmpty());
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Informe apenas números."));
        // The refused letter must not take the accepted 4 before it away.
        QTest::keyClicks(d.edtTempVeiculo, QStringLiteral("4x"));
        EXPECT_DOUBLE_EQ(d.edtTempVeiculo->value(), 4);
        leave(d.edtTempVeiculo);
        EXPECT_EQ(d.txtResfriadoMI->text(), QStringLiteral("Aprovado"));

        // A driver's name longer than the column: refused by the save, kept in the box.
        type(d.edtNomeMotorista, longName);
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        // One box in all: the letters above raised a tooltip and no message box. ORA-12899 is
        // Oracle's error for a value too large for its column.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("ORA-12899"))) << texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(count(), 0);
        // All 1000 characters are still there, so the user can shorten the name instead of typing
        // it again.
        EXPECT_EQ(d.edtNomeMotorista->text(), longName);

        type(d.edtNomeMotorista, QStringLiteral("OSVALDO KLEIN"));
        QTest::mouseClick(d.B_Grava, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    const QVariantMap row = storedRow(1000);
    EXPECT_EQ(row["NOME_MOTORISTA"].toString(), QStringLiteral("OSVALDO KLEIN"));
    // A name typed by hand has no registered driver behind it, so the code is stored as null and
    // not as 0.
    EXPECT_TRUE(row["CODIGO_MOTORISTA"].isNull());
    EXPECT_DOUBLE_EQ(row["TEMPERATURA_VEICULO"].toDouble(), 4);
}

// A user allowed no company has none to give a new gauging: the list says
// so instead of opening a detail whose save the database refuses.
TEST_F(DetailTest, WithNoCompanyToWorkWithNewSaysSoAndWritesNothing)
{
    host->executeScript(QStringLiteral("DELETE FROM KORVA.USUARIO_EMPRESA;"));
    Screen& screen = openScreen();
    // Confirms the starting point: with no allowed company the box has nothing to choose.
    ASSERT_EQ(screen.cbEmpresas->count(), 0);

    bool opened = false;
    {
        // The detail is not expected here. The hook is kept so that, should it open, it is closed
        // again and the test fails at the check below instead of hanging.
        framework_test::WhenShown detail(detailOf(screen), [&](QWidget&) {
            opened = true;
            Detail& d = *screen.F_AfericaoTemperaturaVeicularDetalhe;
            answer(platform::ui::mrNo);  // the defaults of a new row ask before they go
            QTest::mouseClick(d.B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(screen.B_Novo, Qt::LeftButton);
    }
    EXPECT_FALSE(opened);
    // The single box is a warning, not a database error: the list stops before any save is tried.
    ASSERT_EQ(boxes.size(), 1u) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes[0].kind, platform::ui::MessageKind::Warning);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Nenhuma empresa liberada para o usuário! Não é possível incluir aferições."));
    EXPECT_EQ(count(), 0);
}

// Clicks delete twice on the same gauging, answering No and then Yes, so the first click shows
// that a refusal keeps the row and the second that only the chosen one goes.
TEST_F(DetailTest, ADeleteAsksFirstAndRemovesOnlyTheCurrentGauging)
{
    insert({.id = 1, .equipamento = 101, .diasAtras = 2, .temperatura = 3});
    insert({.id = 2, .equipamento = 102, .diasAtras = 2, .temperatura = 3});
    Screen& screen = openScreen();
    // The second gauging is made current, so a delete that took the first row would leave the
    // wrong one behind.
    ASSERT_TRUE(screen.MainTable->locate(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"), {2}));

    answer(platform::ui::mrNo);
    QTest::mouseClick(screen.B_Exclui, Qt::LeftButton);
    EXPECT_EQ(count(), 2);
    answer(platform::ui::mrYes);
    QTest::mouseClick(screen.B_Exclui, Qt::LeftButton);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(storedRow(2).isEmpty());
    // The list must have been read again after the delete, and not just the table changed.
    EXPECT_EQ(listed(screen, "ID_EQUIPAMENTO_CTL_TEMPERATURA"), QStringList{"1"});
    // One question for each click and nothing more: neither the refusal nor the delete adds a
    // message of its own.
    EXPECT_EQ(texts(), (QStringList{"Deseja excluir registro?", "Deseja excluir registro?"}));
}

} // namespace
} // namespace gauging_test
