/*
 * Edits one record of a query lent by another window. A record operation stores the query in
 * MainTable, brings it into insert or edit state where needed, runs the form modally and then
 * cancels whatever was left unsaved. Saving writes the focused control's text first, then posts
 * and applies inside a transaction, and a failure returns the record to editing. Closing goes
 * through FormClose, which asks about pending changes and may itself save or cancel.
 */
#include "framework/detailgrid5.h"

#include "framework/clausemarkers.h"
#include "framework/permissions.h"
#include "framework/savetransaction.h"
#include "library/databaseroutines.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/exceptioncapture.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/translator.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>

namespace framework {

namespace ui = platform::ui;
namespace db = platform::db;

namespace {

// Tells finishEdit what to do when the focused control cannot write its text to its field:
// StopsHere throws the error on to the caller so that nothing is saved, IsReported lets the work
// go on.
enum class RefusedText { StopsHere, IsReported };
// Declared ahead because FormClose needs it before its definition further down.
void finishEdit(QWidget& form, RefusedText refused);

// The object name matters beyond display: the translation table and the read-only mode find
// controls by it. Captions and hints are read as UTF-8 because they may hold accents.
ui::SpeedButton* detailButton(const char* name, const char* caption, const char* hint, ui::ToolBar* bar)
{
    return bar->addButton(
        new ui::SpeedButton(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(hint), bar));
}

ui::TranslationTable detailTranslations()
{
    // Each list gives the Portuguese, Spanish and English text in that order. A button and its
    // menu item share one entry, so their captions change together.
    ui::TranslationTable table;
    table.caption({"B_Novo", "Novo1"}, {"&Novo", "&Nuevo", "&New"})
        .caption({"B_Grava", "Grava1"}, {"&Grava", "", ""})
        .caption({"B_Sair", "Sair1"}, {"&Sair", "&Salir", "E&xit"})
        .caption({"Adiciona1"}, {"&Adiciona", "&Añade", "&Adds"})
        .caption({"Modifica1"}, {"&Modifica", "", ""})
        .caption({"Exclui1"}, {"&Exclui", "&Borra", "&Delete"})
        .string(QStringLiteral("IDS_0"), {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"})
        .string(QStringLiteral("IDS_1"),
                {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?"});
    return table;
}

} // namespace

// C++ initialises members in the order the class declares them, whatever the order written here.
// The buttons are declared before the menu items that receive them; moving a declaration could
// hand an unset pointer to addItem.
TF_DetailGrid5::TF_DetailGrid5(QWidget* parent)
    : TF_Global_Form5(parent)
    , Template_Separator1(ToolBar1->addSeparator(QStringLiteral("Template_Separator1"), 5))
    , B_Novo(detailButton("B_Novo", "&Novo", "Gravar e inserir um registro", ToolBar1))
    , B_Grava(detailButton("B_Grava", "&Grava", "Gravar e fechar a tela", ToolBar1))
    , Template_Separator2(ToolBar1->addSeparator(QStringLiteral("Template_Separator2"), 8))
    , B_Sair(detailButton("B_Sair", "&Sair", "Fechar a janela", ToolBar1))
    , PopupMenu1(new ui::PopupMenu(QStringLiteral("PopupMenu1"), this))
    , Novo1(PopupMenu1->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert), B_Novo))
    , Grava1(PopupMenu1->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S),
                                 B_Grava))
    , N1(PopupMenu1->addSeparatorItem(QStringLiteral("N1")))
    , Sair1(PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape), B_Sair))
    , PopupMenu2(new ui::PopupMenu(QStringLiteral("PopupMenu2"), this))
    , Adiciona1(PopupMenu2->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QKeySequence(Qt::Key_Insert)))
    , Modifica1(PopupMenu2->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return)))
    , Exclui1(PopupMenu2->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Delete)))
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowTitle(QStringLiteral("F_DetailGrid5"));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // The title-bar buttons are listed one by one and the maximise button is left out, in keeping
    // with the fixed-size hint for Windows.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    setPopupMenu(PopupMenu1);
    siLang_F_DetailGrid5 = translation(detailTranslations());

    // FormCreate: saving and deleting commit nothing more by default.
    OnCommit = [](bool) {};
    // Held in a member that can be replaced, because the read-only mode clears it and puts it back
    // later. The lambda calls the virtual FormShow, so a descendant's override runs.
    OnShow = [this](QObject* Sender) { FormShow(Sender); };

    ui::connectGuarded(B_Novo, &QAbstractButton::clicked, this, &TF_DetailGrid5::B_NovoClick);
    ui::connectGuarded(B_Grava, &QAbstractButton::clicked, this, &TF_DetailGrid5::B_GravaClick);
    ui::connectGuarded(B_Sair, &QAbstractButton::clicked, this, &TF_DetailGrid5::B_SairClick);
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

// --- showing and closing -----------------------------------------------------

void TF_DetailGrid5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Running OnShow again then would move the focus away from where the user was
    // typing.
    if (event->spontaneous())
        return;
    ui::guarded([this] {
        if (OnShow)
            OnShow(this);
    });
    // The window may show without ever being activated (another window
    // holds the focus): read-only must not wait for that.
    ui::guarded([this] { FormActivate(); });
    // Comes after FormActivate, so that the read-only mode records "Novo" as it was before this
    // lock and not as disabled by it.
    lockNewRecords();
}

void TF_DetailGrid5::hideEvent(QHideEvent* event)
{
    // Minimising also sends a hide event, but a spontaneous one, and the lock must stay on through
    // it.
    if (!event->spontaneous())
        unlockNewRecords();
    TF_Global_Form5::hideEvent(event);
}

// Without the insert right the list offers no new record, and neither does
// the editor: its "Novo" saves and starts another.
void TF_DetailGrid5::lockNewRecords()
{
    // A filled list means the lock is already on. Locking again would record the disabled state as
    // the one to give back.
    if (!NO_Insert || !lockedForInsert_.empty())
        return;
    // A button and a QAction have only QObject in common, so both are switched through their
    // "enabled" property.
    for (QObject* control : {static_cast<QObject*>(B_Novo), static_cast<QObject*>(Novo1)}) {
        lockedForInsert_.emplace_back(control, control->property("enabled").toBool());
        control->setProperty("enabled", false);
    }
}

void TF_DetailGrid5::unlockNewRecords()
{
    for (const auto& [control, enabled] : lockedForInsert_)
        if (control)
            control->setProperty("enabled", enabled);
    lockedForInsert_.clear();
}

bool TF_DetailGrid5::event(QEvent* event)
{
    // This also happens each time the user comes back from another window; FormActivate then
    // returns at once unless SaveObjectsNow is set.
    if (event->type() == QEvent::WindowActivate)
        ui::guarded([this] { FormActivate(); });
    return TF_Global_Form5::event(event);
}

void TF_DetailGrid5::FormShow(QObject*)
{
    // isVisibleTo looks at hiding inside this window only, so the test does not depend on the
    // window itself being on screen. A field deleted meanwhile reads as null and is passed over.
    QWidget* first = FirstTabField.data();
    if (first && first->isEnabled() && first->isVisibleTo(this) && first->focusPolicy() != Qt::NoFocus)
        first->setFocus();
}

void TF_DetailGrid5::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    if (!ui::guarded([&] { FormClose(canClose); }))
        canClose = false;  // a failed check or save keeps the window open
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TF_DetailGrid5::FormClose(bool& CanClose)
{
    // Read-only or only viewing: nothing may be saved, so nothing is asked.
    if (!MainTable || NO_Update || viewing_)
        return;
    // The value still being typed must reach its field before the test below, or it would not
    // count as a change.
    if (MainTable->isEditing())
        finishEdit(*this, RefusedText::IsReported);
    // A row posted to the cache but not yet applied is enough to ask, even when the current record
    // itself has no change.
    if ((MainTable->cachedUpdates() && MainTable->updatesPending()) || RegistroModificado(MainTable)) {
        switch (ui::messageBox(siLang_F_DetailGrid5->string(QStringLiteral("IDS_1")), ui::MessageKind::Confirmation,
                               ui::Buttons::YesNoCancel)) {
        // If the save throws, the error leaves FormClose and closeEvent keeps the window open.
        case ui::mrYes:
            Grava();
            break;
        case ui::mrNo:
            Cancela();
            break;
        // Any answer other than yes or no keeps the window open, with the changes untouched.
        default:
            CanClose = false;
            break;
        }
    }
}

void TF_DetailGrid5::FormKeyPress(QObject*, QChar& Key)
{
    navigateOnEnter(Key, ui::MemoEnter::NewLine);
}

// --- buttons -------------------------------------------------------------------

void TF_DetailGrid5::B_NovoClick()
{
    // The order matters: Grava posts what the fields hold, so the focused control has to write its
    // text first. An error in either call ends the method before a new record is started.
    ExecutaOnExit();
    Grava();
    try {
        Novo();
    } catch (...) {
        // Saved, but no new record: the window closes as after "Grava", so
        // that typing meant for a new record cannot change the saved one.
        close();
        // Thrown on so that the guarded click still receives the reason why the insert failed.
        throw;
    }
    // A new record starts like a fresh showing of the window. The sender is B_Novo here and the
    // form itself in showEvent, so a handler can tell the two apart.
    if (OnShow)
        OnShow(B_Novo);
}

void TF_DetailGrid5::B_GravaClick()
{
    // An error here or in Grava skips the close, and the window stays open with the record.
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

// --- record operations ---------------------------------------------------------

void TF_DetailGrid5::readPermissions()
{
    const Permissoes flags = LePermissoes();
    NO_Insert = flags.NO_Insert;
    NO_Update = flags.NO_Update;
    NO_Delete = flags.NO_Delete;
}

void TF_DetailGrid5::dropUnsaved()
{
    // A row whose save the database refused is still in the query's cache
    // after the editor went back to it: it goes too, or the next save would
    // write it (or fail on it) after all.
    if (MainTable->isEditing() || MainTable->updatesPending())
        Cancela();
}

void TF_DetailGrid5::NovoRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    readPermissions();
    // An earlier opening of this same form may have left it read-only. The states and OnShow must
    // be back before the window shows.
    restoreSavedObjects();
    Novo();
    ui::showModal(*this);
    dropUnsaved();
}

void TF_DetailGrid5::AlteraRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    readPermissions();
    // Entry 0 holds the handler that an earlier read-only opening took away. The list itself is
    // not emptied, so a further read-only opening still finds the oldest states.
    if (!OnShow && !SavedObjects.empty())
        OnShow = SavedObjects.front().OnShow;
    // This only requests the switch; FormActivate carries it out once the window shows and then
    // clears the flag.
    SaveObjectsNow = NO_Update;
    // The query enters edit state even when the window will be read-only; dropUnsaved cancels that
    // edit after the window closes.
    Altera();
    ui::showModal(*this);
    dropUnsaved();
}

void TF_DetailGrid5::ConsultaRegistro(db::Query& MTable)
{
    MainTable = &MTable;
    QObject* const controls[] = {B_Grava, B_Novo, Grava1, Novo1};
    struct Remembered {
        QObject* control;
        bool enabled;
    };
    std::vector<Remembered> states;
    // Taken before the window shows, so the insert lock, which is set on showing and released on
    // hiding, falls wholly between this and the giving back.
    for (QObject* control : controls)
        states.push_back({control, control->property("enabled").toBool()});
    // A destructor does the work so that the states return also when showModal or dropUnsaved
    // throws. It holds a reference to the list, which therefore has to be declared before it.
    struct GiveBack {
        const std::vector<Remembered>& states;
        bool& viewing;
        ~GiveBack()
        {
            viewing = false;
            for (const Remembered& s : states)
                s.control->setProperty("enabled", s.enabled);
        }
    } giveBack{states, viewing_};
    for (QObject* control : controls)
        control->setProperty("enabled", false);
    // FormClose reads this flag and lets the window close without a question.
    viewing_ = true;
    ui::showModal(*this);
    dropUnsaved();
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& MTable, bool Pergunta, int Retorno)
{
    // Without the question the caller's value decides: 6 deletes, while 7 or 0 returns before the
    // query is touched.
    int answer = Retorno;
    if (Pergunta)
        answer = ui::messageBox(siLang_F_DetailGrid5->string(QStringLiteral("IDS_0")), ui::MessageKind::Confirmation,
                                ui::Buttons::YesNo);
    if (answer != ui::mrYes)
        return;
    MainTable = &MTable;
    // OnCommit runs inside the transaction, so an error it throws undoes the delete too. Cancela
    // then drops the cached delete, so that no later save writes it.
    inTransaction(
        *MainTable,
        [this] {
            MainTable->deleteRecord();
            MainTable->applyUpdates();
            if (OnCommit)
                OnCommit(true);
        },
        [this] { Cancela(); });
}

void TF_DetailGrid5::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->edit();
}

void TF_DetailGrid5::Grava()
{
    inTransaction(
        *MainTable,
        [this] {
            // A record no longer in edit state needs no post, but rows waiting in the cache are
            // applied all the same.
            if (MainTable->isEditing())
                MainTable->post();
            MainTable->applyUpdates();
            if (OnCommit)
                OnCommit(false);
        },
        [this] { Altera(); });
}

void TF_DetailGrid5::Cancela()
{
    // First the edit of the current row ends, then the cache is emptied of rows posted earlier.
    MainTable->cancel();
    MainTable->cancelUpdates();
}

namespace {

// ExecutaOnExit's work. Saving stops on a text the field refuses; leaving
// reports it and goes on to the question, whose "No" drops it.
void finishEdit(QWidget& form, RefusedText refused)
{
    // A focus in another window is no edit of this form and is left alone.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() != &form)
        focused = nullptr;
    // Declared first, so it runs last: the exit handler is back before the focus is.
    struct Refocus {
        // The exit work may delete the control; the pointer then reads null and no focus is given
        // back.
        QPointer<QWidget> control;
        ~Refocus()
        {
            QWidget* widget = control.data();
            if (widget && widget->isEnabled() && widget->isVisible() && widget->focusPolicy() != Qt::NoFocus)
                widget->setFocus();
        }
    } refocus{focused};
    // With the control's own handler detached, clearing the focus does not run it. The call at the
    // end is then its single run.
    const ui::DetachedExitHandler detached(focused);
    if (focused && refused == RefusedText::IsReported) {
        focused->clearFocus();  // the control writes its text into its field
    } else if (focused) {
        // A text the field refuses stops the save here, told once, with the
        // focus given back: posting would only refuse it again.
        std::exception_ptr error;
        {
            const ui::ExceptionCapture capture;
            focused->clearFocus();
            error = capture.first();
        }
        // Thrown only after the capture has ended, so that the error reaches the caller. The exit
        // handler below is skipped, since the field never took the value.
        if (error)
            std::rethrow_exception(error);
    }
    if (detached.handler())
        detached.handler()(focused);
}

} // namespace

void TF_DetailGrid5::ExecutaOnExit()
{
    finishEdit(*this, RefusedText::StopsHere);
}

void TF_DetailGrid5::CliqueTitulo(ui::GridColumn* Column)
{
    // The column must be a child of its grid, and the grid bound to a data source, since the query
    // is reached through both.
    auto* grid = qobject_cast<ui::Grid*>(Column->parent());
    // The empty direction leaves ORDER BY "FIELD" bare, which Oracle sorts ascending.
    clauses::orderQueryByField(*grid->dataSource()->dataSet(), Column->fieldName(), {},
                               clauses::WhereMarkerRule::WhenNoOrderingMarker);
}

} // namespace framework
