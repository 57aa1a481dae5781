// The five pages of the "CTe" tab: their controls, bound to the record's
// columns, in the order and grouping the users know.
#include "transport/editor/tabcte.h"

#include "transport/editor/campopesquisa.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabcte_campos.h"
#include "transport/parametrostransportadora.h"

#include "platform/db/datasource.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnumedit.h"
#include "platform/ui/dbspinedit.h"
#include "platform/ui/guard.h"
#include "platform/ui/speedbutton.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Captions carry accents, so the text is decoded as UTF-8. The parent owns the label, and callers
// need the returned pointer only to place it.
QLabel* rotulo(const char* texto, QWidget* pai)
{
    return new QLabel(QString::fromUtf8(texto), pai);
}

// Only the caption can hold accents and is read as UTF-8; the object name and the column are plain
// ASCII. The box comes back bound but with no click handler, so a page that must react to it
// connects one itself.
ui::TDBCheckBox* caixa(const char* nome, const char* titulo, db::DataSource* fonte, const char* coluna, QWidget* pai)
{
    auto* c = new ui::TDBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(titulo), pai);
    c->setDataSource(fonte);
    c->setDataField(QString::fromLatin1(coluna));
    return c;
}

// The width is a ceiling in pixels, not a fixed size: 80 unless the caller says otherwise, such as
// 50 for the series and 120 for the process version.
ui::TDBEdit* edicao(const char* nome, db::DataSource* fonte, const char* coluna, QWidget* pai, int largura = 80)
{
    auto* e = new ui::TDBEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(coluna));
    e->setMaximumWidth(largura);
    return e;
}

// The decimals follow what the column holds: the callers here pass 0 for days, 1 for temperatures
// and 2 for a percentage.
ui::TDBNumEdit* numero(const char* nome, db::DataSource* fonte, const char* coluna, int decimais, QWidget* pai)
{
    auto* e = new ui::TDBNumEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(coluna));
    e->setDecimals(decimais);
    e->setMaximumWidth(80);
    return e;
}

// A lookup field under its caption, in a form of caption and row.
CampoPesquisa* linhaPesquisa(QGridLayout* grade, const char* titulo, CampoPesquisa::Definicao definicao, QWidget* pai)
{
    // The definition is moved into the field, so nothing after this line may read it.
    auto* campo = new CampoPesquisa(std::move(definicao), pai);
    // A long description is cut, not widening the editor.
    campo->descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    campo->edicao->setMaximumWidth(110);
    // The row is read once, before anything is added, because adding the caption already raises
    // the count and the field would land one row lower. An empty QGridLayout reports one row, so
    // the first lookup field of a fresh grid goes to row 1.
    const int linha = grade->rowCount();
    grade->addWidget(rotulo(titulo, pai), linha, 0);
    grade->addLayout(campo->criaLinha(), linha, 1);
    return campo;
}

// Widgets side by side, the rest of the row empty.
QHBoxLayout* lado(std::initializer_list<QWidget*> controles)
{
    // The row starts without a parent and belongs to no one until the caller adds it to a layout.
    // The widgets must already have their parent when they are passed in.
    auto* linha = new QHBoxLayout;
    for (QWidget* c : controles)
        linha->addWidget(c);
    // The stretch takes the spare width, which keeps the widgets together at the left.
    linha->addStretch(1);
    return linha;
}

}  // namespace

// Builds the page from top to bottom: the main switch, the frame with versions, validations,
// insurance alert and components, then the rows below the frame. The order of the calls is the
// order on screen. The member pointers set here, such as edtEmitente and Label36, are valid only
// once this has run.
void AbaCTe::constroiGeral()
{
    QWidget* p = tabGeralCTe;
    db::DataSource* registro = editor().lista().DS_MainTable.get();
    // Two sources feed this page: the component check boxes write to this second one, the other
    // controls bound here to the first. Both stay owned by the editor's list, and the controls get
    // plain pointers to them.
    db::DataSource* integracao = editor().lista().DS_MainTable2.get();
    // The cast is unchecked: the page must already have a vertical box layout when this runs, or
    // the first addWidget fails.
    auto* layout = static_cast<QVBoxLayout*>(p->layout());

    layout->addWidget(caixa("cbxUltilizaCTe", "Conhecimento de Transporte Eletrônico", registro, "UTILIZA_CTE", p));

    auto* GroupBox25 = new QGroupBox(p);
    GroupBox25->setObjectName(QStringLiteral("GroupBox25"));
    auto* grupo = new QVBoxLayout(GroupBox25);
    layout->addWidget(GroupBox25);

    auto* versoes = new QHBoxLayout;
    versoes->addWidget(rotulo("Versão XML", GroupBox25));
    versoes->addWidget(edicao("DBEdit76", registro, "VERSAO_LAYOUT_CTE", GroupBox25));
    versoes->addWidget(rotulo("Versão Processo", GroupBox25));
    versoes->addWidget(edicao("DBEdit77", registro, "VERSAO_PROCESSO_CTE", GroupBox25, 120));
    versoes->addWidget(rotulo("Modelo", GroupBox25));
    versoes->addWidget(edicao("DBEdit80", registro, "MODELO_CTE", GroupBox25, 50));
    // The series edit has this inner frame as its parent, not GroupBox25, so it moves and is
    // enabled or disabled together with the frame.
    auto* serie = new QGroupBox(QStringLiteral("Série Frete CT-e"), GroupBox25);
    auto* serieLinha = new QHBoxLayout(serie);
    serieLinha->addWidget(rotulo("Série", serie));
    serieLinha->addWidget(edicao("DBEdit84", registro, "SERIE_CTE", serie, 50));
    versoes->addWidget(serie);
    auto* ambiente = new ui::TDBRadioGroup(QStringLiteral("cxDBRadioGroup5"), QStringLiteral("Identificação Ambiente"),
                                           GroupBox25);
    ambiente->setItems({QStringLiteral("1 - Produção"), QStringLiteral("2 - Homologação")});
    // Values pair with the items by position, so both lists need the same length and order: the
    // second button, "2 - Homologação", stands for "2" in the column.
    ambiente->setValues({QStringLiteral("1"), QStringLiteral("2")});
    ambiente->setColumns(2);
    ambiente->setDataSource(registro);
    ambiente->setDataField(QStringLiteral("IDENTIFICACAO_AMBIENTE_CTE"));
    versoes->addWidget(ambiente);
    versoes->addStretch(1);
    grupo->addLayout(versoes);

    // The validations of an issue, in two columns.
    const struct {
        const char* nome;
        const char* titulo;
        const char* coluna;
    } validacoes[] = {
        {"cbxDacCTe", "Imprime DACTE de Conferência", "IMPRIME_DACTE_CONFERENCIA"},
        {"cbxValidaMotorista", "Valida Campos Obrigatórios do Motorista", "OBRIGATORIO_MOTORISTA_CTE"},
        {"cbxValidaVeiculo", "Valida Campos Obrigatórios do Veículo", "OBRIGATORIO_VEICULO_CTE"},
        {"cbxValidaCND", "Valida CND Transportadora", "VALIDA_CND_TRANSPORTADORA"},
        {"ckbValidaCNDRemetente", "Valida CND Remetente para CTE's dentro do Estado", "CTE_VALIDA_CND_REMETENTE_DE"},
        {"ckbValidaCNDDestinatario", "Valida CND Destinatário para CTE's dentro do Estado",
         "CTE_VALIDA_CND_DESTINATARIO_DE"},
        {"DBCheckBox1", "Retirar Cabeçalho na impressão de Contrato de Frete", "RETIRAR_CABECALHO_CARTA_FRETE"},
        {"cbxValidaDocFiscal", "Valida dados de Documentos Fiscais", "VALIDA_DADOS_DOC_FISCAL"},
        {"cbxObrigatorioDocFiscal", "Obrigatório dados Documentos Fiscais", "OBRIGATORIO_DADOS_DOC_FISCAL"},
    };
    auto* grade = new QGridLayout;
    int i = 0;
    for (const auto& v : validacoes) {
        // Fills downwards, five boxes to a column. The sixth entry has i = 5 and goes to row 0 of
        // column 1; the nine entries give columns of five and four. The order of the table is
        // therefore the order on screen, and an eleventh entry would open a third column.
        grade->addWidget(caixa(v.nome, v.titulo, registro, v.coluna, GroupBox25), i % 5, i / 5);
        ++i;
    }
    grupo->addLayout(grade);

    // The box has no caption of its own because Label36 beside it carries the text.
    ckbValidaSeguroMotorista = caixa("ckbValidaSeguroMotorista", "", registro, "VALIDA_SEGURO_MOTORISTA", GroupBox25);
    Label36 = rotulo("Valida Seguro Motorista", GroupBox25);
    Label36->setObjectName(QStringLiteral("Label36"));
    // A QLabel has no click signal, so its mouse events have to reach the tab through the event
    // filter.
    Label36->installEventFilter(this);
    edtDiasAlertaVectoSeguro = numero("edtDiasAlertaVectoSeguro", registro, "DIAS_ALERTA_VECTO_SEGURO", 0, GroupBox25);
    grupo->addLayout(lado({ckbValidaSeguroMotorista, Label36, rotulo("   Gerar alerta a partir de", GroupBox25),
                           edtDiasAlertaVectoSeguro, rotulo("dias antes do vencimento.", GroupBox25)}));
    // The signal clicked comes from the user's action and not from setChecked(), so showing
    // another record does not run the handler. Whatever depends on the loaded value must be
    // refreshed elsewhere.
    ui::connectGuarded(ckbValidaSeguroMotorista, &QCheckBox::clicked, this, &AbaCTe::ckbValidaSeguroMotoristaClick);

    auto* componentes = new QGridLayout;
    // Same layout as linhaPesquisa, but the first column holds a check box, bound to the second
    // source, in place of a caption. The lambda captures local variables by reference and must not
    // outlive this function.
    const auto componente = [&](const char* nome, const char* titulo, const char* coluna,
                                CampoPesquisa::Definicao definicao) {
        auto* campo = new CampoPesquisa(std::move(definicao), GroupBox25);
        campo->edicao->setMaximumWidth(80);
        campo->descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Read before the two cells are added, so that the check box and its lookup field share
        // the row.
        const int linha = componentes->rowCount();
        componentes->addWidget(caixa(nome, titulo, integracao, coluna, GroupBox25), linha, 0);
        componentes->addLayout(campo->criaLinha(), linha, 1);
        return campo;
    };
    edtComponenteGRIS = componente("chbGeraGRIS", "Componente GRIS", "GERA_COMPONENTE_GRIS", camposcte::componenteGris(editor()));
    edtComponenteICMS = componente("DBCheckBox2", "Componente ICMS", "GERA_COMPONENTE_ICMS", camposcte::componenteIcms(editor()));
    edtComponentePedagio =
        componente("DBCheckBox3", "Componente Pedagio", "GERA_COMPONENTE_PEDAGIO", camposcte::componentePedagio(editor()));
    grupo->addLayout(componentes);

    // These rows sit below the frame, directly on the page, which is why their parent is p and not
    // GroupBox25.
    auto* abaixo = new QGridLayout;
    edtEmitente = linhaPesquisa(abaixo, "Emitente", camposcte::emitente(editor()), p);
    abaixo->addWidget(rotulo("Tolarância Carga sobre Capacidade", p), abaixo->rowCount(), 0);
    // The caption above has just raised the row count, so the field goes to rowCount() - 1.
    // Traced: "Emitente" takes row 1, the caption row 2, the count becomes 3, and 3 - 1 puts the
    // field back on row 2.
    abaixo->addLayout(lado({numero("EdtPercentual_Tolerancia_Carga", registro, "PERCENTUAL_TOLERANCIA_CARGA", 2, p)}),
                      abaixo->rowCount() - 1, 1);
    // Has no caption cell, so it spans both columns; otherwise its long title would widen the
    // caption column for the other rows.
    abaixo->addWidget(caixa("cbxObrigaComplemento",
                            "Obrigatório CTe de Complemento para Valor de Quebra de Peso Positivo", registro,
                            "CTE_OBRIGA_COMPLEMENTO_QUEBRA", p),
                      abaixo->rowCount(), 0, 1, 2);
    edtContaContabilCliente = linhaPesquisa(abaixo, "Conta Contábil Cliente", camposcte::contaContabilCliente(editor()), p);
    abaixo->setColumnStretch(1, 1);
    layout->addLayout(abaixo);
    layout->addStretch(1);
}

// The rows live in a widget of their own instead of directly in the page's layout, so they can be
// put at the top as one block, whatever the page already holds.
void AbaCTe::constroiFinanceiro()
{
    QWidget* p = tabFinanceiroCTe;
    auto* linhas = new QWidget(p);
    auto* grade = new QGridLayout(linhas);
    grade->setContentsMargins(0, 0, 0, 0);
    edtInstCobranca = linhaPesquisa(grade, "Instrução Fatura", camposcte::instrucaoFatura(editor()), linhas);
    // Codes of instructions are typed in capitals.
    QLineEdit* fatura = edtInstCobranca->edicao;
    // Uses textEdited and not textChanged: setText() below does not emit it, so the handler does
    // not call itself, and a code filled in by the program is left as it is. Naming the edit as
    // context ends the connection with it.
    ui::connectGuarded(fatura, &QLineEdit::textEdited, fatura, [fatura](const QString& texto) {
        // Text already in capitals is left alone, because setText() would needlessly clear the
        // edit's undo history.
        if (texto == texto.toUpper())
            return;
        // setText() sends the cursor to the end, so its place is kept and put back. Typing "b"
        // between "A" and "C" gives "AbC" with the cursor at 2; the text becomes "ABC" and the
        // cursor returns to 2 instead of 3.
        const int posicao = fatura->cursorPosition();
        fatura->setText(texto.toUpper());
        fatura->setCursorPosition(posicao);
    });
    edtOcorrenciaSeguro = linhaPesquisa(grade, "Instrução Seguro", camposcte::instrucaoSeguro(editor()), linhas);
    edtOcorrenciaPedagio = linhaPesquisa(grade, "Instrução Pedágio", camposcte::instrucaoPedagio(editor()), linhas);
    edtInstrucaoDescSub =
        linhaPesquisa(grade, "Instrução Desconto Subcontratado", camposcte::instrucaoDescontoSubcontratado(editor()), linhas);
    edtInstrucaoAbatimento =
        linhaPesquisa(grade, " Instrução de Quebra Fatura", camposcte::instrucaoAbatimento(editor()), linhas);
    edtTipoBaixaCancelamentoCartaFrete = linhaPesquisa(grade, "Tipo Baixa Cancelamento Carta Frete",
                                                       camposcte::tipoBaixaCancelamento(editor()), linhas);
    grade->setColumnStretch(1, 1);
    // With a fixed vertical policy the block keeps the height of its rows, and spare height goes
    // to what is shown below it.
    linhas->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // First on the page, whenever it is built: what the page shows below the
    // rows (the withdrawal fees) is appended to its layout.
    layoutFinanceiro()->insertWidget(0, linhas, 0, Qt::AlignTop);
}

// Builds the memo and, at its right, a narrow strip with the button for the substitution fields.
// The page must already have a layout, to which the frame is added last.
void AbaCTe::constroiObservacao()
{
    QWidget* p = TabSheet4;
    auto* quadro = new QGroupBox(QStringLiteral(" Observação "), p);
    auto* linha = new QHBoxLayout(quadro);
    mmObservacaoCTe = new ui::TDBMemo(QStringLiteral("mmObservacaoCTe"), quadro);
    mmObservacaoCTe->setDataSource(editor().lista().DS_MainTable.get());
    mmObservacaoCTe->setDataField(QStringLiteral("CTE_OBSERVACAO"));
    mmObservacaoCTe->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mmObservacaoCTe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The tab sees the memo's events before the memo does, key presses included, which is what a
    // shortcut such as the F3 named on the button needs.
    mmObservacaoCTe->installEventFilter(this);
    bAdicionaVariavelDados = new ui::SpeedButton(QStringLiteral("bAdicionaVariavelDados"), {},
                                                 QStringLiteral("Campos de Substituição   F3 "), quadro);
    // Only the icon is painted; the caption with its shortcut stays as the button's text without
    // taking up width.
    bAdicionaVariavelDados->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bAdicionaVariavelDados->setIcon(bAdicionaVariavelDados->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui::connectGuarded(bAdicionaVariavelDados, &QAbstractButton::clicked, this, &AbaCTe::bAdicionaVariavelDadosClick);
    auto* faixa = new QVBoxLayout;
    faixa->addWidget(bAdicionaVariavelDados);
    faixa->addStretch(1);
    // The memo gets all the spare width, while the strip stays as wide as the button.
    linha->addWidget(mmObservacaoCTe, 1);
    linha->addLayout(faixa);
    p->layout()->addWidget(quadro);
}

// The grid is created without a parent and passes to the page's layout in addLayout; the field's
// widgets are parented to the page from the start. As on the "Geral" page, the layout must already
// be a vertical box.
void AbaCTe::constroiFaturamento()
{
    QWidget* p = tabFaturamento;
    auto* grade = new QGridLayout;
    edtContaDevolucao = linhaPesquisa(grade, "Conta Contábil Devolução", camposcte::contaDevolucao(editor()), p);
    grade->setColumnStretch(1, 1);
    auto* layout = static_cast<QVBoxLayout*>(p->layout());
    layout->addLayout(grade);
    layout->addStretch(1);
}

void AbaCTe::constroiControleFrio()
{
    QWidget* p = tbControleFrio;
    db::DataSource* registro = editor().lista().DS_MainTable.get();
    auto* layout = static_cast<QVBoxLayout*>(p->layout());
    chkUtilizaControleTemp = caixa("chkUtilizaControleTemp", "Utiliza controle de temperatura em veículos câmara fria",
                                   registro, "UTILIZA_CONTROLE_TEMPERATURA", p);
    // Reacts to the user's click only; a value shown from the record does not call the handler.
    ui::connectGuarded(chkUtilizaControleTemp, &QCheckBox::clicked, this, &AbaCTe::chkUtilizaControleTempClick);
    layout->addWidget(chkUtilizaControleTemp);

    auto* quadro = new QGroupBox(p);
    auto* grade = new QGridLayout(quadro);
    auto* dias = new ui::TDBSpinEdit(QStringLiteral("cxDBSpinEdit1"), quadro);
    dias->setRange(0, 9999);
    dias->setDataSource(registro);
    dias->setDataField(QStringLiteral("QUANTIDADE_DIAS_INSPECAO"));
    grade->addWidget(rotulo("Aferir temperatura a cada", quadro), 0, 0);
    grade->addWidget(dias, 0, 1);
    grade->addWidget(rotulo("dias", quadro), 0, 2);
    // Adds one line with a start and an end temperature and hands both edits back through the
    // reference parameters, so each call sets two members of the tab. The days take row 0, so the
    // three calls below fill rows 1, 2 and 3.
    const auto faixa = [&](const char* titulo, const char* nomeIni, const char* colunaIni, const char* nomeFim,
                           const char* colunaFim, ui::TDBNumEdit*& ini, ui::TDBNumEdit*& fim) {
        const int linha = grade->rowCount();
        // Tenths of a degree, as the columns keep them: a finer value would
        // be stored rounded apart from what the edit shows.
        ini = numero(nomeIni, registro, colunaIni, 1, quadro);
        fim = numero(nomeFim, registro, colunaFim, 1, quadro);
        grade->addWidget(rotulo(titulo, quadro), linha, 0);
        grade->addWidget(ini, linha, 1);
        grade->addWidget(rotulo("à", quadro), linha, 2);
        grade->addWidget(fim, linha, 3);
        grade->addWidget(rotulo("º C", quadro), linha, 4);
    };
    faixa("Temperatura resfriado", "edtTempResfIni", "TEMPERATURA_RESFRIADO_INI", "edtTempResfFim",
          "TEMPERATURA_RESFRIADO_FIM", edtTempResfIni, edtTempResfFim);
    faixa("Temperatura congelado M.I.", "edtTempCongMIIni", "TEMPERATURA_CONGELADO_MI_INI", "edtTempCongMIFim",
          "TEMPERATURA_CONGELADO_MI_FIM", edtTempCongMIIni, edtTempCongMIFim);
    faixa("Temperatura congelado M.E.", "edtTempCongMEIni", "TEMPERATURA_CONGELADO_ME_INI", "edtTempCongMEFim",
          "TEMPERATURA_CONGELADO_ME_FIM", edtTempCongMEIni, edtTempCongMEFim);
    // Column 5 is the empty one after the "º C" label in column 4. It takes the spare width, so
    // the edits stay next to their captions.
    grade->setColumnStretch(5, 1);
    layout->addWidget(quadro);
    layout->addStretch(1);
}

}  // namespace transport
