/*
 * Runs a list window over a query that it owns. Showing the window opens the criteria table, reads
 * the user's rights and opens the query; from then on the query's events and a data link lead to
 * Ativa_Desativa_Botoes, which sets buttons and menu items from rows and rights. Column titles
 * re-order the rows by rewriting the query's text and opening it again. The filter dialog works on
 * a copy of the criteria, which the form keeps from one filter to the next until the window
 * closes. New, change and delete have empty handlers at this level.
 */
#include "framework/entrygrid5.h"

#include "framework/clausemarkers.h"
#include "framework/criteriatable.h"
#include "framework/filtroglobal2.h"
#include "framework/listagem5.h"
#include "framework/permissions.h"
#include "library/databasealias.h"
#include "library/iif.h"
#include "platform/db/datalink.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/report/textitems.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translator.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace framework {

namespace ui = platform::ui;
namespace db = platform::db;

// Keeps the buttons in step whenever rows come or go, also when a failed
// delete puts its row back, which raises none of the query's events, and
// when a reopen that failed left the query closed.
class TF_EntryGrid5::ButtonsLink : public db::DataLink {
public:
    explicit ButtonsLink(TF_EntryGrid5& form)
        : form_(form)
    {
    }
    void dataSetChanged() override
    {
        // A closed query is left to stateChanged, which acts on the Inactive state alone.
        if (active())
            form_.Ativa_Desativa_Botoes();
    }
    void stateChanged(db::DataSetState state) override
    {
        if (state == db::DataSetState::Inactive)
            form_.Ativa_Desativa_Botoes();
    }

private:
    // Not owned. The form owns the link and detaches it first thing in its destructor, so the
    // reference is not used on a form being destroyed.
    TF_EntryGrid5& form_;
};

namespace {

ui::SpeedButton* listButton(const char* name, const char* caption, const char* hint, ui::ToolBar* bar)
{
    auto* button = new ui::SpeedButton(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(hint), bar);
    bar->addButton(button);
    // A minimum and not a fixed width, so that a longer translated caption can still widen the
    // button.
    button->setMinimumWidth(65);
    return button;
}

ui::TranslationTable listTranslations()
{
    // Starts from the standard message texts and adds the captions of this form and the prefix of
    // its report title. Names in one entry share a caption, which keeps button and menu item
    // alike.
    ui::TranslationTable table = ui::standardMessageTexts();
    table.caption({"F_EntryGrid5"}, {"EntryGrid5", "EntryGrid5", ""})
        .caption({"B_Novo", "Novo1"}, {"&Novo", "&Nuevo", "&New"})
        .caption({"B_Altera", "Altera1"}, {"&Altera", "&Edita", "&Edit"})
        .caption({"B_Exclui", "Exclui1"}, {"&Exclui", "&Borra", "&Delete"})
        .caption({"B_Localiza"}, {"&Localiza", "En&contra", "&Find"})
        .caption({"B_Pesquisa_Principal"}, {"&Pesquisa", "", ""})
        .caption({"B_Filtro", "Filtro1"}, {"&Filtro", "&Filtro", "&Filter"})
        .caption({"B_Print", "Imprime1"}, {"&Imprime", "&Imprime", "&Print"})
        .caption({"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"})
        .string(QStringLiteral("IDS_0"), {"Listagem ", "Listado", "Report"});
    return table;
}

} // namespace

// MainTable has to exist before DS_MainTable, which is built from its pointer, and each button
// before the menu item that receives it. The order of declaration in the class decides this, not
// the order of this list.
TF_EntryGrid5::TF_EntryGrid5(QWidget* parent)
    : TF_Global_Form5(parent, Qt::black)
    , Template_Panel1(new ui::Panel(QStringLiteral("Template_Panel1"), this))
    , Template_Separator1(ToolBar1->addSeparator(QStringLiteral("Template_Separator1"), 5))
    , B_Novo(listButton("B_Novo", "&Novo", "Cria um novo registro", ToolBar1))
    , B_Altera(listButton("B_Altera", "&Altera", "Altera o registro corrente", ToolBar1))
    , B_Exclui(listButton("B_Exclui", "&Exclui", "Exclui o registro corrente", ToolBar1))
    , Template_Separator2(ToolBar1->addSeparator(QStringLiteral("Template_Separator2"), 8))
    , B_Localiza(listButton("B_Localiza", "&Localiza", "Localiza um registro", ToolBar1))
    , B_Pesquisa_Principal(listButton("B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro", ToolBar1))
    , B_Filtro(listButton("B_Filtro", "&Filtro", "Filtra os dados", ToolBar1))
    , B_Print(listButton("B_Print", "&Imprime", "Imprime relatório de conferência", ToolBar1))
    , Template_Separator3(ToolBar1->addSeparator(QStringLiteral("Template_Separator3"), 8))
    , B_Sair(listButton("B_Sair", "&Sair", "Fechar a janela", ToolBar1))
    , PopupMenu1(new ui::PopupMenu(QStringLiteral("PopupMenu1"), this))
    , Novo1(PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo))
    , Altera1(PopupMenu1->addItem(QStringLiteral("Altera1"), QStringLiteral("&Altera"),
                                  QKeySequence(Qt::ALT | Qt::Key_Return), B_Altera))
    , Exclui1(PopupMenu1->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Delete), B_Exclui))
    , N1(PopupMenu1->addSeparatorItem(QStringLiteral("N1")))
    , Filtro1(PopupMenu1->addItem(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F),
                                  B_Filtro))
    , Imprime1(PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                                   QKeySequence(Qt::CTRL | Qt::Key_P), B_Print))
    , N2(PopupMenu1->addSeparatorItem(QStringLiteral("N2")))
    , Sair1(PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4),
                                B_Sair))
    , UPD_MainTable(std::make_unique<db::UpdateSql>())
    , MainTable(std::make_unique<db::Query>(kDatabaseAlias))
    , DS_MainTable(std::make_unique<db::DataSource>(MainTable.get()))
    , Upd_Criterio(std::make_unique<db::UpdateSql>())
    , Q_Criterio_Filtro2(std::make_unique<db::Query>())
    , buttonsLink_(std::make_unique<ButtonsLink>(*this))
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowTitle(QStringLiteral("EntryGrid5"));
    // Stays out of the strip unless other code shows it; no click handler is connected to it in
    // this constructor.
    B_Pesquisa_Principal->hide();

    // The tool-bar strip sits in a panel of its own across the top.
    auto* strip = new QVBoxLayout(Template_Panel1);
    strip->setContentsMargins(0, 0, 0, 0);
    // The panel leaves the form's layout before it joins the strip, because a widget is managed by
    // one layout at a time.
    layout()->removeWidget(Panel_ToolBar);
    strip->addWidget(Panel_ToolBar);
    strip->addStretch(1);
    Template_Panel1->setFixedHeight(41);
    // The cast is not checked and relies on the base form laying itself out with a QVBoxLayout.
    // Index 0 puts the panel above everything else.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, Template_Panel1);

    setKeyPreview(true);
    setPopupMenu(PopupMenu1);
    siLang_F_EntryGrid5 = translation(listTranslations());

    // Posts and deletes stay in the query's cache until they are applied through the update
    // object, which lets an editor save them in a transaction or drop them.
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(UPD_MainTable.get());
    // The three handlers capture this form, so the destructor has to remove them before the query
    // closes.
    MainTable->events().afterOpen = [this](db::Query&) { MainTableAfterOpen(); };
    MainTable->events().afterPost = [this](db::Query&) { MainTableAfterPost(); };
    MainTable->events().afterDelete = [this](db::Query&) { MainTableAfterDelete(); };
    // Gives the criteria table its text and fields, without which FormShow could not open it.
    criteria::setUp(*Q_Criterio_Filtro2, *Upd_Criterio);
    buttonsLink_->setDataSource(DS_MainTable.get());

    ui::connectGuarded(B_Novo, &QAbstractButton::clicked, this, &TF_EntryGrid5::B_NovoClick);
    ui::connectGuarded(B_Altera, &QAbstractButton::clicked, this, &TF_EntryGrid5::B_AlteraClick);
    ui::connectGuarded(B_Exclui, &QAbstractButton::clicked, this, &TF_EntryGrid5::B_ExcluiClick);
    ui::connectGuarded(B_Localiza, &QAbstractButton::clicked, this, &TF_EntryGrid5::B_LocalizaClick);
    ui::connectGuarded(B_Filtro, &QAbstractButton::clicked, this, &TF_EntryGrid5::B_FiltroClick);
    ui::connectGuarded(B_Print, &QAbstractButton::clicked, this, &TF_EntryGrid5::B_PrintClick);
    ui::connectGuarded(B_Sair, &QAbstractButton::clicked, this, &TF_EntryGrid5::B_SairClick);
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // Detached before the query closes, since the change to Inactive would otherwise call
    // Ativa_Desativa_Botoes in the middle of the destruction.
    buttonsLink_->setDataSource(nullptr);
    // FormDestroy: the query's handlers must not reach a half-destroyed form.
    MainTable->events() = {};
    MainTable->close();
}

void TF_EntryGrid5::B_NovoClick()
{
}

void TF_EntryGrid5::B_AlteraClick()
{
}

void TF_EntryGrid5::B_ExcluiClick()
{
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // A value typed into a control reaches its field before the search.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == this)
        focused->clearFocus();
}

void TF_EntryGrid5::B_PrintClick()
{
    // With no view set there is nothing to print. When several are set, Grid goes before cxGridTV
    // and cxGridTV before cxGridBandTV.
    if (!Grid && !cxGridTV && !cxGridBandTV)
        return;
    // Owned by the application object, freed when the preview closes, also on error.
    const std::unique_ptr<TF_Listagem5> F_Listagem5 = std::make_unique<TF_Listagem5>(ui::Application::current());
    // The kind of view travels in the wrapper type, which selects the matching form of
    // CriaRelatorio.
    if (Grid)
        F_Listagem5->CriaRelatorio(PlainGrid{Grid});
    else if (cxGridTV)
        F_Listagem5->CriaRelatorio(GridTableView{cxGridTV});
    else
        F_Listagem5->CriaRelatorio(GridBandedView{cxGridBandTV});
    // In Portuguese the prefix "Listagem " and the window title "EntryGrid5" give "Listagem
    // EntryGrid5".
    F_Listagem5->QRLabel1->setCaption(siLang_F_EntryGrid5->string(QStringLiteral("IDS_0")) + windowTitle());
    F_Listagem5->Preview(this);
}

void TF_EntryGrid5::B_SairClick()
{
    close();
}

void TF_EntryGrid5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Restoring a minimised window sends a spontaneous show, which must not read the rights and
    // open the query again.
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(); });
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2->open();
    // Lets the window paint itself before the query runs, which may take long. Clicks and keys
    // wait, so no action can start before the rights are known.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Also when the rights or the rows cannot be read: no action is offered
    // on rows the list does not hold.
    struct SetButtons {
        TF_EntryGrid5& form;
        ~SetButtons() { form.Ativa_Desativa_Botoes(); }
    } setButtons{*this};
    // The rights are read before the query opens, because its afterOpen handler already sets the
    // buttons from these flags.
    const Permissoes flags = LePermissoes();
    NO_Insert = flags.NO_Insert;
    NO_Update = flags.NO_Update;
    NO_Delete = flags.NO_Delete;
    MainTable->open();
}

void TF_EntryGrid5::closeEvent(QCloseEvent* event)
{
    // The base class answers first. Only an accepted close drops the criteria; a refused one
    // leaves them for the next filter.
    TF_Global_Form5::closeEvent(event);
    if (event->isAccepted())
        ui::guarded([this] { FormClose(); });
}

void TF_EntryGrid5::FormClose()
{
    // The criteria rows exist only in the table's cache and go with it, so the next showing starts
    // with no criteria.
    Q_Criterio_Filtro2->close();
}

void TF_EntryGrid5::FormKeyPress(QObject*, QChar& Key)
{
    navigateOnEnter(Key, ui::MemoEnter::NextControl);
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // "Visible" is the button's own setting, whether or not the window is shown yet.
    const auto shown = [this](const QWidget* button) { return button->isVisibleTo(this); };
    // A hidden button is passed over here and in the tests below. It keeps the state it has, and
    // its menu item copies that state.
    if (shown(B_Novo))
        B_Novo->setEnabled(!NO_Insert);
    // A closed query counts as having no record, and isEmpty is not asked then. On an open query
    // without rows, change, print and delete go off, while B_Novo depends on NO_Insert alone.
    const bool hasRecord = MainTable->active() && !MainTable->isEmpty();
    // NO_Update plays no part here: without that right AlteraRegistro still opens the record,
    // read-only.
    if (shown(B_Altera))
        B_Altera->setEnabled(hasRecord);
    if (shown(B_Print))
        B_Print->setEnabled(hasRecord);
    if (shown(B_Exclui))
        B_Exclui->setEnabled(hasRecord && !NO_Delete);
    // The menu items copy their buttons after all of these are set, so that shortcuts such as
    // Insert and Ctrl+Delete follow the same rules as the clicks.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_FiltroClick()
{
    auto dialog = std::make_unique<TF_FiltroGlobal2>(this);
    // Gives other code access to the dialog while it is open.
    F_FiltroGlobal2 = dialog.get();
    // Declared after the dialog, so it is destroyed first: the field is null again before the
    // dialog goes, also when Filtro throws.
    struct Release {
        TF_FiltroGlobal2*& field;
        ~Release() { field = nullptr; }
    } release{F_FiltroGlobal2};

    // The dialog edits its own copy. The kept criteria are replaced only when it ends with OK, so
    // otherwise the next dialog starts from the earlier ones.
    criteria::copyRows(*Q_Criterio_Filtro2, *dialog->Q_Criterio);
    dialog->Filtro(*MainTable);
    if (dialog->OK)
        criteria::copyRows(*dialog->Q_Criterio, *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::CliqueTitulo(ui::GridColumn* Column)
{
    auto* grid = qobject_cast<ui::Grid*>(Column->parent());
    // Unlike the detail form, the list looks for the WHERE marker itself: a text that already has
    // one gets no second, even without an ORDER BY marker.
    clauses::orderQueryByField(*grid->dataSource()->dataSet(), Column->fieldName(), {},
                               clauses::WhereMarkerRule::WhenTextHasNone);
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::Grid* pGrid, ui::GridColumn* Column)
{
    // The focused column decides, and the Column argument serves only when no column has the
    // focus.
    ui::GridColumn* focused = pGrid->focusedColumn();
    if (!focused)
        focused = Column;
    // The direction toggles: an ascending column gives DESC, and a descending or unsorted one
    // gives ASC. On an unsorted column the first call therefore sorts ASC, the second DESC and the
    // third ASC again.
    const bool ascending = focused->sortOrder() == ui::SortOrder::Ascending;
    const QString direction = Iif(ascending, QStringLiteral("DESC"), QStringLiteral("ASC")).toString();
    // Comes before the sort marks change, so if the database refuses the new text, the error
    // leaves here with the old marks still in place.
    clauses::orderQueryByField(*pGrid->dataSource()->dataSet(), focused->fieldName(), direction,
                               clauses::WhereMarkerRule::WhenTextHasNone);
    // The rows are now in this column's order and only in it.
    for (ui::GridColumn* column : pGrid->columns())
        column->setSortOrder(column == focused ? (ascending ? ui::SortOrder::Descending : ui::SortOrder::Ascending)
                                               : ui::SortOrder::None);
    // The focus is set to the sorted column after the reopen, so that the next call toggles that
    // same column.
    pGrid->setFocusedColumn(focused);
}

} // namespace framework
