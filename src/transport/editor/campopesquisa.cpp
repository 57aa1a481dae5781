/*
 * Binds a code edit, a search button and an optional description to a record's columns. The button
 * and F3 open the search dialog, and the chosen value is written to a column or typed into the
 * edit. A search that applied a value and the leaving of the edit both end in verifica(), which
 * looks the code up and fills the description or runs naoEncontrado(). The definition given to the
 * constructor decides each step, and writes go through escreve(), which puts the data set into
 * edit first. Checks stop the action under way by throwing ui::SilentAbort, so callers must let it
 * pass.
 */
#include "transport/editor/campopesquisa.h"

#include "framework/globaldialogs.h"
#include "library/databaseroutines.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/focushold.h"
#include "platform/ui/guard.h"
#include "platform/ui/silentabort.h"
#include "platform/ui/speedbutton.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>

#include <exception>
#include <utility>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {


// isVisible() is false while a parent is hidden, so an edit on a tab page that is not showing
// counts as unable to take the focus.
bool podeFocar(const QWidget* controle)
{
    return controle->isEnabled() && controle->isVisible() && controle->focusPolicy() != Qt::NoFocus;
}

}  // namespace

void estiloDescricao(QWidget* texto)
{
    QFont negrito = texto->font();
    negrito.setBold(true);
    texto->setFont(negrito);
    // Only this one colour role changes; the copy keeps the rest of the palette. Without a colour
    // group, setColor() covers the disabled state too.
    QPalette azul = texto->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 128));
    texto->setPalette(azul);
}

ui::TDBText* criaTextoDescricao(const char* nome, QWidget* pai)
{
    auto* texto = new ui::TDBText(QString::fromLatin1(nome), pai);
    estiloDescricao(texto);
    return texto;
}

EdicaoCodigo::EdicaoCodigo(const QString& name, QWidget* parent)
    : TDBEdit(name, parent)
{
}

void EdicaoCodigo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && aoF3) {
        event->accept();
        // Qt does not support exceptions leaving an event handler, and the search can end in a
        // SilentAbort from verifica(), hence the guarded call.
        ui::guarded(aoF3);
        return;
    }
    TDBEdit::keyPressEvent(event);
}

void EdicaoCodigo::focusOutEvent(QFocusEvent* event)
{
    // The exit check runs inside; it guards itself, so this is always reset.
    saida_ = event;
    TDBEdit::focusOutEvent(event);
    // The event lives only as long as this handler. A pointer kept longer would make voltaFoco()
    // use a dead event in a later check that runs without a focus-out.
    saida_ = nullptr;
}

CampoPesquisa::CampoPesquisa(Definicao definicao, QWidget* pai)
    : QObject(pai)
    , edicao(new EdicaoCodigo(QString::fromLatin1(definicao.edicao), pai))
    , botao(new ui::SpeedButton(QString::fromLatin1(definicao.botao), {}, definicao.dicaBotao, pai))
    , descricao(definicao.descricao ? criaTextoDescricao(definicao.descricao, pai) : nullptr)
    , definicao_(std::move(definicao))
{
    // From here on only definicao_ may be read: the parameter has been moved from. The controls
    // are initialised before that move, which is why they can still take their names from it.
    edicao->setDataSource(definicao_.fonte);
    edicao->setDataField(definicao_.colunaCodigo);
    botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
    botao->setIcon(botao->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    if (descricao) {
        descricao->setDataSource(definicao_.fonte);
        descricao->setDataField(definicao_.colunaDescricao);
    }
    edicao->aoF3 = [this] { botaoClick(); };
    edicao->setOnExit([this](QObject*) { verifica(); });
    ui::connectGuarded(botao, &QAbstractButton::clicked, this, &CampoPesquisa::botaoClick);
}

CampoPesquisa::~CampoPesquisa() = default;

// The layout comes back without a parent, so the caller must place it in one. The description
// takes the spare width; without one the stretch keeps the edit and button at the left.
QHBoxLayout* CampoPesquisa::criaLinha() const
{
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(edicao);
    linha->addWidget(botao);
    if (descricao)
        linha->addWidget(descricao, 1);
    else
        linha->addStretch(1);
    return linha;
}

// --- search ----------------------------------------------------------------------

void CampoPesquisa::botaoClick()
{
    const Pesquisa& p = definicao_.pesquisa;
    switch (p.botao) {
    case BotaoPesquisa::Guardado:
        if (!botao->isEnabled())
            return;
        focaEdicao();
        break;
    case BotaoPesquisa::Foco:
        focaEdicao();
        break;
    case BotaoPesquisa::Simples:
        break;
    }
    const QVariant escolhido = F_PesquisaGlobal5->Open(p.montaSql ? p.montaSql() : p.sql, p.resultField,
                                                       p.defaultField, p.defaultOperator, p.estilo, p.orderField);
    // A null result changes nothing: no column is written and the check does not run.
    if (escolhido.isNull())
        return;
    // Even when another column receives the value, the check that follows still reads the code
    // from the edit or from colunaCodigo.
    if (p.aplica == AplicacaoPesquisa::Coluna) {
        escreve(p.colunaAplicada.isEmpty() ? definicao_.colunaCodigo : p.colunaAplicada, escolhido);
    } else {
        // As typed: the edit puts its data set into edit and writes the
        // text into the field when it is left.
        edicao->selectAll();
        // With everything selected, insert() replaces the old text instead of adding to it: 12
        // shown and 34 chosen gives 34, not 1234.
        edicao->insert(db::variantToText(escolhido));
    }
    if (p.refoca)
        focaEdicao();
    // The edit may still hold the focus, so no exit check can be counted on here. Outside a
    // focus-out saida() is null, and voltaFoco() then uses a plain setFocus().
    verifica();
}

void CampoPesquisa::focaEdicao()
{
    edicao->setFocus(Qt::OtherFocusReason);
}

// --- exit check ------------------------------------------------------------------

void CampoPesquisa::verifica()
{
    const Verificacao& v = definicao_.verificacao;
    if (v.guarda && !v.guarda->isEditing())
        return;
    // A check that reads the column sees what was typed. A text the field
    // refused was reported as the edit was left: there is no code to check,
    // and the action under way (a save) stops.
    if ((v.codigo == OrigemCodigo::Coluna || v.chaveComo == ChaveBusca::Coluna) && edicao->modified()) {
        try {
            edicao->updateData();
        } catch (const std::exception&) {
            throw ui::SilentAbort();
        }
    }
    // Runs before the empty test and before propria, so it must cope with an empty code.
    if (v.antes)
        v.antes(*this);
    if (v.propria) {
        // The instance's check replaces everything below, including the empty test and
        // aposEncontrar; it calls the helpers itself where it wants them.
        v.propria(*this);
        return;
    }
    if (codigoVazio()) {
        if (v.limpaSeVazio)
            limpaDescricao();
        return;
    }
    const QString condicao = v.montaCondicao ? v.montaCondicao() : v.condicao;
    QVariant valor;
    QVariant companheiro;
    bool encontrado = false;
    // The two lookups differ on a row whose campo is null: here it counts as not found, while with
    // a companion column the row's existence is enough.
    if (v.campoCompanheiro.isEmpty()) {
        RetornaValorCampo(v.tabela, v.campo, v.chave, valor, chaveBusca(), condicao);
        encontrado = !valor.isNull();
    } else {
        // The order of the select list fixes the indexes read below: NOME and CHAVE give "NOME,
        // CHAVE", so 0 is the value and 1 the companion.
        const auto registro = RetornaRegistro(v.tabela, v.campo + QStringLiteral(", ") + v.campoCompanheiro, v.chave,
                                              chaveBusca(), condicao);
        encontrado = registro != nullptr;
        if (encontrado) {
            valor = (*registro)[0].value();
            companheiro = (*registro)[1].value();
        }
    }
    if (!encontrado) {
        naoEncontrado();
        return;
    }
    if (!definicao_.colunaDescricao.isEmpty())
        escreve(definicao_.colunaDescricao, valor);
    if (!v.colunaCompanheira.isEmpty())
        escreve(v.colunaCompanheira, companheiro);
    // Comes after the writes, so the step sees the new description and companion in the record.
    if (v.aposEncontrar)
        v.aposEncontrar(*this);
}

QString CampoPesquisa::textoCodigo() const
{
    return edicao->text();
}

// Nothing is trimmed: a text of one blank is not empty and goes on to the lookup.
bool CampoPesquisa::codigoVazio() const
{
    if (definicao_.verificacao.codigo == OrigemCodigo::Texto)
        return textoCodigo().isEmpty();
    return coluna(definicao_.colunaCodigo).asString().isEmpty();
}

QVariant CampoPesquisa::chaveBusca() const
{
    switch (definicao_.verificacao.chaveComo) {
    case ChaveBusca::Texto:
        return textoCodigo();
    // As a number, "007" and "7" give the same key, which the Texto choice would keep apart.
    case ChaveBusca::NumeroDoTexto:
        // A text that is no number fails here, before anything changes.
        return db::variantToFloat(textoCodigo());
    case ChaveBusca::Coluna:
        break;
    }
    return coluna(definicao_.colunaCodigo).value();
}

db::Field& CampoPesquisa::coluna(const QString& nome) const
{
    return definicao_.fonte->dataSet()->fieldByName(nome);
}

void CampoPesquisa::escreve(const QString& nome, const QVariant& valor)
{
    db::Query& dados = *definicao_.fonte->dataSet();
    if (!dados.isEditing())
        dados.edit();
    dados.fieldByName(nome).setValue(valor);
}

// Both columns go together, so that no companion key stays behind for a code that has lost its
// description. With neither column named, the record is not even put into edit.
void CampoPesquisa::limpaDescricao()
{
    if (!definicao_.colunaDescricao.isEmpty())
        escreve(definicao_.colunaDescricao, {});
    if (!definicao_.verificacao.colunaCompanheira.isEmpty())
        escreve(definicao_.verificacao.colunaCompanheira, {});
}

void CampoPesquisa::naoEncontrado()
{
    const NaoEncontrado& n = definicao_.verificacao.naoEncontrado;
    if (n.limpa && n.limpaAntes)
        limpaDescricao();
    // The focus goes back before the message, so that the control the user
    // was moving to never takes it (and never runs its own exit check).
    if (n.foco)
        voltaFoco();
    if (!n.mensagem.isEmpty())
        ui::messageBox(n.mensagem, n.tipo, ui::Buttons::Ok);
    if (n.limpa && !n.limpaAntes)
        limpaDescricao();
    if (n.esvaziaCodigo) {
        // The edit's text and the column are emptied separately, because the edit hands its text
        // to the field only when it is left.
        edicao->clear();
        escreve(definicao_.colunaCodigo, {});
    }
    // Has to be last, since the throw skips whatever follows. It also leaves verifica(), and so
    // stops the save or close that ran the check.
    if (n.aborta)
        throw ui::SilentAbort();
}

void CampoPesquisa::voltaFoco()
{
    if (!podeFocar(edicao))
        return;
    // During a focus-out the focus is already on its way to another control, so the event is
    // handed over to hold it; at other times a plain setFocus() is enough.
    if (const QFocusEvent* saida = edicao->saida())
        ui::holdFocus(edicao, saida);
    else
        edicao->setFocus(Qt::OtherFocusReason);
}

}  // namespace transport
