/*
 * Edits one gauging directly in the list's current record: the controls are bound to the data
 * source handed in, and the checks read and write the same fields. Leaving the equipment, driver
 * or carrier code looks it up and either fills in its description or refuses it with a message and
 * SilentAbort. The search buttons and F3 put the chosen code in the record and then run that same
 * check by hand. Showing the form or leaving the vehicle's temperature judges that temperature
 * against the three ranges stored in the record.
 */
#include "gauging/afericaotemperaturaveiculardetalhe.h"

#include "gauging/afericaosql.h"
#include "gauging/pesquisa.h"
#include "gauging/translations.h"

#include "framework/styleicons.h"
#include "library/databasealias.h"
#include "library/databaseroutines.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnumedit.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/translator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

namespace gauging {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

const QColor kNavy(0, 0, 128);

QLabel* caption(const char* name, const char* text, QWidget* parent)
{
    // The text is read as UTF-8 because captions such as "Código" carry accents, which fromLatin1
    // would garble; the object names are plain ASCII.
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The bold navy texts that show what the record holds.
ui::TDBText* shownText(const char* name, const char* field, db::DataSource* source, QWidget* parent)
{
    auto* text = new ui::TDBText(QString::fromLatin1(name), parent);
    text->setDataSource(source);
    text->setDataField(QString::fromLatin1(field));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    QPalette navy = text->palette();
    navy.setColor(QPalette::WindowText, kNavy);
    text->setPalette(navy);
    return text;
}

// Hands the control back so that it can be created and bound in one expression of the
// constructor's initialiser list. It fits any control that has setDataSource and setDataField.
template <class Control>
Control* bound(Control* control, const char* field, db::DataSource* source)
{
    control->setDataSource(source);
    control->setDataField(QString::fromLatin1(field));
    return control;
}

// The hint promises F3, which the button does not handle itself: eventFilter catches the key in
// the code field beside it.
ui::SpeedButton* lookupButton(const char* name, QWidget* parent)
{
    auto* button = new ui::SpeedButton(QString::fromLatin1(name), QString(), QStringLiteral("Pesquisa (F3)"), parent);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(framework::styleIcon(QStyle::SP_FileDialogContentsView, button));
    button->setFixedSize(24, 22);
    return button;
}

// T inside the range of two bounds given in either order; a range without
// both bounds holds nothing.
bool dentroDaFaixa(const db::Field& temperatura, const db::Field& ini, const db::Field& fim)
{
    // Nulls are sorted out before asFloat, so a missing bound or temperature is not compared as if
    // it were a number.
    if (temperatura.isNull() || ini.isNull() || fim.isNull())
        return false;
    const double t = temperatura.asFloat();
    const double a = ini.asFloat();
    const double b = fim.asFloat();
    // Both ends belong to the range. With bounds -12 and -18 and a temperature of -15 the first
    // test fails, as -12 is above -15, and the second holds, as -15 lies between -18 and -12.
    return (a <= t && t <= b) || (b <= t && t <= a);
}

} // namespace

// Members are initialised in the order of their declaration, so grpResultado has to be declared
// before the texts and the memo that take it as parent.
TF_AfericaoTemperaturaVeicularDetalhe::TF_AfericaoTemperaturaVeicularDetalhe(db::DataSource* DS_MainTable,
                                                                             QWidget* parent)
    : TF_DetailGrid5(parent)
    , txtEmpresa(shownText("txtEmpresa", "CODIGO_EMPRESA", DS_MainTable, clientArea()))
    , txtCodigo(shownText("txtCodigo", "ID_EQUIPAMENTO_CTL_TEMPERATURA", DS_MainTable, clientArea()))
    , edtData(bound(new ui::TDBDateEdit(QStringLiteral("edtData"), clientArea()), "DATA_CONFERENCIA", DS_MainTable))
    , edtEquipamento(bound(new ui::TDBEdit(QStringLiteral("edtEquipamento"), clientArea()), "CODIGO_EQUIPAMENTO",
                           DS_MainTable))
    , btnVeiculo(lookupButton("btnVeiculo", clientArea()))
    , txtEquipamento(shownText("txtEquipamento", "DESCRICAO_EQUIPAMENTO", DS_MainTable, clientArea()))
    , edtMotorista(bound(new ui::TDBEdit(QStringLiteral("edtMotorista"), clientArea()), "CODIGO_MOTORISTA", DS_MainTable))
    , btnMotorista(lookupButton("btnMotorista", clientArea()))
    , edtNomeMotorista(bound(new ui::TDBEdit(QStringLiteral("edtNomeMotorista"), clientArea()), "NOME_MOTORISTA",
                             DS_MainTable))
    , edtTransp(bound(new ui::TDBEdit(QStringLiteral("edtTransp"), clientArea()), "SEQUENCIAL_TRANSPORTADORA",
                      DS_MainTable))
    , btnTransportadora(lookupButton("btnTransportadora", clientArea()))
    , txtTransp(shownText("txtTransp", "RAZAO_TRANSPORTADORA", DS_MainTable, clientArea()))
    , cxDBRadioGroup1(bound(new ui::TDBRadioGroup(QStringLiteral("cxDBRadioGroup1"), QString(), clientArea()),
                            "TIPO_EQUIPAMENTO", DS_MainTable))
    , edtTemp(bound(new ui::TDBEdit(QStringLiteral("edtTemp"), clientArea()), "MARCA_EQUIPAMENTO_FRIO", DS_MainTable))
    , edtHorimetro(bound(new ui::TDBNumEdit(QStringLiteral("edtHorimetro"), clientArea()), "ODOMETRO_HORIMETRO",
                         DS_MainTable))
    , edtTempVeiculo(bound(new ui::TDBNumEdit(QStringLiteral("edtTempVeiculo"), clientArea()), "TEMPERATURA_VEICULO",
                           DS_MainTable))
    , edtTempTermometro(bound(new ui::TDBNumEdit(QStringLiteral("edtTempTermometro"), clientArea()),
                              "TEMPERATURA_TERMOMETRO", DS_MainTable))
    , grpResultado(new QGroupBox(QStringLiteral("Resultado"), clientArea()))
    , txtResfriadoMI(shownText("txtResfriadoMI", "STATUS_RESFRIADO", DS_MainTable, grpResultado))
    , txtCongeladoMI(shownText("txtCongeladoMI", "STATUS_CONGELADO_MI", DS_MainTable, grpResultado))
    , txtCongeladoME(shownText("txtCongeladoME", "STATUS_CONGELADO_ME", DS_MainTable, grpResultado))
    , txtDescricaoResfriado(shownText("txtDescricaoResfriado", "DESCRICAO_TEMP_RESFRIADO", DS_MainTable, grpResultado))
    , txtDescricaoCongeladoMI(
          shownText("txtDescricaoCongeladoMI", "DESCRICAO_TEMP_CONGELADO_MI", DS_MainTable, grpResultado))
    , txtDescricaoCongeladoME(
          shownText("txtDescricaoCongeladoME", "DESCRICAO_TEMP_CONGELADO_ME", DS_MainTable, grpResultado))
    , DBMemo1(bound(new ui::TDBMemo(QStringLiteral("DBMemo1"), grpResultado), "OBSERVACAO", DS_MainTable))
{
    setObjectName(QStringLiteral("F_AfericaoTemperaturaVeicularDetalhe"));
    setWindowTitle(QStringLiteral("Aferição Temperatura Veicular - Detalhe"));
    buildFields();
    buildResult();
    translation(detalheTranslations());
    followLanguage(this, [this] { retranslateItems(); });

    edtEquipamento->setOnExit([this](QObject* Sender) { edtEquipamentoExit(Sender); });
    edtMotorista->setOnExit([this](QObject* Sender) { edtMotoristaExit(Sender); });
    edtTransp->setOnExit([this](QObject* Sender) { edtTranspExit(Sender); });
    edtTempVeiculo->setOnExit([this](QObject* Sender) { edtTempVeiculoExit(Sender); });
    // Only the three code fields are watched, since eventFilter has a search to open for these
    // alone.
    for (QWidget* field : {static_cast<QWidget*>(edtEquipamento), static_cast<QWidget*>(edtMotorista),
                           static_cast<QWidget*>(edtTransp)})
        field->installEventFilter(this);
    ui::connectGuarded(btnVeiculo, &QAbstractButton::clicked, this,
                       &TF_AfericaoTemperaturaVeicularDetalhe::btnVeiculoClick);
    ui::connectGuarded(btnMotorista, &QAbstractButton::clicked, this,
                       &TF_AfericaoTemperaturaVeicularDetalhe::btnMotoristaClick);
    ui::connectGuarded(btnTransportadora, &QAbstractButton::clicked, this,
                       &TF_AfericaoTemperaturaVeicularDetalhe::btnTransportadoraClick);
    FirstTabField = edtData;
    resize(800, 620);
}

void TF_AfericaoTemperaturaVeicularDetalhe::buildFields()
{
    QWidget* area = clientArea();
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(60, 40, 60, 20);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(3, 1);

    // Both helpers below capture this counter by reference and advance it, so the order of the
    // calls is the order of the lines on screen.
    int row = 0;
    // By default the field covers columns 1 to 3, the width that a code, its button and its
    // description take in the coded lines; a span of 1 keeps it in the code's column.
    const auto line = [&](QLabel* label, QWidget* field, int span = 3) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, span);
        ++row;
    };
    const auto coded = [&](QLabel* label, QWidget* code, QWidget* button, QWidget* description) {
        grid->addWidget(label, row, 0);
        grid->addWidget(code, row, 1);
        grid->addWidget(button, row, 2);
        grid->addWidget(description, row, 3);
        ++row;
    };
    line(caption("lblEmpresa", "Empresa", area), txtEmpresa);
    line(caption("lblCodigo", "Código", area), txtCodigo);
    line(caption("lblData", "Data", area), edtData, 1);
    coded(caption("lblEquipamento", "Equipamento", area), edtEquipamento, btnVeiculo, txtEquipamento);
    coded(caption("lblMotorista", "Motorista", area), edtMotorista, btnMotorista, edtNomeMotorista);
    coded(caption("lblTransportadora", "Transportadora", area), edtTransp, btnTransportadora, txtTransp);
    line(caption("lblTipo", "Tipo", area), cxDBRadioGroup1);
    line(caption("lblMarca", "Marca do Equipamento", area), edtTemp);
    line(caption("lblHorimetro", "Horímetro", area), edtHorimetro, 1);
    grid->addWidget(caption("lblTempVeiculo", "Temperatura Veículo", area), row, 0);
    grid->addWidget(edtTempVeiculo, row, 1);
    // The row is advanced in the last of the three calls, after its value has been taken, so
    // caption, field and unit share one line.
    grid->addWidget(new QLabel(QStringLiteral("Cº"), area), row++, 2);
    grid->addWidget(caption("lblTempTermometro", "Temperatura Termômetro", area), row, 0);
    grid->addWidget(edtTempTermometro, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cº"), area), row++, 2);
    grid->addWidget(grpResultado, row, 1, 1, 3);
    // The empty row below the result box takes the spare height, so the lines above keep together
    // when the form grows.
    grid->setRowStretch(row + 1, 1);

    for (QWidget* code : {static_cast<QWidget*>(edtEquipamento), static_cast<QWidget*>(edtMotorista),
                          static_cast<QWidget*>(edtTransp), static_cast<QWidget*>(edtHorimetro),
                          static_cast<QWidget*>(edtTempVeiculo), static_cast<QWidget*>(edtTempTermometro)})
        code->setFixedWidth(97);
    edtData->setFixedWidth(121);
    edtTemp->setMinimumWidth(273);
    edtNomeMotorista->setMinimumWidth(381);
    cxDBRadioGroup1->setFlat(true);
    cxDBRadioGroup1->setColumns(3);
    // Values are paired with captions by position: the first caption stores 2, the second 1, the
    // third 3. The captions in retranslateItems must follow this order, or records would be saved
    // with another type than the one shown.
    cxDBRadioGroup1->setValues({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")});
    // Lets the group take the focus by Tab as well as by mouse, which its place in the tab order
    // below needs.
    cxDBRadioGroup1->setFocusPolicy(Qt::StrongFocus);
    for (ui::TDBNumEdit* number : {edtHorimetro, edtTempVeiculo, edtTempTermometro})
        number->setDecimals(1);
    edtHorimetro->setShowSeparator(true);

    // Tab order of the form: date, equipment, driver, name, carrier, type,
    // make, odometer, the two temperatures, then the result's remarks.
    QWidget* const order[] = {edtData,   edtEquipamento, edtMotorista,   edtNomeMotorista,  edtTransp, cxDBRadioGroup1,
                              edtTemp,   edtHorimetro,   edtTempVeiculo, edtTempTermometro, DBMemo1};
    // Qt links tab stops in pairs, so the loop starts at the second field and joins each to the
    // one before it: eleven fields, ten calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Lays out one line per range from a table, with its caption, its status and the expected range,
// and puts the remarks below. The status texts get their red or green only later, in
// AtualizaResultado.
void TF_AfericaoTemperaturaVeicularDetalhe::buildResult()
{
    grpResultado->setObjectName(QStringLiteral("grpResultado"));
    auto* grid = new QGridLayout(grpResultado);
    grid->setColumnStretch(2, 1);
    const struct {
        const char* name;
        const char* text;
        ui::TDBText* status;
        ui::TDBText* range;
    } lines[] = {
        {"lblResfriadoMI", "Resfriado Mercado Interno", txtResfriadoMI, txtDescricaoResfriado},
        {"lblCongeladoMI", "Congelado Mercado Interno", txtCongeladoMI, txtDescricaoCongeladoMI},
        {"lblCongeladoME", "Congelado Mercado Externo", txtCongeladoME, txtDescricaoCongeladoME},
    };
    int row = 0;
    for (const auto& line : lines) {
        grid->addWidget(caption(line.name, line.text, grpResultado), row, 0);
        line.status->setMinimumWidth(100);
        grid->addWidget(line.status, row, 1);
        // shownText made this text bold and navy. Italic is added to a copy of that font, so it
        // stays bold, while the palette below turns navy into grey.
        QFont italic = line.range->font();
        italic.setItalic(true);
        line.range->setFont(italic);
        QPalette grey = line.range->palette();
        grey.setColor(QPalette::WindowText, Qt::gray);
        line.range->setPalette(grey);
        grid->addWidget(line.range, row, 2);
        ++row;
    }
    auto* observacoes = caption("lblObservacoes", "Observações", grpResultado);
    // The caption goes to the top because the memo beside it is several lines high.
    observacoes->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(observacoes, row, 0);
    DBMemo1->setMinimumSize(348, 72);
    grid->addWidget(DBMemo1, row, 1, 1, 2);
}

void TF_AfericaoTemperaturaVeicularDetalhe::retranslateItems()
{
    const ui::Translator* texts = translator();
    // The order matters: these captions belong by position to the values 2, 1 and 3 given in
    // buildFields.
    cxDBRadioGroup1->setItems({texts->string(QStringLiteral("IDS_7")), texts->string(QStringLiteral("IDS_8")),
                               texts->string(QStringLiteral("IDS_9"))});
    const QString numbersOnly = texts->string(QStringLiteral("IDS_6"));
    for (ui::TDBNumEdit* number : {edtHorimetro, edtTempVeiculo, edtTempTermometro})
        number->setRefusalHint(numbersOnly);
}

// Reaches the record through the data source of a bound control, so no second pointer to the
// dataset has to be kept. The field returned can be written although the method is const, and it
// belongs to the list's dataset.
db::Field& TF_AfericaoTemperaturaVeicularDetalhe::campo(const char* name) const
{
    return edtEquipamento->dataSource()->dataSet()->fieldByName(QString::fromLatin1(name));
}

// Never returns normally: it ends with a throw. The checks count on this, as the lines after a
// call to it run only when the value was accepted. The first argument is the key of the message,
// not its text.
void TF_AfericaoTemperaturaVeicularDetalhe::recusa(const QString& idsMessage, QWidget* field)
{
    ui::messageBox(translator()->string(idsMessage), ui::MessageKind::Information, ui::Buttons::Ok);
    field->setFocus();
    throw ui::SilentAbort();
}

void TF_AfericaoTemperaturaVeicularDetalhe::nomeMotoristaEditavel(bool editable)
{
    edtNomeMotorista->setReadOnly(!editable);
    QPalette colours = edtNomeMotorista->palette();
    // The colour comes from the form's palette and not from the edit's own, whose Base an earlier
    // call may already have replaced; otherwise the normal colour could not be restored.
    colours.setColor(QPalette::Base, palette().color(editable ? QPalette::Base : QPalette::Button));
    edtNomeMotorista->setPalette(colours);
}

// --- showing -----------------------------------------------------------------

void TF_AfericaoTemperaturaVeicularDetalhe::FormShow(QObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    try {
        // Run at each showing because the name's editable state depends on the record: open
        // without a driver's code, locked with the name of an active employee.
        edtMotoristaExit(Sender);
    } catch (const ui::SilentAbort&) {
        // A stored driver who left stops the show with its message; the
        // result must still be this gauging's, not the last one shown.
        AtualizaResultado();
        // Passed on after the result is set, so that the caller still sees that the show was
        // stopped.
        throw;
    }
    AtualizaResultado();
}

bool TF_AfericaoTemperaturaVeicularDetalhe::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, as only a key event may be read as a QKeyEvent.
    // Equipment and driver go through their button's click; the carrier's search is called
    // directly inside guarded.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == edtEquipamento)
            btnVeiculo->click();  // a disabled button does nothing
        else if (watched == edtMotorista)
            btnMotorista->click();
        else if (watched == edtTransp)
            ui::guarded([this] { btnTransportadoraClick(); });
        else
            return TF_DetailGrid5::eventFilter(watched, event);
        // True keeps the F3 just handled from reaching the field; other keys and events go on to
        // the base class.
        return true;
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

// --- lookups -----------------------------------------------------------------

void TF_AfericaoTemperaturaVeicularDetalhe::btnVeiculoClick()
{
    if (!btnVeiculo->isEnabled())
        return;
    edtEquipamento->setFocus();
    // The search is limited to the record's company, the same company that edtEquipamentoExit
    // demands, so it does not offer a vehicle of another one.
    const QVariant chosen = pesquisa(sql::pesquisaEquipamento(campo("CODIGO_EMPRESA").asInteger()));
    if (chosen.isNull())
        return;
    // The code is written to the field and not to the edit, which is bound to it. No exit follows
    // from that, so the check is called by hand, and it also fills in the description.
    campo("CODIGO_EQUIPAMENTO").setValue(chosen);
    edtEquipamentoExit(edtEquipamento);
}

void TF_AfericaoTemperaturaVeicularDetalhe::btnMotoristaClick()
{
    // The focus moves only to a field that can take it; the search itself opens either way.
    if (edtMotorista->isEnabled() && edtMotorista->isVisible())
        edtMotorista->setFocus();
    const QVariant chosen = pesquisa(sql::pesquisaMotorista());
    if (chosen.isNull())
        return;
    // The chosen key is turned into a number before it is stored, and the check that follows
    // replaces the driver's name with that of the chosen employee.
    campo("CODIGO_MOTORISTA").setAsFloat(chosen.toDouble());
    edtMotoristaExit(edtMotorista);
}

void TF_AfericaoTemperaturaVeicularDetalhe::btnTransportadoraClick()
{
    // Needed for F3, which calls this method without going through the button and would otherwise
    // open the search while the button is disabled.
    if (!btnTransportadora->isEnabled())
        return;
    edtTransp->setFocus();
    const QVariant chosen = pesquisa(sql::pesquisaTransportadora());
    if (chosen.isNull())
        return;
    campo("SEQUENCIAL_TRANSPORTADORA").setValue(chosen);
    edtTranspExit(edtTransp);
}

// --- checks --------------------------------------------------------------------

void TF_AfericaoTemperaturaVeicularDetalhe::edtEquipamentoExit(QObject*)
{
    db::Field& codigo = campo("CODIGO_EQUIPAMENTO");
    // A code of zero or below counts as not filled in: the description is emptied and no message
    // appears, so the user can leave the field blank.
    if (codigo.asFloat() <= 0) {
        campo("DESCRICAO_EQUIPAMENTO").clear();
        return;
    }
    // A local query, so it is released on every way out, also when recusa throws.
    db::Query equipamento(kDatabaseAlias);
    equipamento.setSql(sql::verificaEquipamento());
    equipamento.paramByName(QStringLiteral("veiculo")).setAsString(codigo.asString());
    equipamento.open();
    // The statement returns only equipment not written off, so a code that exists but was written
    // off is refused just like an unknown one.
    if (equipamento.isEmpty())
        recusa(QStringLiteral("IDS_2"), edtEquipamento);
    // The gauging belongs to the company of the list: another company's
    // vehicle would be certified under the wrong name.
    if (equipamento.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != campo("CODIGO_EMPRESA").asInteger())
        recusa(QStringLiteral("IDS_5"), edtEquipamento);
    // Reached only when both checks have passed. After a refusal the code stays in the record with
    // its former description, and the focus is back in the field.
    campo("DESCRICAO_EQUIPAMENTO").setValue(equipamento.fieldByName(QStringLiteral("DESCRICAO_VEICULO")).value());
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtMotoristaExit(QObject*)
{
    db::Field& codigo = campo("CODIGO_MOTORISTA");
    // Without a code the name is free text: it is opened for typing and what it already holds is
    // kept.
    if (codigo.isNull()) {
        nomeMotoristaEditavel(true);
        return;
    }
    QVariant nome;
    // The lookup goes to the view of active employees, so a driver who has left is not found
    // although his code is stored in the gauging.
    RetornaValorCampo(QStringLiteral("KORVA_RH.V_FUNCIONARIO_ATIVO"), QStringLiteral("NOME"),
                      QStringLiteral("CODIGO_FUNCIONARIO"), nome, codigo.value());
    if (nome.isNull()) {
        // The gauging can still be saved with the name of a driver who is
        // not an employee.
        codigo.clear();
        campo("NOME_MOTORISTA").setAsString(QString());
        nomeMotoristaEditavel(true);
        // Must come last in this branch. Code and name are emptied and the name is opened before
        // it, because nothing after the throw would run.
        recusa(QStringLiteral("IDS_3"), edtMotorista);
    }
    // The employee's name replaces whatever was typed, and the name is then locked so that it
    // cannot drift from the code.
    campo("NOME_MOTORISTA").setAsString(nome.toString().trimmed());
    nomeMotoristaEditavel(false);
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtTranspExit(QObject*)
{
    db::Field& codigo = campo("SEQUENCIAL_TRANSPORTADORA");
    // A code of zero means no carrier: the name is emptied and nothing is looked up.
    if (codigo.asFloat() == 0) {
        campo("RAZAO_TRANSPORTADORA").clear();
        return;
    }
    QVariant razao;
    RetornaValorCampo(QStringLiteral("KORVA_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
                      QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), razao, codigo.value());
    // A carrier without a name in its table is refused like an unknown one. Unlike the driver's
    // check, this one leaves the refused code in the record.
    if (razao.isNull())
        recusa(QStringLiteral("IDS_4"), edtTransp);
    campo("RAZAO_TRANSPORTADORA").setValue(razao);
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtTempVeiculoExit(QObject*)
{
    AtualizaResultado();
}

// Judges only TEMPERATURA_VEICULO; the thermometer's reading takes no part in the result. The
// bounds come from the record, where the list put them when a new gauging was started.
void TF_AfericaoTemperaturaVeicularDetalhe::AtualizaResultado()
{
    const db::Field& temperatura = campo("TEMPERATURA_VEICULO");
    const bool informada = !temperatura.isNull();
    // Without a temperature there is nothing to judge, so the three statuses are hidden and their
    // fields stay as they were, instead of showing a refusal.
    for (ui::TDBText* result : {txtResfriadoMI, txtCongeladoMI, txtCongeladoME})
        result->setVisible(informada);
    if (!informada)
        return;
    const struct {
        const char* ini;
        const char* fim;
        const char* status;
        ui::TDBText* text;
    } faixas[] = {
        {"TEMPERATURA_RESFRIADO_INI", "TEMPERATURA_RESFRIADO_FIM", "STATUS_RESFRIADO", txtResfriadoMI},
        {"TEMPERATURA_CONGELADO_MI_INI", "TEMPERATURA_CONGELADO_MI_FIM", "STATUS_CONGELADO_MI", txtCongeladoMI},
        {"TEMPERATURA_CONGELADO_ME_INI", "TEMPERATURA_CONGELADO_ME_FIM", "STATUS_CONGELADO_ME", txtCongeladoME},
    };
    for (const auto& faixa : faixas) {
        // Each range is judged by itself, so one temperature can pass several. At -15, bounds of
        // -18 and -12 give "Aprovado" in green, while bounds of 0 and 7 give "Reprovado" in red. A
        // range lacking a bound gives "Reprovado".
        const bool aprovado = dentroDaFaixa(temperatura, campo(faixa.ini), campo(faixa.fim));
        // The status goes into the record's field and appears through the text bound to it; only
        // the colour is set on the control itself.
        campo(faixa.status).setAsString(aprovado ? QStringLiteral("Aprovado") : QStringLiteral("Reprovado"));
        QPalette colour = faixa.text->palette();
        colour.setColor(QPalette::WindowText, aprovado ? QColor(0, 128, 0) : QColor(Qt::red));
        faixa.text->setPalette(colour);
    }
}

} // namespace gauging
