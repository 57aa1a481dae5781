#pragma once

#include "framework/lookupdialog.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messagebox.h"

#include <QObject>
#include <QVariant>

#include <functional>

class QFocusEvent;
class QHBoxLayout;

namespace platform::db {
class DataSource;
class Field;
class Query;
}

namespace platform::ui {
class SpeedButton;
}

namespace transport {

// What the search button does before the lookup: nothing while disabled and
// then focus the code edit (Guardado), only focus it (Foco), or neither
// (Simples). F3 performs the click directly, so an unguarded button answers
// it even when disabled.
enum class BotaoPesquisa { Guardado, Foco, Simples };
// How the chosen code reaches the field: as the column's value, or typed
// into the code edit as a user types it.
enum class AplicacaoPesquisa { Coluna, Texto };
// What counts as the code for the empty test: the edit's text or the column's value.
enum class OrigemCodigo { Texto, Coluna };
// How the code is given to the lookup.
enum class ChaveBusca { Coluna, Texto, NumeroDoTexto };

// The look of a description beside a code: bold, navy.
void estiloDescricao(QWidget* texto);

// A description shown beside a code: a read-only data-aware text in bold
// navy, made as a child of `pai`.
platform::ui::TDBText* criaTextoDescricao(const char* nome, QWidget* pai);

// The code edit of a lookup field: F3 performs its search, and while its
// focus-out runs, the exit check knows where the focus is going.
class EdicaoCodigo : public platform::ui::TDBEdit {
    Q_OBJECT

public:
    EdicaoCodigo(const QString& name, QWidget* parent);

    std::function<void()> aoF3;
    // The focus-out under way, or null.
    const QFocusEvent* saida() const { return saida_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const QFocusEvent* saida_ = nullptr;
};

// A code field whose value must exist in another table: the code edit, a
// flat search button right of it and the description (bold navy) right of
// the button. The search opens F_PesquisaGlobal5 and applies the chosen
// code; the exit check, run when the edit is left, after a search applied a
// value and by the editor's save, new record and close, looks the code up,
// fills the description (and a companion key column) or reports the
// instance's message, takes the focus back and ends with the silent abort
// as the instance says. Every instance is this class with its definition.
class CampoPesquisa : public QObject {
    Q_OBJECT

public:
    struct Pesquisa {
        BotaoPesquisa botao = BotaoPesquisa::Guardado;
        QString sql;                       // the dialog's SELECT...
        std::function<QString()> montaSql; // ...or made at each click
        int resultField = 1;
        int defaultField = 2;
        int defaultOperator = 3;           // "Contendo"
        pgStyle estilo = pgWordSearch;
        QString orderField;
        AplicacaoPesquisa aplica = AplicacaoPesquisa::Coluna;
        QString colunaAplicada;            // Coluna: the column written; the code column when empty
        bool refoca = false;               // focus the code edit again after applying
    };

    struct NaoEncontrado {
        QString mensagem;                  // none: no message
        platform::ui::MessageKind tipo = platform::ui::MessageKind::Warning;
        bool limpa = true;                 // clears the description and the companion column
        bool limpaAntes = false;           // ...before the message instead of after it
        bool esvaziaCodigo = false;        // empties the code edit too
        bool foco = true;                  // back to the code edit, when it can take the focus
        bool aborta = false;               // ends with the silent abort
    };

    struct Verificacao {
        // When set, the check runs only while this query is edited or inserted.
        platform::db::Query* guarda = nullptr;
        OrigemCodigo codigo = OrigemCodigo::Texto;
        bool limpaSeVazio = false;         // an empty code clears the description and companion
        // The lookup, with RetornaValorCampo (or RetornaRegistro when a
        // companion column is filled too).
        QString tabela;
        QString campo;
        QString chave;
        QString condicao;
        std::function<QString()> montaCondicao;  // in place of `condicao`, made at each check
        ChaveBusca chaveComo = ChaveBusca::Coluna;
        QString campoCompanheiro;          // column of `tabela`...
        QString colunaCompanheira;         // ...written into this column of the record
        NaoEncontrado naoEncontrado;
        // Steps of the instance before the check (after the guard), such as
        // putting another data set into edit state.
        std::function<void(CampoPesquisa&)> antes;
        // Steps of the instance after a found code; may report and abort.
        std::function<void(CampoPesquisa&)> aposEncontrar;
        // A check of the instance's own in place of the lookup (the guard
        // still applies); it may use the helpers below.
        std::function<void(CampoPesquisa&)> propria;
    };

    struct Definicao {
        const char* edicao = nullptr;      // component names
        const char* botao = nullptr;
        const char* descricao = nullptr;   // null: no description text
        platform::db::DataSource* fonte = nullptr;
        QString colunaCodigo;
        QString colunaDescricao;
        QString dicaBotao;
        Pesquisa pesquisa;
        Verificacao verificacao;
    };

    // The three controls are made as children of `pai`.
    CampoPesquisa(Definicao definicao, QWidget* pai);
    ~CampoPesquisa() override;

    EdicaoCodigo* const edicao;
    platform::ui::SpeedButton* const botao;
    platform::ui::TDBText* const descricao;

    // A row holding the three controls, for the tab's layout.
    QHBoxLayout* criaLinha() const;

    // The search button's click (and F3).
    void botaoClick();
    // The exit check; also the edit's exit handler.
    void verifica();

    // For the instances' own steps.
    const Definicao& definicao() const { return definicao_; }
    QString textoCodigo() const;
    bool codigoVazio() const;
    platform::db::Field& coluna(const QString& nome) const;
    // Writes a column of the field's data set, starting an edit when it browses.
    void escreve(const QString& nome, const QVariant& valor);
    void limpaDescricao();
    // The not-found steps of the definition: message, clearing, focus, abort.
    void naoEncontrado();
    // The focus back to the code edit, when it can take it; while the edit
    // is being left, before the control the focus was going to sees it.
    void voltaFoco();

private:
    QVariant chaveBusca() const;
    void focaEdicao();

    Definicao definicao_;
};

}  // namespace transport
