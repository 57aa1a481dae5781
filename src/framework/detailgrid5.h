#pragma once

#include "platform/ui/exitevent.h"
#include "platform/ui/globalform5.h"

#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

class QAction;

namespace platform::db {
class Query;
}

namespace platform::ui {
class GridColumn;
class PopupMenu;
class SpeedButton;
class Translator;
}

namespace framework {

// A component whose state the read-only mode changed, to be given back.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;  // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = true;
    bool ReadOnly = false;
    platform::ui::NotifyEvent OnShow;  // entry 0: the window's show handler
};

// The base of every record editor. It edits in place the current record of
// a query that belongs to another window (normally a list's `MainTable`,
// whose data source its controls are bound to): new, change, delete and
// view; saves through the query's cached updates inside a transaction; asks
// before discarding changes; and turns read-only when the user may not
// change records.
class TF_DetailGrid5 : public platform::ui::TF_Global_Form5 {
    Q_OBJECT

public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    QWidget* Template_Separator1;
    platform::ui::SpeedButton* B_Novo;
    platform::ui::SpeedButton* B_Grava;
    QWidget* Template_Separator2;
    platform::ui::SpeedButton* B_Sair;
    platform::ui::PopupMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* N1;
    QAction* Sair1;
    // For the descendants' sub-grids; no handlers here.
    platform::ui::PopupMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    platform::ui::Translator* siLang_F_DetailGrid5;

    // The query whose current record is edited; set by each record operation.
    platform::db::Query* MainTable = nullptr;
    // Gets the focus when the window is shown; descendants set it.
    QPointer<QWidget> FirstTabField;
    // Runs inside the save or delete transaction after the updates were
    // applied and before the commit: true for a delete.
    std::function<void(bool)> OnCommit;
    // The window's show handler; the read-only mode detaches it.
    platform::ui::NotifyEvent OnShow;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The next activation switches the window to read-only.
    bool SaveObjectsNow = false;
    // What the read-only mode changed: entry 0 the show handler, then one
    // entry per component. It grows as needed.
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount() const { return static_cast<int>(SavedObjects.size()); }

    using TF_Global_Form5::clientArea;

    // Inserts a record into the query and edits it modally.
    void NovoRegistro(platform::db::Query& MTable);
    // Edits the current record modally, read-only without the change right.
    void AlteraRegistro(platform::db::Query& MTable);
    // Deletes the current record without showing the window, after asking
    // when `Pergunta`; otherwise `Retorno` is the answer (6: yes).
    void ExcluiRegistro(platform::db::Query& MTable, bool Pergunta, int Retorno);
    // Shows the current record modally with saving and new disabled.
    void ConsultaRegistro(platform::db::Query& MTable);

    void Novo();
    void Altera();
    // Posts and applies the record in a transaction and commits; on any
    // failure rolls back and goes back to editing what was typed.
    void Grava();
    // Drops every cached change of the query, the row being edited included.
    void Cancela();
    // Makes the value being typed reach its field and runs the focused
    // control's exit check exactly once.
    void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

    // Orders the query of the column's grid by the column, ascending.
    void CliqueTitulo(platform::ui::GridColumn* Column);

protected:
    virtual void FormShow(QObject* Sender);
    // Switches to read-only when SaveObjectsNow says so.
    virtual void FormActivate();
    // Whether the window may close; may ask to save.
    virtual void FormClose(bool& CanClose);
    void FormKeyPress(QObject* Sender, QChar& Key) override;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // While ConsultaRegistro shows the record.
    bool viewing_ = false;
    // "Novo" and its menu item as they were before the window showed
    // without the insert right, to give back when it hides.
    std::vector<std::pair<QPointer<QObject>, bool>> lockedForInsert_;

    void lockNewRecords();
    void unlockNewRecords();

    void readPermissions();
    void restoreSavedObjects();
    // After the modal window closed: whatever was not saved is dropped.
    void dropUnsaved();
};

} // namespace framework
