#pragma once

#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <QDialog>
#include <QVariant>

class QAction;
class QFrame;
class QLineEdit;
class QVBoxLayout;

namespace platform::ui {
class Grid;
class GridColumn;
class PopupMenu;
class SpeedButton;
class ToolBar;
} // namespace platform::ui

// How a lookup dialog shows itself: the list alone, or the list under a
// search panel.
enum pgStyle { pgSingle, pgWordSearch };

// What the three lookup dialogs share: a modal window with a tool bar (OK,
// Cancela), a search panel over the list, the lookup query with its grid and
// the pop-up menus whose short-cuts drive them. The grid is read-only and
// shows every field of the query. Enter in the grid accepts, Esc cancels,
// closing the window cancels.
class TLookupDialog : public QDialog {
    Q_OBJECT

public:
    ~TLookupDialog() override;

    platform::db::Query Query;
    platform::db::DataSource DataSource1;

    platform::ui::ToolBar* ToolBar1;
    platform::ui::SpeedButton* B_OK;
    platform::ui::SpeedButton* B_Cancela;
    QFrame* Panel1;
    QLineEdit* Word_Search;
    platform::ui::Grid* DBGrid1;
    // The form's and the grid's menu: the search item (F3), a separator,
    // "OK" (Enter, in the grid) and "Cancela" (Esc).
    platform::ui::PopupMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    // The search box's menu: "Localizar" (Enter) searches.
    platform::ui::PopupMenu* PopupMenu2;
    QAction* Localizar1;

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    void DBGrid1DblClick();
    void OK1Click();
    void Cancela1Click();

protected:
    // `searchItemCaption` is the caption of the F3 item of PopupMenu1.
    TLookupDialog(const QString& name, const QString& searchItemCaption, QWidget* parent);

    // The search the F3 item and Enter in the search controls run; the
    // button the F3 item clicks.
    virtual void searchClick() = 0;
    virtual platform::ui::SpeedButton* searchButton() const = 0;
    virtual void DBGrid1TitleClick(platform::ui::GridColumn* column) = 0;
    virtual void QueryAfterOpen();
    virtual void FormShow() = 0;

    // "&Localizar" of the search panel: runs the search, then puts the focus
    // on the grid. A silent stop of the search ends it there.
    void Localizar1Click();
    void Pesquisar1Click();

    // Shows the dialog modally; true when it closed with OK.
    bool showModal();
    // The value of the 1-based column at the current row; Null on an empty
    // list. A column beyond the query's is the caller's error.
    QVariant columnValue(int column) const;

    // Centred on the screen when first shown, instead of where the window
    // system puts it.
    void setCentered(bool on) { centered_ = on; }

    // The tool bar at the top, the search panel under it, the grid below.
    QVBoxLayout* frameLayout() const { return frameLayout_; }

    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* frameLayout_;
    bool centered_ = false;
    bool shownOnce_ = false;
};
