#include "transport/editor/tabimpostos.h"

#include "transport/editor/campopesquisa.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabimpostos_grupo.h"
#include "transport/parametrostransportadora.h"
#include "transport/taxtables/controlesimposto.h"
#include "transport/taxtables/tabelaimpostos.h"
#include "transport/taxtables/valoresimposto.h"

#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"

#include <QLabel>
#include <QTabWidget>

#include <cmath>
#include <optional>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

// The rates' columns keep four decimals and five digits before them.
constexpr int kCasasTaxa = 4;
constexpr int kInteirosTaxa = 5;

// A typed rate that its column cannot keep as typed: negative, rounded
// without a word past its decimals, or refused by the database past its
// digits without naming the rate. Nothing when it fits or is empty.
std::optional<QString> taxaForaDaColuna(const QString& texto, const QString& rotulo)
{
    if (texto.trimmed().startsWith(QLatin1Char('-')))
        return QStringLiteral("O valor de \"%1\" não pode ser negativo: \"%2\"!").arg(rotulo, texto);
    const QVariant valor = db::convertToFieldType(texto, db::FieldType::Float);
    if (valor.isNull())
        return std::nullopt;
    const double taxa = valor.toDouble();
    if (casasDecimais(taxa) > kCasasTaxa)
        return QStringLiteral("O valor de \"%1\" aceita no máximo %2 casas decimais!").arg(rotulo).arg(kCasasTaxa);
    if (std::fabs(taxa) >= std::pow(10.0, kInteirosTaxa))
        return QStringLiteral("O valor de \"%1\" aceita no máximo %2 dígitos antes da vírgula!")
            .arg(rotulo)
            .arg(kInteirosTaxa);
    return std::nullopt;
}

}  // namespace

AbaImpostos::AbaImpostos(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "tbsImpostos", "Impostos")
    , pgImpostos(paginas("pgImpostos"))
    , tbTerceiros(pagina(pgImpostos, "tbTerceiros", "Terceiros"))
    , tbEmpresa(pagina(pgImpostos, "tbEmpresa", "Empresa"))
{
}

AbaImpostos::~AbaImpostos() = default;

void AbaImpostos::constroiConteudo()
{
    constroiTerceiros();
    constroiEmpresa();
    // Built while the page shows: a layout would show them only once the
    // event loop runs again, and until then they could not take the focus.
    for (QWidget* folha : {tbTerceiros, tbEmpresa})
        for (QWidget* controle : folha->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            controle->setVisible(true);
    // A long description is cut at the window's edge, never widens it.
    for (CampoPesquisa* campo : findChildren<CampoPesquisa*>())
        if (campo->descricao)
            campo->descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (GrupoImposto* grupo : grupos)
        grupo->rotulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

TF_TabelaImpostos& AbaImpostos::tabelaImpostos()
{
    // A child window of the editor: it goes with it.
    if (!F_TabelaImpostos)
        F_TabelaImpostos = new TF_TabelaImpostos(&editor());
    return *F_TabelaImpostos;
}

void AbaImpostos::atualizaGrupos()
{
    for (GrupoImposto* grupo : grupos)
        grupo->atualiza();
}

void AbaImpostos::showEvent(QShowEvent* event)
{
    AbaParametros::showEvent(event);
    if (construida() && editor().lista().MainTable->active())
        ui::guarded([this] { atualizaGrupos(); });
}

void AbaImpostos::fechaListas()
{
    for (GrupoImposto* grupo : grupos)
        grupo->fecha();
}

void AbaImpostos::postaListas()
{
    if (construida())
        confereDigitados();
}

void AbaImpostos::confereDigitados()
{
    // What the focused edit holds reaches its column only when the save
    // leaves it: a text its column cannot take stops the save here, with
    // its name, instead of a bare conversion error after it.
    for (const Digitavel& d : digitaveis_) {
        std::optional<QString> recusada = numeroDigitadoInvalido(*d.caixa, d.rotulo);
        if (!recusada && d.taxa && d.caixa->modified())
            recusada = taxaForaDaColuna(d.caixa->text(), d.rotulo);
        if (recusada) {
            mostraControle(d.caixa);
            recusa(*recusada, d.caixa);
        }
    }
    for (GrupoImposto* grupo : grupos) {
        ui::TDBEdit* caixa = grupo->campo->edicao;
        const QVariant tipo = caixa->modified() ? QVariant(caixa->text()) : QVariant(grupo->tipoImposto());
        const qint64 codigo = db::convertToFieldType(tipo, db::FieldType::Integer).toLongLong();
        if (codigo == 0)
            continue;
        QVariant descricao;
        RetornaValorCampo(QStringLiteral("KORVA_FIS.TIPO_IMPOSTO"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_TIPO_IMPOSTO"), descricao, codigo);
        if (descricao.isNull()) {
            mostraControle(caixa);
            recusa(QStringLiteral("Tipo de Imposto Inválido !"), caixa);
        }
    }
}

void AbaImpostos::mostraControle(QWidget* controle)
{
    editor().pgcParametros->setCurrentWidget(this);
    pgImpostos->setCurrentWidget(tbEmpresa->isAncestorOf(controle) ? tbEmpresa : tbTerceiros);
}

}  // namespace transport
