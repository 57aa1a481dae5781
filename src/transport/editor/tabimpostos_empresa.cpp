// The "Empresa" page of "Impostos": the company's own credits and taxes on
// freight-letter entries, and the rate locks that follow the chosen IPI and
// ICMS situations.
#include "transport/editor/campopesquisa.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabimpostos.h"
#include "transport/editor/tabimpostos_grupo.h"
#include "transport/editor/travas.h"
#include "transport/parametrostransportadora.h"

#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Columns that the situation checks write. The page's edits are bound to the same names as
// literals in constroiEmpresa, so a renamed column has to change in both places.
const QString kAliquotaIpi = QStringLiteral("CTE_ALIQUOTA_IPI_CF");
const QString kAliquotaIcms = QStringLiteral("CTE_ALIQUOTA_ICMS_CF");
const QString kReducaoIcms = QStringLiteral("CTE_REDUCAO_ICMS_CF");

// A rate takes digits, the decimal comma and backspace as typed characters;
// any other character is dropped. Short-cuts (copy, paste) still work.
class FiltroTaxa : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key before the edit sees it, false lets it through. Only key
    // presses are looked at, so text that arrives by paste is not filtered here. With `12,5` every
    // key passes; a typed `.` or `-` is dropped.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const QString texto = tecla->text();
        // Arrows, function keys and the like carry no text and pass, as does anything pressed with
        // Ctrl, Alt or Meta.
        if (texto.isEmpty() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        const QChar c = texto.front();
        // The control category also lets Tab, Enter and Escape through; without it the user could
        // not leave the edit by keyboard.
        const bool aceito = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') ||
                            c == QChar(8) || c.category() == QChar::Other_Control;
        return !aceito;
    }
};

// The value of a situation's column: Null reads as 0.
double numero(const db::Params& registro, int indice)
{
    // For the locks a null tax type thus counts as "not 1", the same as any other type without a
    // rate.
    return registro[indice].isNull() ? 0 : registro[indice].asFloat();
}

// Same rule for a field of the record, so aplicaTravas reads the stored attributes just as the
// exit checks read them from the situation's table.
double numero(const db::Field& campo)
{
    return campo.isNull() ? 0 : campo.asFloat();
}

// The members are filled by position from brace lists and are all of one type, so the compiler
// does not notice two swapped names. They point at string literals, which outlive the definitions
// built from them.
struct Cst {
    const char* edicao;
    const char* botao;
    const char* descricao;
    const char* coluna;
    const char* colunaDescricao;
    const char* sql;
};

// Common base of all the CST fields: the control and column names plus the search's SQL. The
// callers add how a typed code is checked. The SQL is read as UTF-8 because its column titles
// carry accents.
CampoPesquisa::Definicao definicaoCst(const Cst& c, db::DataSource* registro)
{
    CampoPesquisa::Definicao d =
        definicaoCampoImposto(c.edicao, c.botao, c.descricao, registro, c.coluna, c.colunaDescricao);
    d.pesquisa.sql = QString::fromUtf8(c.sql);
    return d;
}

// The freight letter's IPI or ICMS situation: a code not found also stops
// the exit (the focus stays in the edit); the check is the tab's own.
CampoPesquisa::Definicao definicaoSituacao(const Cst& c, db::DataSource* registro, const char* mensagem,
                                           std::function<void(CampoPesquisa&)> verificacao)
{
    CampoPesquisa::Definicao d = definicaoCst(c, registro);
    d.verificacao.naoEncontrado.mensagem = QString::fromUtf8(mensagem);
    d.verificacao.naoEncontrado.aborta = true;
    // The check is a callback rather than a table lookup as in definicaoPisCofins, because a
    // situation also sets and locks rates.
    d.verificacao.propria = std::move(verificacao);
    return d;
}

// Shared by both PIS/COFINS fields. The filter on `Operacao` has to match the condition in
// definicaoPisCofins, or the search would offer codes that the check refuses.
const char* const kSqlPisCofins = "select Codigo_Situacao_Pis_Cofins \"Código\", Descricao \"Descricao\"\n"
                                  "  from korva_fis.situacao_tributaria_pis_cofins\n"
                                  " where Operacao = 'E'\n"
                                  " order by Codigo_Situacao_Pis_Cofins";

// Here a plain lookup of the description is enough: no rate on this page is locked by a PIS/COFINS
// situation.
CampoPesquisa::Definicao definicaoPisCofins(const Cst& c, db::DataSource* registro)
{
    CampoPesquisa::Definicao d = definicaoCst(c, registro);
    d.verificacao.tabela = QStringLiteral("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS");
    d.verificacao.campo = QStringLiteral("DESCRICAO");
    d.verificacao.chave = QStringLiteral("CODIGO_SITUACAO_PIS_COFINS");
    d.verificacao.condicao = QStringLiteral("OPERACAO = 'E'");
    d.verificacao.naoEncontrado.mensagem =
        QStringLiteral("Atenção! Situação Tributária PIS/COFINS não localizada. Por favor verifique.");
    // An unknown situation would be stored: the save stops with the message too.
    d.verificacao.naoEncontrado.aborta = true;
    return d;
}

}  // namespace

// Builds the five groups with three helpers: `grupo` makes a box with a grid, `taxa` adds a rate
// row to it and `cst` a situation row. Each rate is also entered in `digitaveis_`, which
// confereDigitados goes through before a save; an edit made without `taxa` would escape that
// check.
void AbaImpostos::constroiEmpresa()
{
    db::DataSource* registro = editor().lista().DS_MainTable.get();
    // One filter serves all the rate edits and belongs to the page. The CST edits do not get it.
    auto* filtro = new FiltroTaxa(tbEmpresa);

    const auto grupo = [this](const char* nome, const char* titulo) {
        auto* caixa = new QGroupBox(QString::fromUtf8(titulo), tbEmpresa);
        caixa->setObjectName(QString::fromLatin1(nome));
        auto* linhas = new QGridLayout(caixa);
        // Columns 0 to 2 hold label, edit and percent sign; the empty column 3 takes the spare
        // width, so the edits stay beside their labels.
        linhas->setColumnStretch(3, 1);
        return caixa;
    };
    const auto taxa = [&](QGroupBox* caixa, const char* rotulo, const char* nome, const char* coluna) {
        // The cast relies on `grupo` having given the box a QGridLayout.
        auto* linhas = static_cast<QGridLayout*>(caixa->layout());
        // An empty QGridLayout already reports one row, so the first control goes to row 1 and row
        // 0 stays empty. In the first PIS/COFINS box PIS lands on row 1, COFINS on 2 and the CST
        // on 3.
        const int linha = linhas->rowCount();
        auto* edicao = new ui::TDBEdit(QString::fromLatin1(nome), caixa);
        edicao->setDataSource(registro);
        edicao->setDataField(QString::fromLatin1(coluna));
        edicao->setAlignment(Qt::AlignRight);
        edicao->setMaximumWidth(90);
        edicao->installEventFilter(filtro);
        linhas->addWidget(new QLabel(QString::fromUtf8(rotulo), caixa), linha, 0);
        linhas->addWidget(edicao, linha, 1);
        linhas->addWidget(new QLabel(QStringLiteral("%"), caixa), linha, 2);
        // The box title is added because the same label recurs on the page: the message can then
        // tell `Alíquota (INSS)` from `Alíquota (ICMS Carta Frete)`. The final `true` marks a
        // rate, which adds the sign, decimals and digits checks to the number check.
        digitaveis_.push_back({edicao, QString::fromUtf8(rotulo) + QStringLiteral(" (") + caixa->title() +
                                           QStringLiteral(")"),
                               true});
        return edicao;
    };
    const auto cst = [&](QGroupBox* caixa, CampoPesquisa::Definicao definicao) {
        auto* linhas = static_cast<QGridLayout*>(caixa->layout());
        const int linha = linhas->rowCount();
        auto* campo = new CampoPesquisa(std::move(definicao), caixa);
        campo->edicao->setMaximumWidth(60);
        linhas->addWidget(new QLabel(QStringLiteral("CST"), caixa), linha, 0);
        // The line spans columns 1 to 3, so the description gets the stretching width that rate
        // rows leave empty.
        linhas->addLayout(campo->criaLinha(), linha, 1, 1, 3);
        return campo;
    };

    // The groups are made down the left column and then down the right one. Qt's default tab order
    // follows creation, so moving a block also moves it in the tab order.
    QGroupBox* pj = grupo("grpCreditoPisCofinsPJ", "Crédito PIS/COFINS Pessoa Jurídica");
    dbEdtAliqPisPJ = taxa(pj, "Alíquota PIS", "dbEdtAliqPisPJ", "CTE_ALIQUOTA_CREDITO_PIS_PJ");
    dbEdtAliqCofPJ = taxa(pj, "Alíquota COFINS", "dbEdtAliqCofPJ", "CTE_ALIQUOTA_CREDITO_COFINS_PJ");
    cstPisCofinsPJ = cst(pj, definicaoPisCofins({"edtCreditoPISCOFINSPJCST", "btnCreditoPISCOFINSPJCSP",
                                                 "txtCreditoPISCOFINSPJCST", "CTE_CST_PIS_COFINS_CF_PJ",
                                                 "DESC_CST_PIS_COFINS_PJ", kSqlPisCofins},
                                                registro));

    QGroupBox* inss = grupo("grpInssEmpresa", "INSS");
    dbEdtAliqInss = taxa(inss, "Alíquota", "dbEdtAliqInss", "CTE_ALIQUOTA_INSS");

    QGroupBox* icms = grupo("grpIcmsCartaFrete", "ICMS Carta Frete");
    // verificaCstIcms reaches both edits through these members, so they are set before the
    // situation field that can call it is made. The IPI group keeps the same order.
    edtICMSCartaFreteAliquota = taxa(icms, "Alíquota", "edtICMSCartaFreteAliquota", "CTE_ALIQUOTA_ICMS_CF");
    edtICMSCartaFreteReducao = taxa(icms, "Redução", "edtICMSCartaFreteReducao", "CTE_REDUCAO_ICMS_CF");
    cstIcms = cst(icms, definicaoSituacao({"edtICMSCartaFreteCST", "btnICMSCartaFreteCST", "txtICMSCartaFreteCST",
                                           "CTE_CST_ICMS_ENTRADA_CF", "DESCRICAO_CST_ICMS_ENTRADA_CF",
                                           "select Codigo_Situacao_Tributaria \"Código\", Descricao \"Descrição\"\n"
                                           "  from korva_fis.situacao_tributaria\n"
                                           " order by Codigo_Situacao_Tributaria"},
                                          registro,
                                          "Atenção! Situação Tributária ICMS não localizada. Por favor verifique.",
                                          [this](CampoPesquisa& campo) { verificaCstIcms(campo); }));

    QGroupBox* pf = grupo("grpCreditoPisCofinsPF", "Crédito PIS/COFINS Pessoa Física/Simples Nacional");
    dbEdtAliqPisPF = taxa(pf, "Alíquota PIS", "dbEdtAliqPisPF", "CTE_ALIQUOTA_CREDITO_PIS_PF");
    dbEdtAliqCofPF = taxa(pf, "Alíquota COFINS", "dbEdtAliqCofPF", "CTE_ALIQUOTA_CREDITO_COFINS_PF");
    cstPisCofinsPF = cst(pf, definicaoPisCofins({"edtCreditoPISCOFINSPFCST", "btnCreditoPISCOFINSPFCST",
                                                 "txtCreditoPISCOFINSPFCST", "CTE_CST_PIS_COFINS_CF_PF",
                                                 "DESC_CST_PIS_COFINS_PF", kSqlPisCofins},
                                                registro));

    QGroupBox* ipi = grupo("grpIpiCartaFrete", "IPI Carta Frete");
    edtIPICartaFreteAliquota = taxa(ipi, "Alíquota", "edtIPICartaFreteAliquota", "CTE_ALIQUOTA_IPI_CF");
    cstIpi = cst(ipi, definicaoSituacao({"edtIPICartaFreteCST", "btnIPICartaFreteCST", "txtIPICartaFreteCST",
                                         "CTE_CST_IPI_ENTRADA_CF", "DESCRICAO_CST_IPI_ENTRADA_CF",
                                         "select Codigo_Situacao_Ipi \"Código\", Descricao \"Descrição\"\n"
                                         "  from korva_fis.situacao_tributaria_ipi\n"
                                         " where Operacao = 'E'\n"
                                         " order by Codigo_Situacao_Ipi"},
                                        registro,
                                        "Atenção! Situação Tributária IPI não localizada. Por favor verifique.",
                                        [this](CampoPesquisa& campo) { verificaCstIpi(campo); }));

    // Person-type credits sit side by side in row 0, and both columns get equal width. The empty
    // row 3 takes the spare height, which keeps the boxes at the top.
    auto* colunas = new QGridLayout;
    colunas->addWidget(pj, 0, 0);
    colunas->addWidget(inss, 1, 0);
    colunas->addWidget(icms, 2, 0);
    colunas->addWidget(pf, 0, 1);
    colunas->addWidget(ipi, 1, 1);
    colunas->setRowStretch(3, 1);
    colunas->setColumnStretch(0, 1);
    colunas->setColumnStretch(1, 1);
    // Relies on the page having been created with a QVBoxLayout.
    static_cast<QVBoxLayout*>(tbEmpresa->layout())->addLayout(colunas);
}

// --- IPI and ICMS of the freight letter ---------------------------------------------

namespace {

// A rate of the freight letter that a situation governs: its column and edit.
struct TaxaSituacao {
    // A reference, not a copy: the list lives only for the call to `situacao`, and the names it
    // refers to are the constants at the top.
    const QString& coluna;
    QWidget* edicao;
};

// The row of the code's situation (`colunas` of `tabela` by `chave`). An
// empty code clears the rates and opens them: no row. A code not found
// clears the rates and runs the field's not-found steps, which end with the
// silent abort.
std::unique_ptr<db::Params> situacao(CampoPesquisa& campo, const char* tabela, const char* colunas, const char* chave,
                                     std::initializer_list<TaxaSituacao> taxas)
{
    // Clearing differs from the 0 that the checks below write: without a situation the rates are
    // blank and open for typing, while a situation without a rate gives 0 and a locked edit.
    if (campo.codigoVazio()) {
        for (const TaxaSituacao& taxa : taxas) {
            campo.escreve(taxa.coluna, {});
            travaControle(taxa.edicao, false);
        }
        return nullptr;
    }
    // The code is taken from the row's column, not from the text in the edit, so the typed code
    // must have reached the row before this runs.
    auto registro = RetornaRegistro(QString::fromLatin1(tabela), QString::fromLatin1(colunas), QString::fromLatin1(chave),
                                    campo.coluna(campo.definicao().colunaCodigo).value());
    // The rates are cleared before naoEncontrado because its abort leaves this function; anything
    // placed after it would not run. The locks keep the state they had.
    if (!registro) {
        for (const TaxaSituacao& taxa : taxas)
            campo.escreve(taxa.coluna, {});
        campo.naoEncontrado();  // the message, the focus back, the description cleared, the silent abort
    }
    return registro;
}

}  // namespace

// Copies the situation's description and attributes into the record, then settles the rate. Type 1
// with flag 0 keeps the rate and leaves it open; type 1 with flag 1, or any other type, writes 0
// and locks it. The stored attributes let aplicaTravas set the same lock later without another
// query.
void AbaImpostos::verificaCstIpi(CampoPesquisa& campo)
{
    const auto encontrada =
        situacao(campo, "KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO, TRIBUTADO_ALIQUOTA_ZERO, CODIGO_TIPO_TRIBUTACAO",
                 "CODIGO_SITUACAO_IPI", {{kAliquotaIpi, edtIPICartaFreteAliquota}});
    if (!encontrada)
        return;
    // The indexes follow the column list passed above: 0 is the description, 1 the zero-rate flag,
    // 2 the tax type. Reordering that list means changing them.
    const double aliquotaZero = numero(*encontrada, 1);
    const double tipoTributacao = numero(*encontrada, 2);
    campo.escreve(campo.definicao().colunaDescricao, (*encontrada)[0].value());
    campo.escreve(QStringLiteral("TRIBUTADO_ALIQUOTA_ZERO_IPI"), aliquotaZero);
    campo.escreve(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_IPI"), tipoTributacao);
    // Has to stay the same condition as the lock in travaIpi; otherwise a locked edit could keep a
    // rate other than 0.
    if (!(tipoTributacao == 1 && aliquotaZero != 1))
        campo.escreve(kAliquotaIpi, 0);
    travaIpi(tipoTributacao, aliquotaZero);
}

// Works as verificaCstIpi does, with two rates. Type 1 with reduction type 2 leaves both open;
// type 1 with reduction type 0 keeps the rate but sets the reduction to 0 and locks it; type 3
// sets both to 0 and locks them.
void AbaImpostos::verificaCstIcms(CampoPesquisa& campo)
{
    const auto encontrada = situacao(
        campo, "KORVA_FIS.SITUACAO_TRIBUTARIA",
        "DESCRICAO, CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO", "CODIGO_SITUACAO_TRIBUTARIA",
        {{kAliquotaIcms, edtICMSCartaFreteAliquota}, {kReducaoIcms, edtICMSCartaFreteReducao}});
    if (!encontrada)
        return;
    // Index 2, the tax substitution, is only stored below; neither the rates nor the locks depend
    // on it.
    const double tipoTributacao = numero(*encontrada, 1);
    const double tipoReducao = numero(*encontrada, 3);
    campo.escreve(campo.definicao().colunaDescricao, (*encontrada)[0].value());
    campo.escreve(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_ICMS"), tipoTributacao);
    campo.escreve(QStringLiteral("SUBSTITUICAO_TRIBUTARIA_ICMS"), numero(*encontrada, 2));
    campo.escreve(QStringLiteral("CODIGO_TIPO_REDUCAO_ICMS"), tipoReducao);
    // Rates that the situation allows are left as they are, so a value typed earlier survives a
    // change between two such situations. The branches mirror the locks in travaIcms.
    if (tipoTributacao != 1) {
        campo.escreve(kAliquotaIcms, 0);
        campo.escreve(kReducaoIcms, 0);
    } else if (tipoReducao == 0) {
        campo.escreve(kReducaoIcms, 0);
    }
    travaIcms(tipoTributacao, tipoReducao);
}

// True locks the edit. The tax type comes first here, though the query lists the zero-rate flag
// before it; both are doubles, so swapped arguments would still compile.
void AbaImpostos::travaIpi(double tipoTributacao, double aliquotaZero)
{
    travaControle(edtIPICartaFreteAliquota, !(tipoTributacao == 1 && aliquotaZero != 1));
}

// The reduction needs both a taxed situation and a reduction type, so it is never open while the
// rate is locked.
void AbaImpostos::travaIcms(double tipoTributacao, double tipoReducao)
{
    travaControle(edtICMSCartaFreteAliquota, tipoTributacao != 1);
    travaControle(edtICMSCartaFreteReducao, tipoTributacao != 1 || tipoReducao == 0);
}

// Sets the locks again from the attributes held in the record, without querying the situation
// tables and without writing a column, so showing a record does not change its rates. With the
// table closed there is no row to read and the locks stay as they are.
void AbaImpostos::aplicaTravas()
{
    const db::Query& registro = *editor().lista().MainTable;
    if (!registro.active())
        return;
    travaIpi(numero(registro.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_IPI"))),
             numero(registro.fieldByName(QStringLiteral("TRIBUTADO_ALIQUOTA_ZERO_IPI"))));
    travaIcms(numero(registro.fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO_ICMS"))),
              numero(registro.fieldByName(QStringLiteral("CODIGO_TIPO_REDUCAO_ICMS"))));
}

}  // namespace transport
