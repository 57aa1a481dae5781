/*
 * Lays out and runs the form that edits one row of the tax tables. The constructor builds the
 * boxes for the values from valoresImposto(), so that table sets their order, their place in the
 * grid and the columns they edit. Most boxes are bound to the row through DS_MainTable; the
 * competence is plain text, copied into the box by FormShow and into COMPETENCIA_INICIAL when the
 * focus leaves it. The tax type's description is looked up again whenever its code is left or
 * picked. Both save buttons first refuse text that is no number, then hand over to the base form.
 */
#include "transport/taxtables/tabelaimpostosdetalhe.h"

#include "transport/taxtables/competencia.h"
#include "transport/taxtables/controlesimposto.h"
#include "transport/taxtables/tabelaimpostossql.h"
#include "transport/taxtables/traducoes.h"
#include "transport/taxtables/valoresimposto.h"

#include "framework/globaldialogs.h"
#include "library/databaseroutines.h"
#include "platform/db/databaseerror.h"
#include "platform/db/query.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/translator.h"
#include "platform/ui/guard.h"
#include "platform/ui/speedbutton.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <utility>
#include <vector>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The object name matters as much as the text: the translation tables find a label by it, so a
// label made without one would keep its Portuguese caption.
QLabel* legenda(const QString& nome, const QString& texto, QWidget* parent)
{
    auto* label = new QLabel(texto, parent);
    label->setObjectName(nome);
    return label;
}

// A missing query counts as not editing, so the handlers that run as the focus moves can call this
// before a row is open.
bool editando(const db::Query* query)
{
    return query && query->isEditing();
}

} // namespace

TF_TabelaImpostosDetalhe::TF_TabelaImpostosDetalhe(db::DataSource* DS_MainTable, QWidget* parent)
    : TF_DetailGrid5(parent)
    , lblCompetencia(legenda(QStringLiteral("lblCompetencia"), QStringLiteral("Competência"), clientArea()))
    , edtCompetencia(criaEditMesAno(QStringLiteral("edtCompetencia"), clientArea()))
    , lblTipoImposto(legenda(QStringLiteral("lblTipoImposto"), QStringLiteral("Tipo Imposto"), clientArea()))
    , DBEdit2(new ui::TDBEdit(QStringLiteral("DBEdit2"), clientArea()))
    , b_Imposto(new ui::SpeedButton(QStringLiteral("b_Imposto"), QStringLiteral("..."), QString(), clientArea()))
    , DBText1(new ui::TDBText(QStringLiteral("DBText1"), clientArea()))
{
    setObjectName(QStringLiteral("F_TabelaImpostosDetalhe"));
    setWindowTitle(QStringLiteral("Tabela de Impostos Detalhe"));

    auto* grade = new QGridLayout(clientArea());
    grade->addWidget(lblCompetencia, 0, 0);
    grade->addWidget(edtCompetencia, 0, 1);
    grade->addWidget(lblTipoImposto, 1, 0);
    grade->addWidget(DBEdit2, 1, 1);
    grade->addWidget(b_Imposto, 1, 2);
    grade->addWidget(DBText1, 1, 3, 1, 2);
    DBEdit2->setDataSource(DS_MainTable);
    DBEdit2->setDataField(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    DBEdit2->setAlignment(Qt::AlignRight);
    DBText1->setDataSource(DS_MainTable);
    DBText1->setDataField(QStringLiteral("DESCRICAO"));
    DBText1->setMinimumWidth(240);

    // Rows 0 and 1 hold the competence and the tax type, so the first value goes to row 2. A value
    // with aoLado stays on the row of the one before it: BASE_PJ_DE takes row 4, columns 0 and 1,
    // and BASE_PJ_ATE the same row, columns 2 and 3. For this a value with aoLado must directly
    // follow its partner in the table.
    QWidget* anterior = DBEdit2;
    int linha = 1;
    for (const ValorImposto& v : valoresImposto()) {
        const QString coluna = QString::fromLatin1(v.coluna);
        auto* edit = new ui::TDBEdit(QString::fromLatin1(v.controle), clientArea());
        edit->setDataSource(DS_MainTable);
        edit->setDataField(coluna);
        edit->setAlignment(Qt::AlignRight);
        const int coluna0 = v.aoLado ? 2 : 0;
        if (!v.aoLado)
            ++linha;
        grade->addWidget(legenda(QStringLiteral("lbl") + QString::fromLatin1(v.controle), QString::fromUtf8(v.legenda),
                                 clientArea()),
                         linha, coluna0);
        grade->addWidget(edit, linha, coluna0 + 1);
        setTabOrder(anterior, edit);
        anterior = edit;
        editsDosValores_[coluna] = edit;
    }
    // The spare width and height go to column 4 and to the empty row below the last value, here
    // row 9, so the boxes stay together at the top left.
    grade->setColumnStretch(4, 1);
    grade->setRowStretch(linha + 1, 1);
    setTabOrder(edtCompetencia, DBEdit2);
    setTabOrder(DBEdit2, editDoValor(QStringLiteral("ALIQUOTA")));

    // These members are second names for boxes the loop has already made, not new widgets. A
    // column renamed in valoresImposto() but not here would leave its member null.
    DBEdit1 = editDoValor(QStringLiteral("ALIQUOTA"));
    edtBaseCalculo = editDoValor(QStringLiteral("PERCENTUAL_BASE"));
    DBEdit3 = editDoValor(QStringLiteral("BASE_PJ_DE"));
    DBEdit4 = editDoValor(QStringLiteral("BASE_PJ_ATE"));
    DBEdit5 = editDoValor(QStringLiteral("BASE_PF_DE"));
    DBEdit6 = editDoValor(QStringLiteral("BASE_PF_ATE"));
    DBEdit7 = editDoValor(QStringLiteral("PARCELA_DEDUZIR"));
    DBEdit8 = editDoValor(QStringLiteral("TETO"));
    edtValorMinimo = editDoValor(QStringLiteral("VALOR_MINIMO"));

    FirstTabField = DBEdit2;
    DBEdit2->setOnExit([this](QObject* Sender) { DBEdit2Exit(Sender); });
    ui::connectGuarded(b_Imposto, &QAbstractButton::clicked, this, &TF_TabelaImpostosDetalhe::b_ImpostoClick);
    ligaTeclaF3(DBEdit2, b_Imposto);
    // Without this filter eventFilter would not see the box lose the focus, and a typed competence
    // would reach the row only at the save.
    edtCompetencia->installEventFilter(this);
    // Captions are matched by object name, so this comes after the labels have been made and
    // named.
    translation(tabelaImpostosDetalheTraducoes());
}

// Gives null for a column that is not in valoresImposto(). confereTextosDigitados dereferences the
// result, which holds because it takes its columns from that same table.
ui::TDBEdit* TF_TabelaImpostosDetalhe::editDoValor(const QString& coluna) const
{
    const auto edit = editsDosValores_.find(coluna);
    return edit == editsDosValores_.end() ? nullptr : edit->second;
}

void TF_TabelaImpostosDetalhe::FormShow(QObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    // While inserting, the box keeps the default that MainTableAfterInsert put there; the row has
    // no initial date of its own to show yet.
    if (MainTable && MainTable->state() != db::DataSetState::Insert)
        edtCompetencia->setText(
            textoCompetencia(MainTable->fieldByName(QStringLiteral("COMPETENCIA_INICIAL")).asDateTime().date()));
}

void TF_TabelaImpostosDetalhe::b_ImpostoClick()
{
    DBEdit2->setFocus();
    const QVariant codigo = F_PesquisaGlobal5->Open(pesquisaTipoImpostoSql(), 2, 1, 1, pgWordSearch, QString());
    // Null means that nothing was picked, and the row keeps its present code.
    if (codigo.isNull())
        return;
    MainTable->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setAsInteger(codigo.toLongLong());
    // Setting the field from code is not the same as leaving the box, so the exit handler is
    // called by hand to bring DESCRICAO in line with the new code.
    DBEdit2Exit(DBEdit2);
}

void TF_TabelaImpostosDetalhe::DBEdit2Exit(QObject*)
{
    if (!editando(MainTable))
        return;
    // Starts as Null, so a code without a match clears DESCRICAO instead of leaving the former
    // type's text beside the new code. MainTableBeforePost does the same lookup and refuses the
    // row on Null.
    QVariant descricao;
    RetornaValorCampo(QStringLiteral("KORVA_FIS.TIPO_IMPOSTO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CODIGO_TIPO_IMPOSTO"), descricao,
                      MainTable->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).asInteger());
    MainTable->fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
}

void TF_TabelaImpostosDetalhe::B_NovoClick()
{
    // Must come before the base handler: a refusal here leaves the method, and nothing has been
    // saved yet.
    confereTextosDigitados();
    TF_DetailGrid5::B_NovoClick();
}

void TF_TabelaImpostosDetalhe::B_GravaClick()
{
    confereTextosDigitados();
    TF_DetailGrid5::B_GravaClick();
}

void TF_TabelaImpostosDetalhe::confereTextosDigitados()
{
    const ui::Translator& textos = *translator();
    // The tax type's code is no ValorImposto, so it is added by hand, ahead of the values. The
    // first bad box in this order is the one reported. The column name doubles as the key of the
    // label in the translation table, so a box added here needs a text there too.
    std::vector<std::pair<ui::TDBEdit*, QString>> caixas{{DBEdit2, QStringLiteral("CODIGO_TIPO_IMPOSTO")}};
    for (const ValorImposto& v : valoresImposto())
        caixas.emplace_back(editDoValor(QString::fromLatin1(v.coluna)), QString::fromLatin1(v.coluna));
    for (const auto& [caixa, coluna] : caixas)
        if (const std::optional<QString> mensagem =
                numeroDigitadoInvalido(*caixa, textos.string(coluna), textos.string(ids::kNaoNumero)))
            recusa(*mensagem, caixa);
}

bool TF_TabelaImpostosDetalhe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCompetencia && event->type() == QEvent::FocusOut)
        ui::guarded([this] { edtCompetenciaExit(); });
    // The event still goes on to the base class, so the box handles its loss of focus as usual.
    return TF_DetailGrid5::eventFilter(watched, event);
}

void TF_TabelaImpostosDetalhe::edtCompetenciaExit()
{
    if (!editando(MainTable))
        return;
    const std::optional<QDate> competencia = leCompetencia(edtCompetencia->text());
    if (!competencia)
        return;  // the save says what is wrong
    db::Field& inicio = MainTable->fieldByName(QStringLiteral("COMPETENCIA_INICIAL"));
    // Writes only on a real change, so tabbing through the box does not mark the row as modified:
    // 04/2024 over a row of 01/04/2024 writes nothing. The Null test covers a new row, whose field
    // must be filled whatever date it reads as.
    if (inicio.asDateTime().date() != *competencia || inicio.isNull())
        inicio.setAsDateTime(QDateTime(*competencia, QTime(0, 0)));
}

} // namespace transport
