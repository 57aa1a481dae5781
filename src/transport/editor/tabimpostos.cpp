#include "transport/editor/tabimpostos.h"

#include "transport/editor/campopesquisa.h"
#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/editor/tabimpostos_grupo.h"
#include "transport/parametrostransportadora.h"
#include "transport/taxtables/controlesimposto.h"
#include "transport/taxtables/tabelaimpostos.h"

#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"

#include <QLabel>
#include <QTabWidget>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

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
        if (!recusada && d.taxa && d.caixa->modified() && d.caixa->text().trimmed().startsWith(QLatin1Char('-')))
            recusada = QStringLiteral("O valor de \"%1\" não pode ser negativo: \"%2\"!").arg(d.rotulo, d.caixa->text());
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
