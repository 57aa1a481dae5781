// The "Terceiros" page of "Impostos": the three withheld taxes and the
// payables instructions that post them.
#include "transport/editor/campopesquisa.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabimpostos.h"
#include "transport/editor/tabimpostos_grupo.h"
#include "transport/parametrostransportadora.h"

#include "platform/db/datasource.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QValidator>

namespace transport {

namespace {

// The instruction edits take what is typed in upper case.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // QLineEdit takes back the text a validator changes, so typing abc leaves ABC in the edit. The
    // answer is Acceptable for every text: whether the code exists is left to the field's own
    // check.
    State validate(QString& texto, int&) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// One instruction field: its caption, its component names and the record's columns for code and
// description. rotulo is read as UTF-8 because of its accents, and it also names the field in
// digitaveis_.
struct Instrucao {
    const char* rotulo;
    const char* edicao;
    const char* botao;
    const char* descricao;
    const char* coluna;
    const char* colunaDescricao;
};

// The campos array in constroiTerceiros pairs with these entries by position. A new entry here
// needs its pointer there, or the loop writes past the end of that array.
const Instrucao kInstrucoes[] = {
    {"Instrução IRRF", "edtOcorrencia_irrf", "btnOcorrencia_Irrf", "txtOcorrencia_irrf", "ID_OCORRENCIA_IRRF",
     "DESC_OCORRENCIA_IRRF"},
    {"Instrução INSS", "edtOcorrencia_Inss", "btnOcorrencia_Inss", "txtOcorrencia_Inss", "ID_OCORRENCIA_INSS",
     "DESC_OCORRENCIA_INSS"},
    {"Instrução SEST/SENAT", "edtOcorrencia_Sest_Senat", "btnOcorrencia_Sens_Senat", "txtOcorrencia_Sest_Senat",
     "ID_OCORRENCIA_SEST_SENAT", "DESC_OCORRENCIA_SEST_SENAT"},
};

CampoPesquisa::Definicao definicaoInstrucao(const Instrucao& i, platform::db::DataSource* registro)
{
    CampoPesquisa::Definicao d =
        definicaoCampoImposto(i.edicao, i.botao, i.descricao, registro, i.coluna, i.colunaDescricao);
    d.pesquisa.sql = QStringLiteral("select id_ocorrencia_pagar \"Código\", descricao \"Descrição\"\n"
                                    "  from korva_fin.ocorrencia_pagar\n"
                                    " where atualiza_titulo = 1\n"
                                    "   and campo_modificacao = 'A'\n"
                                    " order by id_ocorrencia_pagar desc");
    // The check finds the typed code by its key, in the same table that the search lists.
    d.verificacao.tabela = QStringLiteral("KORVA_FIN.OCORRENCIA_PAGAR");
    d.verificacao.campo = QStringLiteral("DESCRICAO");
    d.verificacao.chave = QStringLiteral("ID_OCORRENCIA_PAGAR");
    d.verificacao.naoEncontrado.mensagem = QStringLiteral("Instrução inválida ou não cadastrada.");
    // An unknown instruction would be stored and post nothing: the save
    // stops with the message too.
    d.verificacao.naoEncontrado.aborta = true;
    return d;
}

}  // namespace

// Fills tbTerceiros, which must already have its layout, with the tax boxes above the
// instructions. All these fields work on the same main record through one data source.
void AbaImpostos::constroiTerceiros()
{
    platform::db::DataSource* registro = editor().lista().DS_MainTable.get();
    QLayout* pagina = tbTerceiros->layout();
    for (const DefinicaoGrupoImposto& definicao : gruposImposto()) {
        // The lambda puts off tabelaImpostos() until a group opens the tax tables. tbTerceiros is
        // the Qt parent and so deletes the group; grupos just refers to it.
        auto* grupo = new GrupoImposto(definicao, registro, [this]() -> TF_TabelaImpostos& { return tabelaImpostos(); },
                                       tbTerceiros);
        grupos.push_back(grupo);
        pagina->addWidget(grupo->caixa);
        digitaveis_.push_back(
            {grupo->campo->edicao, QStringLiteral("Tipo Imposto %1").arg(QString::fromUtf8(definicao.titulo)), false});
    }

    auto* instrucoes = new QGroupBox(QStringLiteral("Instruções e Ocorrências"), tbTerceiros);
    instrucoes->setObjectName(QStringLiteral("grpInstrucoes"));
    auto* grade = new QGridLayout(instrucoes);
    grade->setContentsMargins(6, 2, 6, 4);
    grade->setVerticalSpacing(2);
    // Addresses of the page's members, so that the loop can set each one: row 0 fills
    // ocorrenciaIrrf, row 1 ocorrenciaInss and row 2 ocorrenciaSestSenat.
    CampoPesquisa** campos[] = {&ocorrenciaIrrf, &ocorrenciaInss, &ocorrenciaSestSenat};
    int linha = 0;
    for (const Instrucao& i : kInstrucoes) {
        auto* campo = new CampoPesquisa(definicaoInstrucao(i, registro), instrucoes);
        campo->edicao->setMaximumWidth(80);
        // setValidator does not take ownership; with the edit as its parent the validator lives as
        // long as the edit does.
        campo->edicao->setValidator(new Maiusculas(campo->edicao));
        *campos[linha] = campo;
        grade->addWidget(new QLabel(QString::fromUtf8(i.rotulo), instrucoes), linha, 0);
        grade->addLayout(campo->criaLinha(), linha, 1);
        digitaveis_.push_back({campo->edicao, QString::fromUtf8(i.rotulo), false});
        ++linha;
    }
    grade->setColumnStretch(1, 1);
    pagina->addWidget(instrucoes);
}

}  // namespace transport
