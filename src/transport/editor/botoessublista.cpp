#include "transport/editor/botoessublista.h"

#include "framework/detailgrid5.h"
#include "platform/db/query.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"

#include <QAction>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

ui::SpeedButton* botaoDaFaixa(const BotoesSubLista::Botao& botao, QStyle::StandardPixmap figura, QWidget* pai)
{
    if (!botao.nome)
        return nullptr;
    auto* b = new ui::SpeedButton(QString::fromLatin1(botao.nome), {}, botao.dica, pai);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIcon(b->style()->standardIcon(figura));
    return b;
}

}  // namespace

BotoesSubLista::BotoesSubLista(framework::TF_DetailGrid5& registro, Definicao definicao, QWidget* pai)
    : QObject(pai)
    , botaoInclui(botaoDaFaixa(definicao.inclui, QStyle::SP_FileDialogNewFolder, pai))
    , botaoAltera(botaoDaFaixa(definicao.altera, QStyle::SP_FileDialogDetailedView, pai))
    , botaoExclui(botaoDaFaixa(definicao.exclui, QStyle::SP_TrashIcon, pai))
    , registro_(registro)
    , definicao_(std::move(definicao))
{
    const std::pair<ui::SpeedButton*, OperacaoSubLista> botoes[] = {
        {botaoInclui, OperacaoSubLista::Inclui},
        {botaoAltera, OperacaoSubLista::Altera},
        {botaoExclui, OperacaoSubLista::Exclui},
    };
    for (const auto& [botao, operacao] : botoes)
        if (botao)
            ui::connectGuarded(botao, &QAbstractButton::clicked, this, [this, op = operacao] { executa(op); });
}

BotoesSubLista::~BotoesSubLista() = default;

QVBoxLayout* BotoesSubLista::criaFaixa() const
{
    auto* faixa = new QVBoxLayout;
    faixa->setContentsMargins(0, 0, 0, 0);
    for (ui::SpeedButton* botao : {botaoInclui, botaoAltera, botaoExclui})
        if (botao)
            faixa->addWidget(botao);
    faixa->addStretch(1);
    return faixa;
}

void BotoesSubLista::ligaGrade(ui::Grid* grade, ui::PopupMenu* menu, const char* itemAdiciona,
                               const char* itemModifica, const char* itemExclui)
{
    if (botaoAltera)
        ui::connectGuarded(grade, &ui::Grid::doubleClick, botaoAltera, [this] { botaoAltera->click(); });
    if (!menu)
        return;
    if (botaoInclui && itemAdiciona)
        itens_.push_back(menu->addItem(QString::fromLatin1(itemAdiciona), QStringLiteral("&Adiciona"),
                                       QKeySequence(Qt::Key_Insert), botaoInclui));
    if (botaoAltera && itemModifica)
        itens_.push_back(menu->addItem(QString::fromLatin1(itemModifica), QStringLiteral("&Modifica"),
                                       QKeySequence(Qt::Key_Return), botaoAltera));
    if (botaoExclui && itemExclui)
        itens_.push_back(menu->addItem(QString::fromLatin1(itemExclui), QStringLiteral("&Exclui"),
                                       QKeySequence(Qt::CTRL | Qt::Key_Delete), botaoExclui));
    menu->attachTo(grade);
}

void BotoesSubLista::habilita(bool habilitado)
{
    for (ui::SpeedButton* botao : {botaoInclui, botaoAltera, botaoExclui})
        if (botao)
            botao->setEnabled(habilitado);
    for (QAction* item : itens_)
        item->setEnabled(habilitado);
}

void BotoesSubLista::executa(OperacaoSubLista operacao)
{
    db::Query& lista = *definicao_.lista;
    const bool soComLinha = (operacao == OperacaoSubLista::Altera && definicao_.alteraSoComLinha) ||
                            (operacao == OperacaoSubLista::Exclui && definicao_.excluiSoComLinha);
    if (soComLinha && (!lista.active() || lista.isEmpty()))
        return;
    db::Query& parametros = *registro_.MainTable;
    if (parametros.isEditing())
        registro_.Grava();
    registro_.Altera();
    if (definicao_.permite && !definicao_.permite(operacao))
        return;
    try {
        framework::TF_DetailGrid5& formulario = definicao_.formulario();
        switch (operacao) {
        case OperacaoSubLista::Inclui:
            formulario.NovoRegistro(lista);
            break;
        case OperacaoSubLista::Altera:
            formulario.AlteraRegistro(lista);
            break;
        case OperacaoSubLista::Exclui:
            formulario.ExcluiRegistro(lista, true, 0);
            break;
        }
    } catch (...) {
        // The failure is what the user is told about, not a second one
        // while re-reading.
        if (definicao_.reabreAposFalha)
            try {
                reabreLista();
            } catch (...) {
            }
        throw;
    }
    reabreLista();
}

void BotoesSubLista::reabreLista()
{
    definicao_.lista->close();
    if (definicao_.parametroEmpresa)
        definicao_.lista->paramByName(QString::fromLatin1(definicao_.parametroEmpresa))
            .setAsFloat(registro_.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    definicao_.lista->open();
    if (definicao_.aposReabrir)
        definicao_.aposReabrir();
}

}  // namespace transport
