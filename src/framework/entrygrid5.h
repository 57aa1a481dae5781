#pragma once

#include "platform/ui/globalform5.h"

#include <memory>

class QAction;

namespace platform::db {
class DataSource;
class Query;
class UpdateSql;
}

namespace platform::ui {
class Grid;
class GridColumn;
class Panel;
class PopupMenu;
class SpeedButton;
class Translator;
}

namespace framework {

class TF_FiltroGlobal2;

// The base of every browse screen: the main query `MainTable` whose rows
// the descendant shows in its grid, a tool bar and pop-up menu with the
// standard actions, the user's permission flags and the criteria of the
// last filter. The descendant supplies the grid, the SQL and update
// statements of `MainTable` and the handlers that open its detail form.
class TF_EntryGrid5 : public platform::ui::TF_Global_Form5 {
    Q_OBJECT

public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    platform::ui::Panel* Template_Panel1;
    QWidget* Template_Separator1;
    platform::ui::SpeedButton* B_Novo;
    platform::ui::SpeedButton* B_Altera;
    platform::ui::SpeedButton* B_Exclui;
    QWidget* Template_Separator2;
    platform::ui::SpeedButton* B_Localiza;
    platform::ui::SpeedButton* B_Pesquisa_Principal;
    platform::ui::SpeedButton* B_Filtro;
    platform::ui::SpeedButton* B_Print;
    QWidget* Template_Separator3;
    platform::ui::SpeedButton* B_Sair;

    platform::ui::PopupMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* N1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* N2;
    QAction* Sair1;

    // The update objects outlive the queries that name them.
    std::unique_ptr<platform::db::UpdateSql> UPD_MainTable;
    std::unique_ptr<platform::db::Query> MainTable;
    std::unique_ptr<platform::db::DataSource> DS_MainTable;
    std::unique_ptr<platform::db::UpdateSql> Upd_Criterio;
    std::unique_ptr<platform::db::Query> Q_Criterio_Filtro2;
    platform::ui::Translator* siLang_F_EntryGrid5 = nullptr;

    // The filter builder while B_FiltroClick runs.
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;

    // Read each time the window is shown.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The grid to print, set by the descendant: a plain grid, a table view
    // or a banded view, the first one set wins.
    platform::ui::Grid* Grid = nullptr;
    platform::ui::Grid* cxGridTV = nullptr;
    platform::ui::Grid* cxGridBandTV = nullptr;

    // The area below the tool bar, for the descendant's grid.
    using TF_Global_Form5::clientArea;

    virtual void B_NovoClick();
    virtual void B_AlteraClick();
    virtual void B_ExcluiClick();
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();

    // Sets the buttons and their menu items from the permissions and from
    // whether `MainTable` has a record; hidden buttons are never touched.
    void Ativa_Desativa_Botoes();

    // Orders the query of the column's grid by the column, ascending.
    void CliqueTitulo(platform::ui::GridColumn* Column);
    // Orders the view's query by its focused column (the clicked one when
    // none has the focus), reversing that column's sort order.
    void CliqueTituloCxGrid(platform::ui::Grid* pGrid, platform::ui::GridColumn* Column);

protected:
    // Descendants extend these handlers (calling the base first) rather
    // than replace the query's events.
    virtual void FormShow();
    virtual void FormClose();
    void FormKeyPress(QObject* Sender, QChar& Key) override;

    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class ButtonsLink;
    std::unique_ptr<ButtonsLink> buttonsLink_;
};

} // namespace framework
