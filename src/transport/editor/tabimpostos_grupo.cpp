/*
 * Builds one box per withheld tax: a lookup field for the tax type, a label with the type's name
 * and a grid of that type's value tables. Static definitions carry the names, captions and SELECT
 * expressions, so one class serves all three taxes. The field's check calls atualiza, which reads
 * the type from the shared record, sets the label and reopens the grid's query. The group keeps no
 * copy of the type: the record's column is where it lives.
 */
#include "transport/editor/tabimpostos_grupo.h"

#include "transport/editor/campopesquisa.h"
#include "transport/taxtables/abretabelaimpostos.h"

#include "framework/dbgrid.h"
#include "library/databasealias.h"
#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"
#include "platform/ui/speedbutton.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// Month and year as text: a competence starting in March 2024 gives '03/2024'. Being text it does
// not sort by time, so the SELECT orders by the date column itself.
const char* const kCompetencia =
    "to_char(to_number(to_char(a.competencia_inicial, 'MM')), 'FM00') || '/' || to_char(a.competencia_inicial, 'YYYY')";
// D is the session's decimal character, and trim drops the padding the mask leaves on the left. A
// null percentage becomes zero here, while kAliquota has no nvl and leaves a null rate null.
const char* const kPercentualBase = "trim(to_char(nvl(a.percentual_base, 0), '999999999990D99'))";
const char* const kAliquota = "trim(to_char(a.aliquota, '999999999990D99'))";

const ColunaValorImposto kColunaCompetencia{"competencia", "Competência", kCompetencia};
const ColunaValorImposto kColunaPercentualBase{"percentual_base", "% Base Cálculo", kPercentualBase};
const ColunaValorImposto kColunaAliquota{"aliquota", "Alíquota", kAliquota};

// The two nulls stand for the description, because GrupoImposto shows the type's name in its own
// label. grupo is still under construction when this runs: the check may hold the pointer but must
// not run before the constructor ends.
CampoPesquisa::Definicao definicaoTipoImposto(const DefinicaoGrupoImposto& g, db::DataSource* registro,
                                              GrupoImposto* grupo)
{
    CampoPesquisa::Definicao d = definicaoCampoImposto(g.edicao, g.botao, nullptr, registro, g.coluna, nullptr);
    d.pesquisa.botao = BotaoPesquisa::Foco;
    d.pesquisa.sql = QStringLiteral("select codigo_tipo_imposto \"Código\", descricao \"Descrição\"\n"
                                    "  from korva_fis.tipo_imposto");
    d.pesquisa.defaultField = 1;
    d.pesquisa.defaultOperator = 4;  // "="
    // Also with an empty code: the label and the grid follow the column.
    d.verificacao.propria = [grupo](CampoPesquisa&) { grupo->atualiza(); };
    return d;
}

}  // namespace

CampoPesquisa::Definicao definicaoCampoImposto(const char* edicao, const char* botao, const char* descricao,
                                               db::DataSource* registro, const char* coluna,
                                               const char* colunaDescricao)
{
    CampoPesquisa::Definicao d;
    d.edicao = edicao;
    d.botao = botao;
    d.descricao = descricao;
    d.fonte = registro;
    d.colunaCodigo = QString::fromLatin1(coluna);
    if (colunaDescricao)
        d.colunaDescricao = QString::fromLatin1(colunaDescricao);
    d.pesquisa.botao = BotaoPesquisa::Simples;
    return d;
}

const std::vector<DefinicaoGrupoImposto>& gruposImposto()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. Each campo serves twice: as the alias in the SELECT and, in upper case, as the
    // grid's field name.
    static const std::vector<DefinicaoGrupoImposto> grupos{
        {"IRRF", "grpIRRF", "edtTipoImpostoIRRF", "btnTipoImpostoIRRF", "txtTipoImpostoIRRF", "qryTipoImpostoIRRF",
         "grdTipoImpostoIRRF", "btnCadastroIRRF", "Abrir Cadastro IRRF", "TIPO_IMPOSTO_IRRF",
         {kColunaCompetencia,
          {"base_pf_de", "Faixa Inicial", "to_char(nvl(a.base_pf_de, 0), 'FM999G999G990D90')"},
          {"base_pf_ate", "Faixa Final", "to_char(nvl(a.base_pf_ate, 0), 'FM999G999G990D90')"},
          kColunaAliquota,
          kColunaPercentualBase,
          {"valor_deducao", "Valor Dedução", "trim(to_char(a.parcela_deduzir, '999999999990D99'))"}}},
        {"INSS", "grpINSS", "edtTipoImpostoINSS", "btnTipoImpostoINSS", "txtTipoImpostoINSS", "qryTipoImpostoINSS",
         "grdTipoImpostoINSS", "btnCadastroINSS", "Abrir Cadastro INSS", "TIPO_IMPOSTO_INSS",
         {kColunaCompetencia,
          kColunaPercentualBase,
          {"valor_minimo", "Valor Mínimo", "to_char(nvl(a.valor_minimo, 0), 'FM999G999G990D90')"},
          {"teto", "Valor Teto", "to_char(nvl(a.teto, 0), 'FM999G999G990D90')"},
          kColunaAliquota}},
        {"SEST/SENAT", "grpSEST", "edtTipoImpostoSEST", "btnTipoImpostoSEST", "txtTipoImpostoSEST",
         "qryTipoImpostoSEST", "grdTipoImpostoSEST", "btnCadastroSEST", "Abrir Cadastro SEST", "TIPO_IMPOSTO_SEST",
         {kColunaCompetencia, kColunaPercentualBase, kColunaAliquota}},
    };
    return grupos;
}

QStringList valoresImpostoSql(const std::vector<ColunaValorImposto>& colunas)
{
    QStringList sql{QStringLiteral("select a.id_tabela_impostos,"), QStringLiteral("       a.codigo_tipo_imposto,")};
    // Each column but the last gets a comma: for SEST/SENAT, competencia and percentual_base have
    // one and aliquota has none, as the from clause follows. The list needs at least one column,
    // or the comma after codigo_tipo_imposto makes the statement invalid.
    for (std::size_t i = 0; i < colunas.size(); ++i)
        sql << QStringLiteral("       %1 %2%3")
                   .arg(QString::fromLatin1(colunas[i].expressao), QString::fromLatin1(colunas[i].campo),
                        i + 1 < colunas.size() ? QStringLiteral(",") : QString());
    // With the parameter at 0, decode compares the column with itself and every row that has a
    // type passes; with 3 it yields 3 and rows of that type remain. Sorting by date puts 01/2024
    // ahead of 12/2023; base_pf_de then lists the brackets of one competence upwards.
    sql << QStringLiteral("  from korva_fis.tabela_impostos a")
        << QStringLiteral(" where a.codigo_tipo_imposto = decode(:codigo_tipo_imposto, 0, codigo_tipo_imposto, "
                          ":codigo_tipo_imposto)")
        << QStringLiteral(" order by a.competencia_inicial desc, a.base_pf_de");
    return sql;
}

// Members are initialised in the order the class declares them: consulta comes before fonte, which
// points to it. The QObject base joins pai ahead of caixa, so when pai deletes its children the
// group goes while its grid still exists, as the destructor requires.
GrupoImposto::GrupoImposto(const DefinicaoGrupoImposto& definicao, db::DataSource* registro,
                           std::function<TF_TabelaImpostos&()> tabelas, QWidget* pai)
    : QObject(pai)
    , caixa(new QGroupBox(QString::fromUtf8(definicao.titulo), pai))
    , campo(new CampoPesquisa(definicaoTipoImposto(definicao, registro, this), caixa))
    , rotulo(new QLabel(QStringLiteral("<Todos>"), caixa))
    , consulta(std::make_unique<db::Query>(kDatabaseAlias))
    , fonte(std::make_unique<db::DataSource>(consulta.get()))
    , grade(new framework::TDBGrid(QString::fromLatin1(definicao.grade), caixa))
    , botaoCadastro(new ui::SpeedButton(QString::fromLatin1(definicao.botaoCadastro), {},
                                        QString::fromUtf8(definicao.dicaCadastro), caixa))
    , registro_(registro)
    , coluna_(QString::fromLatin1(definicao.coluna))
    , tabelas_(std::move(tabelas))
{
    setObjectName(QString::fromLatin1(definicao.grupo) + QStringLiteral("Grupo"));
    caixa->setObjectName(QString::fromLatin1(definicao.grupo));
    rotulo->setObjectName(QString::fromLatin1(definicao.rotulo));
    estiloDescricao(rotulo);

    consulta->setSql(valoresImpostoSql(definicao.colunas));
    consulta->paramByName(QStringLiteral("codigo_tipo_imposto")).setDataType(db::FieldType::Integer);
    // Oracle returns unquoted aliases in upper case, so the field name is raised to match:
    // aliquota is bound as ALIQUOTA. The values arrive as text, hence the explicit right
    // alignment.
    for (const ColunaValorImposto& c : definicao.colunas) {
        ui::GridColumn* coluna =
            grade->addColumn(grade->objectName() + QString::fromLatin1(c.campo), QString::fromLatin1(c.campo).toUpper(),
                             QString::fromUtf8(c.titulo), 80);
        if (qstrcmp(c.campo, "competencia") != 0)
            coluna->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grade->setDataSource(fonte.get());
    grade->setMinimumHeight(72);
    grade->setReadOnly(true);
    grade->setFitToWidth(true);
    grade->setNoGrouping(true);
    botaoCadastro->setToolButtonStyle(Qt::ToolButtonIconOnly);
    botaoCadastro->setIcon(botaoCadastro->style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    auto* linhaTipo = campo->criaLinha();
    linhaTipo->insertWidget(0, new QLabel(QStringLiteral("Tipo Imposto"), caixa));
    // takeAt hands the item over, so it is deleted here. This relies on criaLinha ending its row
    // with the stretch.
    delete linhaTipo->takeAt(linhaTipo->count() - 1);  // the pattern's stretch: the label takes the room
    linhaTipo->addWidget(rotulo, 1);

    auto* valores = new QGroupBox(QStringLiteral("Tabela Valores"), caixa);
    valores->setObjectName(QString::fromLatin1(definicao.grupo) + QStringLiteral("TabelaValores"));
    grade->setParent(valores);
    botaoCadastro->setParent(valores);
    auto* linhaValores = new QHBoxLayout(valores);
    linhaValores->setContentsMargins(4, 2, 4, 4);
    linhaValores->addWidget(grade, 1);
    linhaValores->addWidget(botaoCadastro, 0, Qt::AlignTop);

    campo->edicao->setMaximumWidth(80);
    auto* layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(2);
    layout->addLayout(linhaTipo);
    layout->addWidget(valores, 1);

    ui::connectGuarded(botaoCadastro, &QAbstractButton::clicked, this, &GrupoImposto::abreCadastro);
    ui::connectGuarded(grade, &ui::Grid::doubleClick, this, &GrupoImposto::abreCadastro);
}

GrupoImposto::~GrupoImposto()
{
    // The grid belongs to the widget tree and fonte to this object, so the grid must let go of the
    // source before fonte is destroyed.
    grade->setDataSource(nullptr);
}

qint64 GrupoImposto::tipoImposto() const
{
    const db::Field& f = registro_->dataSet()->fieldByName(coluna_);
    return f.isNull() ? 0 : f.asInteger();
}

void GrupoImposto::atualiza()
{
    const qint64 tipo = tipoImposto();
    if (tipo == 0) {
        rotulo->setText(QStringLiteral("<Todos>"));
    } else {
        QVariant descricao;
        RetornaValorCampo(QStringLiteral("KORVA_FIS.TIPO_IMPOSTO"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_TIPO_IMPOSTO"), descricao, tipo);
        // descricao starts empty on each call, so a code with no match cannot leave the former
        // name in the label.
        rotulo->setText(descricao.toString());
    }
    // Closed before the parameter changes and opened after it, so that the rows are those of the
    // new type.
    consulta->close();
    consulta->paramByName(QStringLiteral("codigo_tipo_imposto")).setAsInteger(tipo);
    consulta->open();
}

void GrupoImposto::abreCadastro()
{
    // atualiza follows even when the type is unchanged, because its value tables may have been
    // edited meanwhile.
    AbreTabelaImpostos(tabelas_(), tipoImposto());
    atualiza();
}

void GrupoImposto::fecha()
{
    consulta->close();
}

}  // namespace transport
