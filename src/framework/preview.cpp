/*
 * Shows a report in a window with paging, zoom, printing and saving as PDF. Show() hands the
 * report to the viewer and opens the window; FormShow() clears Executed and focuses the page box,
 * and that focus makes NumEdit1Enter() generate the report. An event filter on the page box turns
 * its keys into scrolling and paging, so the code keeps sending the focus back there. The viewer
 * reports page and status changes by signal, and the box and the status label follow. The window
 * does not own the report, which must stay alive while it is attached.
 */
#include "framework/preview.h"

#include "framework/styleicons.h"

#include "platform/report/dialogs.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/report/reportviewer.h"
#include "platform/ui/guard.h"
#include "platform/ui/numedit.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>


namespace report = platform::report;
namespace ui = platform::ui;

namespace {

// The zoom list, in its order: two fitted scales, then percentages.
struct ZoomChoice {
    // UTF-8, because the captions carry accents; buildToolBar() decodes it with fromUtf8().
    const char* text;
    report::ZoomMode mode;
    // Read only when the mode is Percentage; the fitted rows carry 0.
    int percent;
};
// The row number is also the index in AdrockComboBox1: buildToolBar() adds the captions in this
// order and AdrockComboBox1Change() looks the choice up by index. Row 0 must stay the page width,
// since FormShow() selects it without telling the viewer.
constexpr ZoomChoice kZoomChoices[] = {
    {"Largura da Página", report::ZoomMode::PageWidth, 0},
    {"Página Inteira", report::ZoomMode::WholePage, 0},
    {"Tamanho Normal", report::ZoomMode::Percentage, 100},
    {"10%", report::ZoomMode::Percentage, 10},
    {"25%", report::ZoomMode::Percentage, 25},
    {"50%", report::ZoomMode::Percentage, 50},
    {"75%", report::ZoomMode::Percentage, 75},
    {"100%", report::ZoomMode::Percentage, 100},
    {"150%", report::ZoomMode::Percentage, 150},
};

// Steps of the scroll bars that Page Up and Page Down move within a page.
constexpr int kPageKeySteps = 10;

// The caption is left empty and the style is icon only, so the hint has to tell the user what the
// button does. The parent passed in must already exist.
ui::SpeedButton* pageButton(const QString& name, const QString& hint, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* button = new ui::SpeedButton(name, QString(), hint, parent);
    button->setIcon(framework::styleIcon(icon, parent));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(25, 25);
    return button;
}

} // namespace

// Members are initialised in the order the header declares them, whatever the order written here.
// ToolBar1 must therefore be declared before its buttons, and GroupBox1 and GroupBox2 before the
// widgets inside them, or a child would receive an uninitialised parent pointer. ToolButton1
// starts null because the separator is made later by buildToolBar().
TF_Preview::TF_Preview(QWidget* owner)
    : Form(owner)
    , ToolBar1(new ui::ToolBar(QStringLiteral("ToolBar1"), this, 60, 45))
    , B_Sair(new ui::SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"), ToolBar1))
    , B_Imprime(new ui::SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"), ToolBar1))
    , B_SalvaPDF(new ui::SpeedButton(QStringLiteral("B_SalvaPDF"), QStringLiteral("&PDF"),
                                     QStringLiteral("Salvar o relatório em PDF"), ToolBar1))
    , ToolButton1(nullptr)
    , GroupBox1(new QGroupBox(QStringLiteral("Paginação"), ToolBar1))
    , SpeedButton3(pageButton(QStringLiteral("SpeedButton3"), QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward, GroupBox1))
    , SpeedButton4(pageButton(QStringLiteral("SpeedButton4"), QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward, GroupBox1))
    , NumEdit1(new ui::TNumEdit(QStringLiteral("NumEdit1"), GroupBox1))
    , SpeedButton5(pageButton(QStringLiteral("SpeedButton5"), QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward, GroupBox1))
    , SpeedButton6(pageButton(QStringLiteral("SpeedButton6"), QStringLiteral("Última página"), QStyle::SP_MediaSkipForward, GroupBox1))
    , GroupBox2(new QGroupBox(QStringLiteral("Zoom"), ToolBar1))
    , AdrockComboBox1(new QComboBox(GroupBox2))
    , ppViewer1(new report::ReportViewer(QStringLiteral("ppViewer1"), this))
    , L_Status(new QLabel(this))
    , PopupMenu1(new ui::PopupMenu(QStringLiteral("PopupMenu1"), this))
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    // Closing only hides the window, so the object can be shown again and its owner decides when
    // it is deleted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(979, 692);
    setCentered(true);

    buildToolBar();
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    L_Status->setContentsMargins(4, 2, 4, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    // The stretch of 1 gives all spare height to the viewer; the toolbar and the status line keep
    // their own.
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);

    buildMenu();

    // The connections come after buildToolBar() on purpose. Adding the first item to an empty
    // combo box makes it current and emits currentIndexChanged, which would otherwise run
    // AdrockComboBox1Change() during construction.
    ui::connectGuarded(B_Sair, &QAbstractButton::clicked, this, &TF_Preview::B_SairClick);
    ui::connectGuarded(B_Imprime, &QAbstractButton::clicked, this, &TF_Preview::B_ImprimeClick);
    ui::connectGuarded(B_SalvaPDF, &QAbstractButton::clicked, this, &TF_Preview::B_SalvaPDFClick);
    // The paging buttons drive the viewer directly. The page box is not touched here; it catches
    // up through pageChanged.
    ui::connectGuarded(SpeedButton3, &QAbstractButton::clicked, ppViewer1, &report::ReportViewer::firstPage);
    ui::connectGuarded(SpeedButton4, &QAbstractButton::clicked, ppViewer1, &report::ReportViewer::priorPage);
    ui::connectGuarded(SpeedButton5, &QAbstractButton::clicked, ppViewer1, &report::ReportViewer::nextPage);
    ui::connectGuarded(SpeedButton6, &QAbstractButton::clicked, ppViewer1, &report::ReportViewer::lastPage);
    ui::connectGuarded(AdrockComboBox1, &QComboBox::currentIndexChanged, this, &TF_Preview::AdrockComboBox1Change);
    ui::connectGuarded(ppViewer1, &report::ReportViewer::pageChanged, this, &TF_Preview::ppViewer1PageChange);
    ui::connectGuarded(ppViewer1, &report::ReportViewer::statusChanged, this, &TF_Preview::ppViewer1StatusChange);
    NumEdit1->setOnExit([this](QObject*) { NumEdit1Exit(); });
    NumEdit1->installEventFilter(this);
}

// The body runs before the base class deletes the child widgets, so ppViewer1 is still valid at
// this point.
TF_Preview::~TF_Preview()
{
    // The viewer must not paint a report that may be gone.
    ppViewer1->setReport(nullptr);
}

// Fills the toolbar from left to right in the order of the calls: buttons, separator, paging
// group, zoom group. It sets starting values without side effects, because no signal or exit
// handler is connected yet.
void TF_Preview::buildToolBar()
{
    ToolBar1->setFixedHeight(55);
    ToolBar1->addButton(B_Sair);
    ToolBar1->addButton(B_Imprime);
    ToolBar1->addButton(B_SalvaPDF);
    ToolButton1 = ToolBar1->addSeparator(QStringLiteral("ToolButton1"), 8);

    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    NumEdit1->setFont(bold);
    NumEdit1->setFixedWidth(60);
    NumEdit1->setValue(1);
    auto* paging = new QHBoxLayout(GroupBox1);
    paging->setContentsMargins(4, 0, 4, 2);
    paging->setSpacing(2);
    // The casts give the list a single element type, which the loop needs to deduce it; the order
    // is the order on screen.
    for (QWidget* widget : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                            static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                            static_cast<QWidget*>(SpeedButton6)})
        paging->addWidget(widget);
    ToolBar1->addWidget(GroupBox1);

    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->setEditable(false);
    for (const ZoomChoice& choice : kZoomChoices)
        AdrockComboBox1->addItem(QString::fromUtf8(choice.text));
    auto* zoom = new QHBoxLayout(GroupBox2);
    zoom->setContentsMargins(4, 0, 4, 2);
    zoom->addWidget(AdrockComboBox1);
    ToolBar1->addWidget(GroupBox2);
}

// Items that mirror a toolbar button are given that button. The page and zoom items have none, so
// their triggered signals are connected here to handlers that only move the focus.
void TF_Preview::buildMenu()
{
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), B_Imprime);
    SalvaPDF1 = PopupMenu1->addItem(QStringLiteral("SalvaPDF1"), QStringLiteral("Salvar em PDF"),
                                    QKeySequence(Qt::CTRL | Qt::Key_S), B_SalvaPDF);
    N1 = PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    IrParaPagina1 = PopupMenu1->addItem(QStringLiteral("IrParaPagina1"), QStringLiteral("Ir para página ..."),
                                        QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = PopupMenu1->addItem(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    N2 = PopupMenu1->addSeparatorItem(QStringLiteral("N2"));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), B_Sair);
    ui::connectGuarded(IrParaPagina1, &QAction::triggered, this, &TF_Preview::IrParaPagina1Click);
    ui::connectGuarded(Zoom1, &QAction::triggered, this, &TF_Preview::Zoom1Click);
    setPopupMenu(PopupMenu1);
}

void TF_Preview::Show(report::Report& report)
{
    // The report must be attached before the window is shown, because showing it leads to the
    // focus that generates the report.
    ppViewer1->setReport(&report);
    showMaximized();
    activateWindow();
}

// Waits in a local event loop that the closed() signal ends. The connection disappears with the
// loop when the method returns, so repeated calls do not pile up.
void TF_Preview::Execute(report::Report& report)
{
    QEventLoop loop;
    connect(this, &TF_Preview::closed, &loop, &QEventLoop::quit);
    // Qt applies a change of modality only when a window is shown, so this has to precede Show().
    setWindowModality(Qt::ApplicationModal);
    Show(report);
    // If the window was closed while it was still opening, closed() has already been emitted and
    // quit() had no loop to end. Entering the loop then would wait forever.
    if (isVisible())
        loop.exec();
}

void TF_Preview::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    ui::guarded([this] { FormShow(); });
}

// Every route out of the window that goes through close() ends here, and the signal releases a
// waiting Execute().
void TF_Preview::closeEvent(QCloseEvent* event)
{
    Form::closeEvent(event);
    emit closed();
}

void TF_Preview::FormShow()
{
    // Cleared before the focus is set below, since that focus is what makes NumEdit1Enter()
    // generate the report for this showing.
    Executed = false;
    {
        // The viewer starts at page width already.
        const QSignalBlocker quiet(AdrockComboBox1);
        AdrockComboBox1->setCurrentIndex(0);
    }
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Runs on each focus of the page box, also when a zoom choice or the menu sends the focus back;
// the flag lets only the first one of a showing through.
void TF_Preview::NumEdit1Enter()
{
    if (Executed)
        return;
    // Set first: a report that fails must not run again each time the
    // page box gets the focus back from the error message.
    Executed = true;
    ppViewer1->generate();
}

// Runs when the box loses the focus and also on Enter, where the focus stays. If 99 is typed and
// the viewer ends up on page 12, the box is set back to 12. While there is no current page the
// typed value is left alone.
void TF_Preview::NumEdit1Exit()
{
    ppViewer1->gotoPage(static_cast<int>(NumEdit1->value()));
    // The box shows where the viewer went, also when the page asked for
    // does not exist.
    if (ppViewer1->currentPage() > 0)
        NumEdit1->setValue(ppViewer1->currentPage());
}

// Navigation keys act on the viewer and not on the text, so Left, Right, Home and End do not move
// the caret. Digits and other keys return false and reach the edit as usual.
bool TF_Preview::NumEdit1KeyDown(const QKeyEvent& key)
{
    const bool control = key.modifiers() & Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        return true;
    case Qt::Key_PageUp:
        // Page Up scrolls within the page first. At the top of page 3 it goes to the bottom of
        // page 2, so reading backwards continues without a gap; at the top of page 1 nothing
        // happens.
        if (!ppViewer1->atTop()) {
            ppViewer1->scrollVertically(-kPageKeySteps);
        } else if (ppViewer1->currentPage() > 1) {
            ppViewer1->priorPage();
            ppViewer1->scrollToBottom();
        }
        return true;
    case Qt::Key_PageDown:
        if (!ppViewer1->atBottom()) {
            ppViewer1->scrollVertically(kPageKeySteps);
        } else {
            // The page is compared because nextPage() may have nowhere to go. On the last page the
            // view then stays at the bottom and does not jump to its top.
            const int before = ppViewer1->currentPage();
            ppViewer1->nextPage();
            if (ppViewer1->currentPage() != before)
                ppViewer1->scrollToTop();
        }
        return true;
    case Qt::Key_Home:
        if (control)
            ppViewer1->firstPage();
        else
            ppViewer1->scrollToTop();
        return true;
    case Qt::Key_End:
        if (control)
            ppViewer1->lastPage();
        else
            ppViewer1->scrollToBottom();
        return true;
    case Qt::Key_Up:
        ppViewer1->scrollVertically(-1);
        return true;
    case Qt::Key_Down:
        ppViewer1->scrollVertically(1);
        return true;
    case Qt::Key_Left:
        ppViewer1->scrollHorizontally(-1);
        return true;
    case Qt::Key_Right:
        ppViewer1->scrollHorizontally(1);
        return true;
    default:
        return false;
    }
}

// Sees the page box's events before the box does. Focus events are passed on after
// NumEdit1Enter(); a key that was handled stops here.
bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NumEdit1) {
        switch (event->type()) {
        case QEvent::FocusIn:
            ui::guarded([this] { NumEdit1Enter(); });
            break;
        case QEvent::KeyPress: {
            // Declared outside the lambda so that the result survives the guarded call.
            bool handled = false;
            ui::guarded([&] { handled = NumEdit1KeyDown(*static_cast<QKeyEvent*>(event)); });
            if (handled)
                return true;
            break;
        }
        case QEvent::ShortcutOverride:
            // Ctrl+Z is the window's zoom key here, not the edit's undo.
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
                // An accepted override would deliver the key to the edit. Ignoring it and hiding
                // it from the edit lets Qt go on to the window's shortcuts, where Zoom1 has
                // Ctrl+Z.
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return Form::eventFilter(watched, event);
}

// Only the displayed number changes. Navigation starts from Enter or from leaving the box, so this
// does not loop back into the viewer.
void TF_Preview::ppViewer1PageChange(int page)
{
    NumEdit1->setValue(page);
}

void TF_Preview::ppViewer1StatusChange(const QString& text)
{
    L_Status->setText(text);
}

void TF_Preview::AdrockComboBox1Change()
{
    const int index = AdrockComboBox1->currentIndex();
    // The index is -1 when nothing is selected; the bounds check keeps that out of the table.
    if (index >= 0 && index < static_cast<int>(std::size(kZoomChoices))) {
        const ZoomChoice& choice = kZoomChoices[index];
        if (choice.mode == report::ZoomMode::Percentage)
            ppViewer1->setZoomPercentage(choice.percent);
        else
            ppViewer1->setZoomMode(choice.mode);
    }
    // Back to the page box, so that the scrolling keys work again right after a zoom choice.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick()
{
    report::Report* shown = ppViewer1->report();
    if (shown == nullptr)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!report::runPrintDialog(printer, this))
        return;
    report::print(*shown, printer);
}

// Proposes a file named after the report's title in the user's documents folder, or "relatorio"
// when the title is empty. An empty path from the dialog ends the method without writing.
void TF_Preview::B_SalvaPDFClick()
{
    report::Report* shown = ppViewer1->report();
    if (shown == nullptr)
        return;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString suggested = shown->title().isEmpty() ? QStringLiteral("relatorio") : shown->title();
    // Replaces characters that Windows forbids in file names. A title such as "Vendas 01/02"
    // becomes "Vendas 01_02"; left in, the slash would be taken as a folder.
    suggested.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    const QString path = report::askPdfFileName(this, QDir(documents).filePath(suggested + QStringLiteral(".pdf")));
    if (path.isEmpty())
        return;
    report::writePdf(*shown, path);
    // Reached only when writePdf() returned normally, so an exception leaves the former status
    // text in place.
    L_Status->setText(QStringLiteral("Relatório gravado em %1").arg(QDir::toNativeSeparators(path)));
}

void TF_Preview::B_SairClick()
{
    close();
}

// Selecting the old number lets the next digits replace it. The jump itself happens in
// NumEdit1Exit().
void TF_Preview::IrParaPagina1Click()
{
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
    NumEdit1->selectAll();
}

void TF_Preview::Zoom1Click()
{
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}
