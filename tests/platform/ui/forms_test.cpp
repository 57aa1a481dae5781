/*
 * Drives forms, menus, tool bars and buttons with synthetic keys and mouse clicks, then checks
 * focus, visibility and recorded clicks. Small form classes supply the controls and keep the
 * records the tests read: exit clicks, names of clicked buttons, runs of the creation step. The
 * tests that send keys or clicks first create an Application and pass the form to showActive(),
 * since focus and shortcuts depend on an active window. The tests of painting and glyphs work from
 * grabbed images and icon pixels instead, and one of them swaps the application-wide style and
 * must put it back.
 */
#include "platform/ui/application.h"
#include "platform/ui/languagedispatcher.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/singleform5.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"
#include "showwindow.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace platform::ui {
namespace {

// A plain screen with the controls Enter navigation treats differently.
class EntryForm : public TF_Single_Form5 {
public:
    // clientArea() belongs to the base class, which is complete before these members are
    // initialised, so the controls can take it as their parent. That parent deletes them, which is
    // why the class keeps plain pointers and has no destructor.
    EntryForm()
        : edtPrimeiro(new QLineEdit(clientArea()))
        , edtSegundo(new QLineEdit(clientArea()))
        , memObservacao(new QPlainTextEdit(clientArea()))
        , grdItens(new QTableView(clientArea()))
        , model(2, 4)
    {
        auto* layout = new QVBoxLayout(clientArea());
        // The casts give the braced list a single element type; without them the loop would not
        // compile, because the pointers have different classes.
        for (QWidget* w : {static_cast<QWidget*>(edtPrimeiro), static_cast<QWidget*>(edtSegundo),
                           static_cast<QWidget*>(memObservacao), static_cast<QWidget*>(grdItens)})
            layout->addWidget(w);
        // The view does not take ownership of the model. As a member, the model is destroyed
        // before the base class deletes the view, an order that Qt's item views handle.
        grdItens->setModel(&model);
    }

    // Counts the call and then hands over to the base, so a test can tell that closing came
    // through this method and still see the form close.
    void B_SairClick() override
    {
        ++exitClicks;
        TF_Single_Form5::B_SairClick();
    }

    // Members are initialised in the order declared here, and Qt's default tab order follows the
    // creation of the widgets. The Enter test walks the same order: first edit, second edit, memo.
    // Reordering these lines therefore changes more than the look of the class.
    QLineEdit* edtPrimeiro;
    QLineEdit* edtSegundo;
    QPlainTextEdit* memObservacao;
    QTableView* grdItens;
    QStandardItemModel model;
    int exitClicks = 0;
};

class FormsTest : public ::testing::Test {
protected:
    // Runs before each test body with a fresh Application and form. A failed ASSERT here makes
    // googletest skip the body, so no test sends keys to a window that is not up.
    void SetUp() override
    {
        form = app.createForm<EntryForm>();
        ASSERT_TRUE(showActive(form));
    }

    Application app;
    EntryForm* form = nullptr;
};

TEST_F(FormsTest, EnterInAnEditMovesOnWithoutReachingTheEdit)
{
    // Focus is set before the spy and the key, so what follows is caused by the key alone.
    form->edtPrimeiro->setFocus();
    QSignalSpy returnPressed(form->edtPrimeiro, &QLineEdit::returnPressed);
    QTest::keyClick(form->edtPrimeiro, Qt::Key_Return);
    EXPECT_TRUE(form->edtSegundo->hasFocus());
    // QLineEdit emits returnPressed when it handles Enter itself. A count of 0 shows the key was
    // taken before the edit saw it, so a handler on that signal would not run as well.
    EXPECT_EQ(returnPressed.count(), 0);
    // The keypad's Enter is a different key code and carries its own modifier. It has to navigate
    // just like Return, so a check for \"no modifiers at all\" would fail here.
    QTest::keyClick(form->edtSegundo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(form->memObservacao->hasFocus());
}

TEST_F(FormsTest, EnterInAMemoStartsANewLine)
{
    form->memObservacao->setFocus();
    QTest::keyClicks(form->memObservacao, "a");
    QTest::keyClick(form->memObservacao, Qt::Key_Return);
    // The second letter shows where the cursor went: had Enter been swallowed, the text would be
    // \"ab\"; had focus moved on, the \"b\" would be lost to the memo.
    QTest::keyClicks(form->memObservacao, "b");
    EXPECT_TRUE(form->memObservacao->hasFocus());
    EXPECT_EQ(form->memObservacao->toPlainText().toStdString(), "a\nb");
}

TEST_F(FormsTest, EnterInAGridMovesToTheNextColumnAndWrapsOnTheSameRow)
{
    form->grdItens->setColumnHidden(2, true);
    form->grdItens->setFocus();
    const struct {
        int fromColumn;
        int toColumn;
    } cases[] = {{0, 1}, {1, 3}, {3, 0}}; // the hidden column is skipped
    for (const auto& c : cases) {
        // Each case sets its own starting cell, so a failure in one does not shift the next. Row 1
        // is the last of the two rows, so a wrap that also changed the row would be noticed.
        form->grdItens->setCurrentIndex(form->model.index(1, c.fromColumn));
        QTest::keyClick(form->grdItens, Qt::Key_Return);
        EXPECT_EQ(form->grdItens->currentIndex().row(), 1);
        EXPECT_EQ(form->grdItens->currentIndex().column(), c.toColumn) << "from " << c.fromColumn;
        EXPECT_TRUE(form->grdItens->hasFocus());
    }
}

TEST_F(FormsTest, OtherKeysReachTheControl)
{
    form->edtPrimeiro->setFocus();
    QTest::keyClicks(form->edtPrimeiro, "abc");
    // Return with Alt held must not navigate, because menus use that combination as a shortcut of
    // its own. The edit keeps both its focus and its text.
    QTest::keyClick(form->edtPrimeiro, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(form->edtPrimeiro->text().toStdString(), "abc");
    EXPECT_TRUE(form->edtPrimeiro->hasFocus()) << "Alt+Enter is not Enter";
}

TEST_F(FormsTest, EscClosesThroughTheExitButtonsPath)
{
    form->edtSegundo->setFocus();
    QTest::keyClick(form->edtSegundo, Qt::Key_Escape);
    // Exactly one exit click shows that Esc runs B_SairClick() and does not just hide the window,
    // so whatever a form adds to that method also happens on Esc.
    EXPECT_EQ(form->exitClicks, 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(FormsTest, TheMenuItemClicksTheButton)
{
    // Triggering the action directly leaves shortcuts and focus out of the test; what is checked
    // is the link from the menu item to the button's click handler.
    form->Sair1->trigger();
    EXPECT_EQ(form->exitClicks, 1);
    EXPECT_FALSE(form->isVisible());
}

// A tool bar whose buttons record their clicks, a window menu and a menu
// of the grid, as the list and detail screens build them.
class ShortcutForm : public Form {
public:
    ShortcutForm()
        : ToolBar1(new ToolBar(QStringLiteral("ToolBar1"), this))
        , edtNome(new QLineEdit(this))
        , grdItens(new QTableView(this))
        , PopupMenu1(new PopupMenu(QStringLiteral("PopupMenu1"), this))
        , PopupMenu2(new PopupMenu(QStringLiteral("PopupMenu2"), this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(ToolBar1);
        layout->addWidget(edtNome);
        layout->addWidget(grdItens);
        const struct {
            const char* button;
            const char* item;
            QKeySequence shortcut;
        } items[] = {
            {"B_Novo", "Novo1", QKeySequence(Qt::Key_Insert)},
            {"B_Altera", "Altera1", QKeySequence(Qt::ALT | Qt::Key_Return)},
            {"B_Exclui", "Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
            {"B_Filtro", "Filtro1", QKeySequence(Qt::CTRL | Qt::Key_F)},
            {"B_Print", "Imprime1", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {"B_Grava", "Grava1", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"B_Pesquisa", "Pesquisa1", QKeySequence(Qt::Key_F3)},
            {"B_Sair", "Sair1", QKeySequence(Qt::ALT | Qt::Key_F4)},
        };
        // Each row of the table makes a button and the menu item that clicks it. The lambda copies
        // the button pointer, as the loop variable is gone by the time a click arrives.
        for (const auto& i : items) {
            auto* button = new SpeedButton(QString::fromUtf8(i.button), QString::fromUtf8(i.button), QString(), ToolBar1);
            ToolBar1->addButton(button);
            connect(button, &QAbstractButton::clicked, this, [this, button] { clicked << button->objectName(); });
            PopupMenu1->addItem(QString::fromUtf8(i.item), QString::fromUtf8(i.item), i.shortcut, button);
        }
        // The two menus differ in reach: this one belongs to the whole form, while PopupMenu2 is
        // attached to the grid and its plain Return may act just when the grid has focus.
        setPopupMenu(PopupMenu1);
        // This button is not passed to addButton(), so it has no place in the strip's order; its
        // menu item must click it all the same.
        auto* modifica = new SpeedButton(QStringLiteral("B_Modifica"), QString(), QString(), ToolBar1);
        connect(modifica, &QAbstractButton::clicked, this, [this] { clicked << QStringLiteral("B_Modifica"); });
        PopupMenu2->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QKeySequence(Qt::Key_Return),
                            modifica);
        PopupMenu2->attachTo(grdItens);
    }

    ToolBar* ToolBar1;
    QLineEdit* edtNome;
    QTableView* grdItens;
    PopupMenu* PopupMenu1;
    PopupMenu* PopupMenu2;
    QStringList clicked;
};

TEST(PopupMenuTest, ShortcutsClickTheirButtonsWhereTheMenuIsAttached)
{
    Application app;
    ShortcutForm form;
    ASSERT_TRUE(showActive(&form));
    const struct {
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* button; // empty: no click
    } cases[] = {
        {form.edtNome, Qt::Key_Insert, Qt::NoModifier, "B_Novo"},
        {form.edtNome, Qt::Key_Return, Qt::AltModifier, "B_Altera"},
        {form.edtNome, Qt::Key_Delete, Qt::ControlModifier, "B_Exclui"},
        {form.edtNome, Qt::Key_F, Qt::ControlModifier, "B_Filtro"},
        {form.edtNome, Qt::Key_P, Qt::ControlModifier, "B_Print"},
        {form.edtNome, Qt::Key_S, Qt::ControlModifier, "B_Grava"},
        {form.edtNome, Qt::Key_F3, Qt::NoModifier, "B_Pesquisa"},
        {form.edtNome, Qt::Key_F4, Qt::AltModifier, "B_Sair"},
        {form.edtNome, Qt::Key_Return, Qt::NoModifier, ""}, // the grid's menu is not active here
        {form.grdItens, Qt::Key_Return, Qt::NoModifier, "B_Modifica"},
        {form.grdItens, Qt::Key_Insert, Qt::NoModifier, "B_Novo"}, // the window's menu works everywhere
    };
    for (const auto& c : cases) {
        // The record is emptied for each case, so the comparison below sees the clicks of one key
        // press.
        form.clicked.clear();
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key, c.modifiers);
        const QStringList expected = *c.button ? QStringList{QString::fromUtf8(c.button)} : QStringList{};
        // Comparing the whole list, not just looking for the name, also catches a key that clicks
        // its button twice or sets off a second button in the other menu.
        EXPECT_EQ(form.clicked, expected) << c.button << " key " << c.key;
    }
}

TEST(PopupMenuTest, ADisabledButtonIgnoresItsMenuItem)
{
    Application app;
    ShortcutForm form;
    // Just the button is disabled here; the action is not touched by the test. The form is not
    // shown either, so the item is triggered directly and not through its shortcut.
    form.findChild<SpeedButton*>(QStringLiteral("B_Exclui"))->setEnabled(false);
    form.findChild<QAction*>(QStringLiteral("Exclui1"))->trigger();
    EXPECT_TRUE(form.clicked.isEmpty());
}

// A screen that extends the creation step, as the list screens do: it
// fills in the default company.
class CreatingForm : public TF_Single_Form5 {
public:
    CreatingForm()
        : edtEmpresa(new QLineEdit(clientArea()))
    {
        auto* layout = new QVBoxLayout(clientArea());
        layout->addWidget(edtEmpresa);
    }

    QLineEdit* edtEmpresa;
    // Whether the form was visible at each run of the creation step.
    std::vector<bool> runs;

protected:
    void FormCreate() override
    {
        // The base step runs first, so the default is written on top of whatever the base sets up.
        TF_Single_Form5::FormCreate();
        runs.push_back(isVisible());
        edtEmpresa->setText(QStringLiteral("1"));
    }
};

TEST(FormCreateTest, ADescendantsCreationStepRunsOnceBeforeTheFormIsShown)
{
    Application app;
    // Three ways to reach the creation step: showing the form, letting the event loop run, and
    // calling ensureCreated(). Whichever comes first must do the work, and the later ones must
    // find it done.
    const struct {
        const char* what;
        std::function<void(CreatingForm&)> before;
    } cases[] = {
        {"shown at once", [](CreatingForm&) {}},
        {"the event loop ran first", [](CreatingForm& form) {
             // The form is still hidden here, so a count of 1 means the event loop alone ran the
             // step.
             QCoreApplication::processEvents();
             EXPECT_EQ(form.runs.size(), 1u) << "created without being shown";
         }},
        {"asked for by code", [](CreatingForm& form) { form.ensureCreated(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CreatingForm form;
        c.before(form);
        ASSERT_TRUE(showActive(&form));
        // Gives a run that is still queued the chance to arrive after the form is shown; without
        // this a second run could go unnoticed.
        QCoreApplication::processEvents();
        // One comparison checks two things: the single element says the step ran once, and its
        // value false says the form was hidden at that time.
        EXPECT_EQ(form.runs, std::vector<bool>{false}) << "once, before the form was shown";

        // The user finds the default in place and types after it.
        QTest::mouseClick(form.edtEmpresa, Qt::LeftButton);
        // End drops any selection the click made and puts the cursor behind the \"1\", so typing
        // \"0\" gives \"10\". A late second run of the creation step would have reset the text.
        QTest::keyClick(form.edtEmpresa, Qt::Key_End);
        QTest::keyClicks(form.edtEmpresa, "0");
        EXPECT_EQ(form.edtEmpresa->text().toStdString(), "10");
    }
}

} // namespace
} // namespace platform::ui

namespace platform::ui {
namespace {

TEST(ToolBarTest, ItemsStayInTheOrderAddedAndAddingAgainMovesToTheEnd)
{
    QWidget owner;
    auto* bar = new ToolBar(QStringLiteral("ToolBar1"), &owner);
    auto* sair = bar->addButton(new SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QString(), bar));
    QWidget* gap = bar->addSeparator(QStringLiteral("Template_Separator1"), 5);
    auto* novo = bar->addButton(new SpeedButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QString(), bar));
    // Adding B_Sair a second time must move it and not duplicate it: the order goes from sair,
    // gap, novo to gap, novo, sair.
    bar->addWidget(sair);
    const QList<QWidget*> expected{gap, novo, sair};
    QList<QWidget*> order;
    // Layout entries that hold no widget, such as a stretch, return null from widget() and are
    // left out of the order.
    for (int i = 0; i < bar->layout()->count(); ++i)
        if (QWidget* w = bar->layout()->itemAt(i)->widget())
            order << w;
    EXPECT_EQ(order, expected);
    // Everything right of the last item is empty tool bar.
    EXPECT_EQ(bar->layout()->itemAt(bar->layout()->count() - 1)->widget(), nullptr);
    EXPECT_EQ(gap->width(), 5);
}

} // namespace
} // namespace platform::ui

namespace platform::ui {
namespace {

// A plain screen with a glyph on its first buttons, as the list screens
// have, and the exit button without one.
class GlyphForm : public TF_Single_Form5 {
public:
    GlyphForm()
        : B_Novo(new SpeedButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QString(), ToolBar1))
        , B_Grava(new SpeedButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QString(), ToolBar1))
    {
        QPixmap glyph(16, 16);
        // The glyph is green so that captionBottom() cannot take it for text: its blue is 0, which
        // is not more than 60 above red or green.
        glyph.fill(QColor(0, 160, 0));
        for (SpeedButton* b : {B_Novo, B_Grava}) {
            b->setIcon(QIcon(glyph));
            ToolBar1->addButton(b);
        }
        // B_Sair comes from the base form; adding it again places it after the two new buttons.
        ToolBar1->addWidget(B_Sair);
        translation(TranslationTable()
                        .caption({QStringLiteral("B_Novo")}, {"&Novo", "&Nuevo", "&New"})
                        .caption({QStringLiteral("B_Grava")}, {"&Grava", "&Graba", "&Save"}));
        resize(400, 200);
    }
    SpeedButton* B_Novo;
    SpeedButton* B_Grava;
};

// The lowest row of a button's navy caption (its mnemonic's underline);
// -1 without one.
int captionBottom(SpeedButton* button)
{
    const QImage image = button->grab().toImage();
    // Scans from the bottom up, so the first match is the lowest caption row. Rows are counted in
    // image pixels, which equal widget coordinates at a device pixel ratio of 1.
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Blue has to stand out from both other channels. Navy (0, 0, 128) passes, while
            // white, greys and black fail because their channels are equal.
            if (c.blue() > c.red() + 60 && c.blue() > c.green() + 60)
                return y;
        }
    return -1;
}

// In every language the strip is as tall as its buttons need: no caption
// or mnemonic is cut by the bevel, and a button without a glyph shows its
// caption at the bottom like the others.
TEST(ToolBarTest, TheStripFitsGlyphsAndCaptionsInEveryLanguage)
{
    Application app;
    GlyphForm form;
    ASSERT_TRUE(showActive(&form));
    int saves = 0;
    QObject::connect(form.B_Grava, &QAbstractButton::clicked, [&] { ++saves; });
    for (const Language language : {Language::Portuguese, Language::Spanish, Language::English}) {
        SCOPED_TRACE(LanguageDispatcher::languageName(language).toStdString());
        app.languageDispatcher().setActiveLanguage(language);
        // Lets the layout react to the new captions before anything is measured.
        QCoreApplication::processEvents();
        const int bevelTop = form.Bevel_Panel->mapTo(&form, QPoint(0, 0)).y();
        const int glyphCaption = captionBottom(form.B_Novo);
        // Without this stop, three buttons with no visible caption would all give -1 and pass the
        // baseline check below.
        ASSERT_GE(glyphCaption, 0);
        for (SpeedButton* b : {form.B_Novo, form.B_Grava, form.B_Sair}) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_GE(b->height(), b->sizeHint().height()) << "the whole button is shown";
            // The point at y = height lies one row below the button's last row, so being equal to
            // the bevel's top still means no overlap: a button at 2 with height 40 ends at 42.
            EXPECT_LE(b->mapTo(&form, QPoint(0, b->height())).y(), bevelTop) << "above the bevel";
            EXPECT_EQ(captionBottom(b), glyphCaption) << "captions share one baseline";
        }
        // A click on the caption's underline presses the button.
        const int before = saves;
        // Aims at the lowest caption row, the part that would be covered first if the strip were
        // too short; a covered row would send the click elsewhere.
        QTest::mouseClick(form.B_Grava, Qt::LeftButton, {}, QPoint(form.B_Grava->width() / 2, glyphCaption));
        EXPECT_EQ(saves, before + 1);
    }
}

// The bevel draws itself; it must look exactly as the style draws the same
// line, whatever its size, and stay the style's once made another kind of line.
TEST(ToolBarTest, TheBevelIsTheStylesLine)
{
    struct Case {
        const char* name;
        QSize size;
        QFrame::Shadow shadow;
        int lineWidth;
    };
    const Case cases[] = {
        {"the strip's", {120, 3}, QFrame::Sunken, 1},
        {"even height", {120, 4}, QFrame::Sunken, 1},
        {"tall", {37, 9}, QFrame::Sunken, 1},
        {"narrow", {2, 3}, QFrame::Sunken, 1},
        {"a pixel wide", {1, 2}, QFrame::Sunken, 1},
        {"raised", {120, 3}, QFrame::Raised, 1},
        {"thicker", {120, 6}, QFrame::Sunken, 2},
    };
    // Three clearly different colours make the image comparison sensitive: a swapped dark and
    // light line, or a line drawn in the wrong row, changes pixels.
    QPalette colours;
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::Dark, QColor(200, 0, 0));
    colours.setColor(QPalette::Light, QColor(0, 200, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bevel bevel(QStringLiteral("Bevel_Panel"), nullptr);
        QFrame line;
        line.setFrameShape(QFrame::HLine);
        // Both frames get identical settings, so any difference between the images comes from how
        // they are painted.
        for (QFrame* frame : {static_cast<QFrame*>(&bevel), &line}) {
            frame->setPalette(colours);
            frame->setFrameShadow(c.shadow);
            frame->setLineWidth(c.lineWidth);
            frame->setFixedSize(c.size);
        }
        const QImage drawn = bevel.grab().toImage();
        EXPECT_EQ(drawn, line.grab().toImage());
        // Two empty images would also be equal, so one pixel is checked for colour. The row is
        // half the height, rounded down, less one: 0 for height 3, 1 for 4, 3 for 9.
        EXPECT_NE(drawn.pixelColor(0, c.size.height() / 2 - 1), QColor(Qt::white)) << "a line is drawn";
    }
}

// A style whose tool-bar glyphs are larger than the usual ones.
class LargeGlyphStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Three metrics are enlarged so that the test does not depend on which of them the button
        // asks for; everything else goes to the wrapped style.
        if (metric == PM_ToolBarIconSize || metric == PM_SmallIconSize || metric == PM_ButtonIconSize)
            return 40;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A button without a glyph holds a transparent one of its own glyph size,
// also when buttons made before it had another size.
TEST(SpeedButtonTest, AButtonWithoutAGlyphHoldsATransparentOneOfItsSize)
{
    // An ASSERT in this lambda leaves the lambda and not the test, so the remaining buttons are
    // still checked.
    const auto blankOfSize = [](const SpeedButton& button, const QSize& size) {
        SCOPED_TRACE(button.objectName().toStdString());
        EXPECT_EQ(button.iconSize(), size);
        ASSERT_EQ(button.icon().availableSizes(), QList<QSize>{size});
        const QImage glyph = button.icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                ASSERT_EQ(qAlpha(glyph.pixel(x, y)), 0) << x << "," << y;
    };
    // QApplication::setStyle() deletes the style it replaces, so a pointer to the old style would
    // dangle. Keeping the name allows an equal style to be created again afterwards.
    const QString styleName = QApplication::style()->name();
    SpeedButton usual(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QString());
    const QSize usualSize = usual.iconSize();
    // The test proves nothing if the usual size is already 40 by 40, so it stops here in that
    // case.
    ASSERT_NE(usualSize, QSize(40, 40));
    QApplication::setStyle(new LargeGlyphStyle(QStyleFactory::create(styleName)));
    {
        // The inner block destroys this button before the usual style returns, so it lives under
        // the large style alone.
        SpeedButton large(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QString());
        blankOfSize(large, QSize(40, 40));
    }
    // The style is shared by the whole process; leaving the large one in place would change the
    // sizes seen by later tests.
    QApplication::setStyle(QStyleFactory::create(styleName));
    SpeedButton usualAgain(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QString());
    // The first button is checked after the large one was made, and a new one is checked beside
    // it: a blank glyph shared between sizes would show up in one of the two.
    blankOfSize(usual, usualSize);
    blankOfSize(usualAgain, usualSize);
}

} // namespace
} // namespace platform::ui
