#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QVBoxLayout;
class QWidget;

namespace framework {
class TF_DetailGrid5;
}

namespace platform::db {
class Query;
}

namespace platform::ui {
class Grid;
class PopupMenu;
class SpeedButton;
}

namespace transport {

// The three operations on a list of child rows.
enum class OperacaoSubLista { Inclui, Altera, Exclui };

// The include, alter and delete buttons beside a grid of child rows of the
// parameters record (a vertical strip of flat buttons with hints). Each
// first saves the record when it is being edited or inserted (with its save
// checks) and puts it back into edit, so that the editor goes on with the
// stored record; then opens the sub-detail form on the child query (new or
// change) or deletes the current child row after the confirmation
// question; then closes and reopens the child query so that the grid shows
// the stored rows. Every instance is this class with its definition.
class BotoesSubLista : public QObject {
    Q_OBJECT

public:
    struct Botao {
        const char* nome = nullptr;  // null: no such button
        QString dica;
    };

    struct Definicao {
        platform::db::Query* lista = nullptr;
        // The sub-detail form that edits a row of `lista`.
        std::function<framework::TF_DetailGrid5&()> formulario;
        Botao inclui;
        Botao altera;
        Botao exclui;
        // Reopen the list also when the form or the deletion failed.
        bool reabreAposFalha = true;
        // Alter only when the list has a current row.
        bool alteraSoComLinha = false;
        // Delete only when the list has a current row.
        bool excluiSoComLinha = false;
        // Checked after the save; false ends the operation (the check has
        // told the user why).
        std::function<bool(OperacaoSubLista)> permite;
        // Follow-up steps after the list was reopened.
        std::function<void()> aposReabrir;
        // The list's parameter that takes the record's company on reopening:
        // a new record's company is chosen after the list was first opened.
        const char* parametroEmpresa = nullptr;
    };

    // `registro` is the editor of the parameters record; the buttons are
    // made as children of `pai`.
    BotoesSubLista(framework::TF_DetailGrid5& registro, Definicao definicao, QWidget* pai);
    ~BotoesSubLista() override;

    platform::ui::SpeedButton* const botaoInclui;
    platform::ui::SpeedButton* const botaoAltera;
    platform::ui::SpeedButton* const botaoExclui;

    // A vertical strip holding the buttons, for the tab's layout.
    QVBoxLayout* criaFaixa() const;
    // A double click on the grid alters; `menu`, when given, gets the three
    // items (Insert, Enter, Ctrl+Delete) that click the buttons.
    void ligaGrade(platform::ui::Grid* grade, platform::ui::PopupMenu* menu = nullptr,
                   const char* itemAdiciona = nullptr, const char* itemModifica = nullptr,
                   const char* itemExclui = nullptr);

    void executa(OperacaoSubLista operacao);
    // Enables or disables the buttons and the grid menu's items together
    // (the editor's read-only mode for a tab built after the showing).
    void habilita(bool habilitado);

private:
    void reabreLista();

    framework::TF_DetailGrid5& registro_;
    Definicao definicao_;
    std::vector<QAction*> itens_;
};

}  // namespace transport
