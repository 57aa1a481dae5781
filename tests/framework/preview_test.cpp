// The preview window as a user drives it: paging with the box, the buttons
// and the keys, zooming, printing, saving as PDF, closing and opening again.
#include "listingfixture.h"

#include "framework/preview.h"

#include "platform/report/dialogs.h"
#include "platform/report/reportviewer.h"
#include "platform/report/units.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/numedit.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace framework_test {
namespace {

namespace report = platform::report;

// A listing that counts how often it was generated.
class CountingListing : public TF_Listagem5 {
public:
    int runs = 0;
    void QuickRepBeforePrint() override
    {
        // Counted before the inherited work, so a run that fails in there is counted too.
        ++runs;
        TF_Listagem5::QuickRepBeforePrint();
    }
};

class Preview : public ListingFixture {
protected:
    Preview()
    {
        fill(150);  // three pages
        column("CODIGO", "Código", 80);
        column("NOME", "Nome", 200);
        // The columns are defined before the data is opened. The report itself is built later, in
        // each test, so that a test can still add a column first.
        open();
        // A null image keeps the stored logo out of these tests.
        listing.setLogoSource([] { return QImage(); });
    }

    // Shows the window as Execute does, without waiting for it to close.
    void show(TF_Preview& preview)
    {
        preview.Show(listing.QuickRep);
        QApplication::setActiveWindow(&preview);
        // ASSERT in a helper leaves only the helper, so the test goes on after a failure here. The
        // wait is needed because the focus checks mean nothing until the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    }

    // Types a page number into the page box and presses Enter.
    static void goTo(TF_Preview& preview, const QString& page)
    {
        preview.NumEdit1->setFocus();
        // Without the selection the digits would join the number already in the box: typing 3 over
        // page 1 could give 13 or 31.
        preview.NumEdit1->selectAll();
        QTest::keyClicks(preview.NumEdit1, page);
        QTest::keyClick(preview.NumEdit1, Qt::Key_Return);
    }

    // Shared by all previews of a test, so runs adds up over several openings.
    CountingListing listing;
};

TEST_F(Preview, OpensOnTheFirstPageWithThePageBoxFocusedAndItsControlsInPlace)
{
    listing.CriaRelatorio(PlainGrid{grid});
    TF_Preview preview;
    show(preview);

    EXPECT_TRUE(preview.Executed);
    // One opening gives exactly one run, although showing the window also moves the focus into the
    // page box.
    EXPECT_EQ(listing.runs, 1);
    EXPECT_EQ(preview.ppViewer1->currentPage(), 1);
    EXPECT_EQ(preview.NumEdit1->value(), 1);
    // No total appears yet. It is expected only in the paging test, which reads "Página 2 de 3"
    // after the last page has been visited.
    EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página 1"));
    EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Visualização"));
    EXPECT_EQ(preview.AdrockComboBox1->currentIndex(), 0);
    EXPECT_EQ(preview.ppViewer1->zoomMode(), report::ZoomMode::PageWidth);

    // The buttons are looked up by object name, so renaming one breaks its row. An ampersand marks
    // the access key, and the four paging buttons carry a hint but no caption.
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {"B_Sair", "&Sair", "Fechar a janela"},
        {"B_Imprime", "&Imprime", "Imprimir o relatório"},
        {"SpeedButton3", "", "Primeira página"},
        {"SpeedButton4", "", "Página anterior"},
        {"SpeedButton5", "", "Próxima página"},
        {"SpeedButton6", "", "Última página"},
    };
    for (const auto& b : buttons) {
        auto* button = preview.findChild<platform::ui::SpeedButton*>(QLatin1String(b.name));
        // Stops the test before a missing button is dereferenced; the streamed name tells which
        // one it was.
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
    }
    EXPECT_EQ(preview.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("Paginação"));
    EXPECT_EQ(preview.findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->title(), QStringLiteral("Zoom"));
    EXPECT_EQ(preview.NumEdit1->toolTip(), QStringLiteral("Ir para a página ..."));
    EXPECT_EQ(preview.NumEdit1->decimals(), 0);
    EXPECT_TRUE(preview.NumEdit1->font().bold());
    EXPECT_TRUE(preview.L_Status->font().bold());
    // The order matters as well as the texts, since other tests choose a zoom by its index: 0 is
    // the page width and 8 is 150%.
    QStringList zooms;
    for (int i = 0; i < preview.AdrockComboBox1->count(); ++i)
        zooms << preview.AdrockComboBox1->itemText(i);
    EXPECT_EQ(zooms, (QStringList{"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%",
                                  "100%", "150%"}));

    // Each action becomes its text, a blank and its shortcut, and a separator becomes "-", so one
    // comparison covers order, captions and keys.
    QStringList menu;
    for (QAction* action : preview.PopupMenu1->actions())
        menu << (action->isSeparator() ? QStringLiteral("-") : action->text() + QLatin1Char(' ') + action->shortcut().toString());
    EXPECT_EQ(menu, (QStringList{"Imprime Ctrl+P", "Salvar em PDF Ctrl+S", "-", "Ir para página ... Ctrl+G", "Zoom Ctrl+Z",
                                 "-", "Sair Esc"}));

    // Leaving the page box and coming back does not generate again.
    preview.AdrockComboBox1->setFocus();
    preview.NumEdit1->setFocus();
    EXPECT_EQ(listing.runs, 1);
}

TEST_F(Preview, EnterGoesToThePageTypedAndTheBoxFollowsTheButtons)
{
    listing.CriaRelatorio(PlainGrid{grid});
    TF_Preview preview;
    show(preview);
    // Each step starts on the page where the one before ended. The first five give 3, 2, 1, 2, 3.
    // The next button then stays on 3, a typed 99 is held to the last page and a typed 0 to the
    // first.
    const struct {
        std::function<void()> act;
        int page;
    } steps[] = {
        {[&] { goTo(preview, QStringLiteral("3")); }, 3},
        {[&] { QTest::mouseClick(preview.SpeedButton4, Qt::LeftButton); }, 2},
        {[&] { QTest::mouseClick(preview.SpeedButton3, Qt::LeftButton); }, 1},
        {[&] { QTest::mouseClick(preview.SpeedButton5, Qt::LeftButton); }, 2},
        {[&] { QTest::mouseClick(preview.SpeedButton6, Qt::LeftButton); }, 3},
        {[&] { QTest::mouseClick(preview.SpeedButton5, Qt::LeftButton); }, 3},
        {[&] { goTo(preview, QStringLiteral("99")); }, 3},
        {[&] { goTo(preview, QStringLiteral("0")); }, 1},
        {[&] { goTo(preview, QStringLiteral("2")); }, 2},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        s.act();
        EXPECT_EQ(preview.ppViewer1->currentPage(), s.page);
        // The box must show the page reached and not the number typed: after 99 it reads 3.
        EXPECT_EQ(preview.NumEdit1->value(), s.page);
    }
    EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página 2 de 3"));
}

TEST_F(Preview, PageBoxKeysScrollWithinAPageAndTurnAtItsEnds)
{
    listing.CriaRelatorio(PlainGrid{grid});
    TF_Preview preview;
    show(preview);
    preview.AdrockComboBox1->setCurrentIndex(8);  // 150 %: the page is taller and wider than the window
    // The zoom change has to leave the focus in the page box, which receives all the keys below.
    ASSERT_EQ(QApplication::focusWidget(), preview.NumEdit1);
    QScrollBar* vertical = preview.ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = preview.ppViewer1->horizontalScrollBar();
    // The table needs this room. With a shorter range the first PageDown would stop at the bottom
    // instead of at 10 steps, and the PageUp from the bottom would not land 10 steps above it.
    ASSERT_GT(vertical->maximum(), 10 * vertical->singleStep());
    ASSERT_GT(horizontal->maximum(), 0);
    const int step = vertical->singleStep();

    // The rows form one walk, each starting where the last one stopped: PageDown to 10 steps, Down
    // to 11, Up back to 10. Inserting or moving a row changes the expectations after it. Ctrl+End
    // opens the last page at its top, unlike End, which goes to the bottom of the current page.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
        int top;  // the vertical bar's value; -1 for its bottom
        int left;
    } keys[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 1, 10 * step, 0},
        {Qt::Key_Down, Qt::NoModifier, 1, 11 * step, 0},
        {Qt::Key_Up, Qt::NoModifier, 1, 10 * step, 0},
        {Qt::Key_Right, Qt::NoModifier, 1, 10 * step, step},
        {Qt::Key_Left, Qt::NoModifier, 1, 10 * step, 0},
        {Qt::Key_End, Qt::NoModifier, 1, -1, 0},
        {Qt::Key_PageDown, Qt::NoModifier, 2, 0, 0},   // at the bottom: the next page, at its top
        {Qt::Key_PageUp, Qt::NoModifier, 1, -1, 0},    // at the top: the previous page, at its bottom
        {Qt::Key_PageUp, Qt::NoModifier, 1, vertical->maximum() - 10 * step, 0},
        {Qt::Key_Home, Qt::NoModifier, 1, 0, 0},
        {Qt::Key_PageUp, Qt::NoModifier, 1, 0, 0},     // the first page's top: nowhere to go
        {Qt::Key_End, Qt::ControlModifier, 3, 0, 0},
        {Qt::Key_Home, Qt::ControlModifier, 1, 0, 0},
    };
    int n = 0;
    for (const auto& k : keys) {
        SCOPED_TRACE(n++);
        QTest::keyClick(preview.NumEdit1, k.key, k.modifiers);
        EXPECT_EQ(preview.ppViewer1->currentPage(), k.page);
        EXPECT_EQ(preview.NumEdit1->value(), k.page);
        // A negative top is replaced by the bar's maximum at the moment of the check, after the
        // key may have turned the page.
        EXPECT_EQ(vertical->value(), k.top < 0 ? vertical->maximum() : k.top);
        EXPECT_EQ(horizontal->value(), k.left);
    }
}

TEST_F(Preview, ZoomChoicesChangeTheScaleAndGiveThePageBoxTheFocus)
{
    listing.CriaRelatorio(PlainGrid{grid});
    TF_Preview preview;
    show(preview);
    // Read after the window is shown, when the layout has given the viewport its size.
    const QSize view = preview.ppViewer1->viewport()->size();
    const double space = 2 * report::ReportViewer::kPageSpace;
    const double actual = report::kDesignDpi / report::kMmPerInch;
    // Pixels per millimetre for an A4 page 210 mm wide, after taking off the space on both sides.
    // A viewport with 630 pixels left over would give 3.
    const double byWidth = (view.width() - space) / 210.0;
    // In the order of the zoom box, so expected[i] belongs to entry i. The whole page takes the
    // smaller of the two fits so that neither side is cut. Entries 2 and 7 share one scale, normal
    // size being 100%.
    const double expected[] = {byWidth,
                               std::min(byWidth, (view.height() - space) / 297.0),
                               actual,
                               actual * 0.10,
                               actual * 0.25,
                               actual * 0.50,
                               actual * 0.75,
                               actual,
                               actual * 1.50};
    // Entry 0 is already selected on opening, and a combo box reports no change when its current
    // index is set again. Starting at 3 and ending at 0 makes every step a real change.
    for (int i : {3, 8, 1, 2, 4, 5, 6, 7, 0}) {
        SCOPED_TRACE(preview.AdrockComboBox1->itemText(i).toStdString());
        // The focus is moved away first; otherwise the check below would pass even if the choice
        // did not hand it back.
        preview.AdrockComboBox1->setFocus();
        preview.AdrockComboBox1->setCurrentIndex(i);
        EXPECT_NEAR(preview.ppViewer1->pixelsPerMm(), expected[i], 1e-6);
        EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
    }
}

TEST_F(Preview, CtrlPPrintsThroughThePrintDialogAndAFailingPrinterIsNamed)
{
    listing.CriaRelatorio(PlainGrid{grid});
    TF_Preview preview;
    show(preview);
    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    // The hook holds target and confirm by reference, so changing them between key presses changes
    // what the next dialog answers.
    QString target = printed;
    bool confirm = true;
    // Stands in for the print dialog: it sends the output to a PDF file, where the pages can be
    // counted, and its return value says whether the user accepted.
    report::ScopedPrintDialogHook dialog([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return confirm;
    });
    QStringList messages;
    platform::ui::ScopedMessageBoxHook boxes([&](platform::ui::MessageKind, const QString& text, platform::ui::ButtonSet) {
        messages << text;
        return static_cast<int>(platform::ui::mrOk);
    });

    // The hook names the file even when it refuses, so a missing file shows that nothing was
    // printed after the cancel.
    confirm = false;
    QTest::keyClick(preview.NumEdit1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(printed)) << "the dialog was cancelled";

    confirm = true;
    QTest::keyClick(preview.NumEdit1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(pdfInfo(printed).pages, 3);
    EXPECT_TRUE(messages.isEmpty());

    // The folders in this path are not created, so the printer cannot open its file.
    target = dir.filePath(QStringLiteral("sem/pasta/impresso.pdf"));
    QTest::mouseClick(preview.B_Imprime, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(target))) << messages[0].toStdString();
    // A failed print leaves the window open, so the user can try another printer.
    EXPECT_TRUE(preview.isVisible());
}

TEST_F(Preview, SavesAsPdfWhereTheUserSaysAndNamesAPathThatCannotBeWritten)
{
    listing.CriaRelatorio(PlainGrid{grid});
    TF_Preview preview;
    show(preview);
    // Given without an extension on purpose: the file is expected under the same name with .pdf
    // added.
    QString answer = dir.filePath(QStringLiteral("salvo"));
    QString suggested;
    // Records the name the window offers and returns the user's answer; an empty answer means the
    // dialog was given up.
    report::ScopedSaveFileHook dialog([&](const QString& offered) {
        suggested = offered;
        return answer;
    });
    QStringList messages;
    platform::ui::ScopedMessageBoxHook boxes([&](platform::ui::MessageKind, const QString& text, platform::ui::ButtonSet) {
        messages << text;
        return static_cast<int>(platform::ui::mrOk);
    });

    QTest::keyClick(preview.NumEdit1, Qt::Key_S, Qt::ControlModifier);
    const QString saved = answer + QStringLiteral(".pdf");
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("Visualização.pdf"))) << suggested.toStdString();
    EXPECT_EQ(pdfInfo(saved).pages, 3);
    // A row from the middle of the 150 shows that the saved pages carry their own data and not
    // copies of the first.
    EXPECT_TRUE(pdfText(saved, 2).contains(QStringLiteral("NOME60")));
    EXPECT_TRUE(preview.L_Status->text().contains(QDir::toNativeSeparators(saved)));

    answer.clear();  // the user gave up
    QTest::mouseClick(preview.B_SalvaPDF, Qt::LeftButton);
    // Covers both the successful save and the one given up: neither opens a message box.
    EXPECT_TRUE(messages.isEmpty());

    answer = dir.filePath(QStringLiteral("sem/pasta/salvo.pdf"));
    QTest::mouseClick(preview.B_SalvaPDF, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(answer))) << messages[0].toStdString();
}

TEST_F(Preview, ShortcutsMoveTheFocusAndEscCloses)
{
    listing.CriaRelatorio(PlainGrid{grid});
    TF_Preview preview;
    show(preview);
    // Attached before the first key, so it would also catch a close that came too early.
    QSignalSpy closed(&preview, &TF_Preview::closed);
    QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), preview.AdrockComboBox1);
    // Sent to the zoom box, which has the focus now, so the shortcut is shown to work away from
    // the page box too.
    QTest::keyClick(preview.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), preview.NumEdit1);
    QTest::keyClick(preview.NumEdit1, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(Preview, EveryOpeningGeneratesTheReportAgainAndExecuteWaitsForTheClose)
{
    listing.CriaRelatorio(PlainGrid{grid});
    {
        TF_Preview first;
        show(first);
        first.close();
    }
    // The count is kept in the listing and not in the window, so it outlives the preview destroyed
    // above.
    EXPECT_EQ(listing.runs, 1);
    {
        TF_Preview second;
        show(second);
        EXPECT_TRUE(second.Executed);
        second.close();
    }
    EXPECT_EQ(listing.runs, 2);

    TF_Preview modal;
    bool pagedWhileOpen = false;
    // Execute does not return until the window closes, so the keys are queued first and run from
    // its event loop.
    QTimer::singleShot(0, &modal, [&] {
        if (QTest::qWaitForWindowActive(&modal)) {
            QTest::keyClick(modal.NumEdit1, Qt::Key_End, Qt::ControlModifier);
            pagedWhileOpen = modal.ppViewer1->currentPage() == 3;
        }
        // Outside the condition on purpose: if the window never became active, Escape is still
        // sent so that Execute can return, and the false flag reports the failure.
        QTest::keyClick(modal.NumEdit1, Qt::Key_Escape);
    });
    modal.Execute(listing.QuickRep);
    EXPECT_TRUE(pagedWhileOpen);
    EXPECT_FALSE(modal.isVisible());
    EXPECT_EQ(listing.runs, 3);
}

TEST_F(Preview, AReportThatCannotRunShowsItsMessageOnce)
{
    // Added before the report is built, so the listing includes a column that it cannot print; the
    // message is expected to quote its name.
    column("PRECO", "Preço", 80);
    listing.CriaRelatorio(PlainGrid{grid});
    QStringList messages;
    platform::ui::ScopedMessageBoxHook boxes([&](platform::ui::MessageKind kind, const QString& text, platform::ui::ButtonSet) {
        EXPECT_EQ(kind, platform::ui::MessageKind::Error);
        messages << text;
        return static_cast<int>(platform::ui::mrOk);
    });
    TF_Preview preview;
    show(preview);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"PRECO\""))) << messages[0].toStdString();
    // Executed is set even though the run failed. Coming back to the page box and asking for the
    // last page then bring no second message.
    EXPECT_TRUE(preview.Executed);
    // Page 0 stands for no page at all, as nothing was generated.
    EXPECT_EQ(preview.ppViewer1->currentPage(), 0);

    preview.AdrockComboBox1->setFocus();
    preview.NumEdit1->setFocus();
    QTest::mouseClick(preview.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 1);
}

} // namespace
} // namespace framework_test
