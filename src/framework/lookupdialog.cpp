/*
 * Provides the common frame of the lookup dialogs: tool bar, search panel, result grid and the
 * menus with their shortcuts. Double click, Enter in the grid and Escape all go through the B_OK
 * and B_Cancela buttons, whose handlers end the dialog with mrOk or mrCancel. The search itself is
 * reached through searchButton() and searchClick(); when it opens Query, the afterOpen event has
 * the grid show the query's fields. A caller runs showModal and, if it returns true, reads the
 * chosen row with columnValue.
 */
#include "framework/lookupdialog.h"

#include "framework/dialogplacement.h"
#include "framework/querycolumns.h"
#include "library/databasealias.h"

#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace ui = platform::ui;

namespace {

// Qt has separate codes for the main Enter key (Key_Return) and the one on the numeric keypad
// (Key_Enter); both must be listed for either to work.
const QList<QKeySequence> kEnterKeys{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};

} // namespace

TLookupDialog::TLookupDialog(const QString& name, const QString& searchItemCaption, QWidget* parent)
    : QDialog(parent)
    , Query(kDatabaseAlias)
    , DataSource1(&Query)
    , ToolBar1(nullptr)
    , B_OK(new ui::SpeedButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, this))
    , B_Cancela(new ui::SpeedButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {}, this))
    , Panel1(new QFrame(this))
    , Word_Search(new QLineEdit(Panel1))
    , DBGrid1(new ui::Grid(QStringLiteral("DBGrid1"), this))
    , PopupMenu1(new ui::PopupMenu(QStringLiteral("PopupMenu1"), this))
    , Pesquisar1(PopupMenu1->addItem(QStringLiteral("Pesquisar1"), searchItemCaption, QKeySequence(Qt::Key_F3)))
    , OK1(nullptr)
    , Cancela1(nullptr)
    , PopupMenu2(new ui::PopupMenu(QStringLiteral("PopupMenu2"), this))
    , Localizar1(nullptr)
    , frameLayout_(new QVBoxLayout(this))
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Pesquisa "));
    setModal(true);

    PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_Return));

    // The white tool-bar strip with its bevel, as on every screen.
    auto* strip = new ui::Panel(QStringLiteral("Panel_ToolBar"), this);
    ToolBar1 = new ui::ToolBar(QStringLiteral("ToolBar1"), strip, 70, 26);
    ToolBar1->addButton(B_OK);
    ToolBar1->addButton(B_Cancela);
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(0, 5, 0, 0);
    stripLayout->setSpacing(0);
    stripLayout->addWidget(ToolBar1);
    stripLayout->addWidget(new ui::Bevel(QStringLiteral("Bevel_Panel"), strip));

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Word_Search->setObjectName(QStringLiteral("Word_Search"));

    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DataSource1);
    QFont bold = DBGrid1->view()->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid1->view()->horizontalHeader()->setFont(bold);

    frameLayout_->setContentsMargins(0, 0, 0, 0);
    frameLayout_->setSpacing(0);
    frameLayout_->addWidget(strip);
    frameLayout_->addWidget(Panel1);
    frameLayout_->addWidget(DBGrid1, 1);

    // The form's menu works anywhere in the window; Enter accepts only in
    // the grid, since in the search box it searches.
    PopupMenu1->attachTo(this);
    // Has to come after attachTo, which puts the menu's actions on the window. Left there, OK1
    // would also answer Enter while the search box has the focus.
    removeAction(OK1);
    OK1->setShortcuts(kEnterKeys);
    // The focus normally sits in the view inside DBGrid1, so the shortcut must cover the grid's
    // children as well.
    OK1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DBGrid1->addAction(OK1);
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt gives this position relative to the viewport, not to the view with
    // its header, so it is the viewport that maps it to the screen.
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->view()->viewport()->mapToGlobal(at)); });
    Localizar1->setShortcuts(kEnterKeys);

    // Runs after each opening, since each search may bring other columns.
    Query.events().afterOpen = [this](platform::db::Query&) { QueryAfterOpen(); };

    ui::connectGuarded(B_OK, &QAbstractButton::clicked, this, &TLookupDialog::B_OKClick);
    ui::connectGuarded(B_Cancela, &QAbstractButton::clicked, this, &TLookupDialog::B_CancelaClick);
    ui::connectGuarded(DBGrid1, &ui::Grid::doubleClick, this, &TLookupDialog::DBGrid1DblClick);
    ui::connectGuarded(DBGrid1, &ui::Grid::titleClick, this, &TLookupDialog::DBGrid1TitleClick);
    ui::connectGuarded(OK1, &QAction::triggered, this, &TLookupDialog::OK1Click);
    ui::connectGuarded(Cancela1, &QAction::triggered, this, &TLookupDialog::Cancela1Click);
    ui::connectGuarded(Pesquisar1, &QAction::triggered, this, &TLookupDialog::Pesquisar1Click);
    ui::connectGuarded(Localizar1, &QAction::triggered, this, &TLookupDialog::Localizar1Click);
}

TLookupDialog::~TLookupDialog()
{
    // The grid outlives these members: it leaves the data source first.
    DBGrid1->setDataSource(nullptr);
}

void TLookupDialog::B_OKClick()
{
    done(ui::mrOk);
}

void TLookupDialog::B_CancelaClick()
{
    done(ui::mrCancel);
}

void TLookupDialog::DBGrid1DblClick()
{
    // click() does nothing on a disabled button, so a double click cannot accept when B_OK itself
    // could not.
    B_OK->click();
}

void TLookupDialog::OK1Click()
{
    B_OK->click();
}

void TLookupDialog::Cancela1Click()
{
    B_Cancela->click();
}

void TLookupDialog::Pesquisar1Click()
{
    searchButton()->click();
}

void TLookupDialog::Localizar1Click()
{
    // The search runs as the button's click would (nothing while it is
    // disabled); its silent stop ends this handler before the grid is focused.
    if (searchButton()->isEnabled())
        searchClick();
    // Moves the focus to the results, where Enter now accepts the row instead of searching again.
    DBGrid1->setFocus();
}

void TLookupDialog::QueryAfterOpen()
{
    framework::showQueryFields(*DBGrid1);
}

bool TLookupDialog::showModal()
{
    // Any other ending, such as closing the window by its title bar, counts as cancelled.
    return exec() == ui::mrOk;
}

QVariant TLookupDialog::columnValue(int column) const
{
    // A search that failed leaves the query closed, and nothing to return.
    if (!Query.active())
        return {};
    // Columns are counted from 1 here and fields from 0: columnValue(1) reads field(0), so 0 is
    // not a valid column.
    const platform::db::Field& field = Query.field(column - 1);
    // An open query has its fields even without rows, so emptiness is tested apart from null; both
    // give an invalid QVariant.
    if (Query.isEmpty() || field.isNull())
        return {};
    return field.value();
}

void TLookupDialog::showEvent(QShowEvent* event)
{
    // Centred only on the first showing, so a dialog shown again stays where the user moved it.
    if (!shownOnce_ && centered_)
        framework::centerOnScreen(*this);
    shownOnce_ = true;
    QDialog::showEvent(event);
    // Comes after the base class has handled the event, and on every showing, not just the first.
    ui::guarded([this] { FormShow(); });
}
