#include "platform/ui/numedit.h"
#include "focusincounter.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// A number box, a second one after it and a plain edit to move the focus
// to, comma decimals.
class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(QStringLiteral("edtValor"), &window);
        second = new TNumEdit(QStringLiteral("edtQuantidade"), &window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(second);
        layout->addWidget(other);
        edit->setFormatSettings(db::FormatSettings{});
        second->setFormatSettings(db::FormatSettings{});
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }

    // Puts the text and the caret as if the user had typed them; a caret
    // of -1 selects the whole text.
    void start(const char* text, int caret)
    {
        edit->setText(QString::fromUtf8(text));
        if (caret < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(caret);
    }

    // '<' and '>' move the caret, '#' is Delete, '*' Ctrl+A, '\b' is
    // backspace, '\r' Enter; every other character is typed as it is.
    void type(const char* keys)
    {
        for (const char* k = keys; *k; ++k) {
            if (*k == '#')
                QTest::keyClick(edit, Qt::Key_Delete);
            else if (*k == '*')
                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            else if (*k == '<')
                QTest::keyClick(edit, Qt::Key_Left);
            else if (*k == '>')
                QTest::keyClick(edit, Qt::Key_Right);
            else
                QTest::keyClick(edit, *k);
        }
    }

    QWidget window;
    TNumEdit* edit = nullptr;
    TNumEdit* second = nullptr;
    QLineEdit* other = nullptr;
};


struct KeyCase {
    const char* what;
    int decimals;
    const char* text;
    int caret;
    const char* keys;
    const char* expectedText;
    double expectedValue;
    int expectedCaret;
};

const KeyCase keyCases[] = {
    {"typing over the selection", 2, "0,00", -1, "1234,5", "1234,5", 1234.5, 6},
    {"a period is the decimal separator", 2, "0,00", -1, "1234.5", "1234,5", 1234.5, 6},
    {"letters and Enter are refused", 2, "12", 2, "a\rx", "12", 12, 2},
    {"minus in the middle adds the sign", 2, "12,34", 1, "-", "-12,34", -12.34, 2},
    {"minus again takes it off", 2, "12,34", 1, "--", "12,34", 12.34, 1},
    {"minus on zero changes nothing", 2, "0,00", 1, "-", "0,00", 0, 1},
    {"minus over the whole text is typed", 2, "12,00", -1, "-5", "-5", -5, 2},
    {"nothing goes before the minus", 2, "-5,00", 0, "7,", "-5,00", -5, 0},
    {"minus before the minus toggles", 2, "-5,00", 0, "-", "5,00", 5, 0},
    {"no separator without decimals", 0, "12", 2, ",3", "123", 123, 3},
    {"a second separator jumps past the first", 2, "12,34", 1, ",", "12,34", 12.34, 3},
    {"a separator keeps at most Decimals digits after it", 2, "12345", 1, ",", "1,23", 1.23, 2},
    {"a third decimal at the end is refused", 2, "1,23", 4, "5", "1,23", 1.23, 4},
    {"a decimal in the middle replaces the last", 2, "1,23", 3, "5", "1,25", 1.25, 4},
    {"a decimal right after the separator", 2, "1,23", 2, "5", "1,52", 1.52, 3},
    {"arrows then a decimal", 2, "1,23", 4, "<9", "1,29", 1.29, 4},
    {"integer digits are free with decimals complete", 2, "1,23", 1, "9", "19,23", 19.23, 2},
    {"backspace between the decimals", 2, "1,23", 3, "\b", "1,3", 1.3, 2},
    {"decimals fill up to the count", 3, "1,", 2, "2345", "1,234", 1.234, 5},
    {"delete removes the character after the caret", 2, "12,34", 0, "#", "2,34", 2.34, 0},
    {"delete over the separator joins the digits", 2, "1,23", 1, "#", "123", 123, 1},
    {"select all then type replaces the text", 2, "1,23", 4, "*7", "7", 7, 1},
    {"select all then a separator", 2, "1,23", 4, "*,5", ",5", 0.5, 2},
    {"select all then minus", 2, "1,23", 4, "*-", "-", 0, 1},
    {"a lone minus then digits", 2, "-", 1, "42", "-42", -42, 3},
    {"backspace over the separator", 2, "1,23", 2, "\b", "123", 123, 1},
    {"backspace over a lone minus leaves nothing", 2, "-", 1, "\b", "", 0, 0},
};

TEST_F(NumEditTest, KeySequences)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.what);
        edit->setDecimals(c.decimals);
        start(c.text, c.caret);
        type(c.keys);
        EXPECT_EQ(edit->text().toStdString(), c.expectedText);
        EXPECT_DOUBLE_EQ(edit->value(), c.expectedValue);
        EXPECT_EQ(edit->cursorPosition(), c.expectedCaret);
    }
}

TEST_F(NumEditTest, LeavingShowsThousandsAndEnteringShowsThePlainValueSelected)
{
    start("", 0);
    type("1234,5");
    other->setFocus();
    EXPECT_EQ(edit->displayedText().toStdString(), "1.234,50");
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->displayedText().toStdString(), "1234,50");

    edit->setFocus();
    EXPECT_EQ(edit->text().toStdString(), "1234,50");
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST_F(NumEditTest, SettingValueOrDecimalsRewritesTheFixedText)
{
    edit->setValue(1.5);
    EXPECT_EQ(edit->text().toStdString(), "1,50");
    EXPECT_EQ(edit->selectedText(), edit->text()) << "a focused box selects the new value";
    edit->setDecimals(3);
    EXPECT_EQ(edit->text().toStdString(), "1,500");
    edit->setDecimals(0);
    EXPECT_EQ(edit->text().toStdString(), "2");
    edit->setDecimals(2);
    edit->setValue(-0.001);
    EXPECT_EQ(edit->text().toStdString(), "0,00");
}

TEST(NumEditText, TextToValue)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.234,56", 1234.56}, // pasted with thousands separators
        {"12-3", 123},         // a minus that does not lead is ignored
        {"", 0},
        {"-", 0},
        {"-0,5", -0.5},
        {"1,2,3", 1.23}, // only the first separator counts
        {" 4 5 ", 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(TNumEdit::textToValue(QString::fromUtf8(c.text), QLatin1Char(',')), c.value);
    }
}

TEST_F(NumEditTest, LeavingOutOfRangeKeepsTheFocusAndSkipsTheExitHandler)
{
    int exits = 0;
    edit->setOnExit([&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++exits;
    });
    QSignalSpy outOfRange(edit, &TNumEdit::outOfRange);
    edit->setMinValue(1);
    edit->setMaxValue(10);

    edit->setValue(11);
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(outOfRange.count(), 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(exits, 0);

    edit->setValue(10);
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(outOfRange.count(), 1);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(exits, 1);
}

TEST_F(NumEditTest, BothBoundsZeroMeansNoRange)
{
    QSignalSpy outOfRange(edit, &TNumEdit::outOfRange);
    edit->setValue(-99999);
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(outOfRange.count(), 0);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(NumEditTest, AClickThatBringsTheFocusSelectsAll)
{
    edit->setValue(123.45);
    other->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText().toStdString(), "123,45");
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText()) << "a click in a focused box places the caret";
}


// A box at its maximum length takes no sign that would push a digit out,
// and no digit beyond it.
TEST_F(NumEditTest, MaxLengthIsNeverExceeded)
{
    const struct {
        const char* what;
        const char* text;
        int caret;
        const char* keys;
        const char* expectedText;
    } cases[] = {
        {"minus on a full box", "1234", 2, "-", "1234"},
        {"minus on a shorter box", "123", 2, "-", "-123"},
        {"minus off a full negative box", "-123", 2, "-", "123"},
        {"a digit on a full box", "1234", 4, "5", "1234"},
        {"a digit over the selection of a full box", "1234", -1, "5", "5"},
    };
    edit->setDecimals(0);
    edit->setMaxLength(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.text, c.caret);
        type(c.keys);
        EXPECT_EQ(edit->text().toStdString(), c.expectedText);
    }
}

// The box never scrolls its text: it takes characters while they fit.
TEST_F(NumEditTest, TypingStopsWhenTheTextFillsTheBox)
{
    const QString typed = QStringLiteral("98765432109876543210987654321");
    edit->setFixedWidth(70);
    start("", 0);
    type(typed.toLatin1().constData());
    const QString kept = edit->text();
    ASSERT_GT(kept.size(), 2);
    ASSERT_LT(kept.size(), typed.size());
    EXPECT_EQ(kept, typed.left(kept.size())) << "the first characters stay, the rest is refused";
    EXPECT_LT(edit->fontMetrics().horizontalAdvance(kept), edit->width());
    EXPECT_EQ(edit->cursorPosition(), kept.size());

    // Room made by a backspace takes one character again, and only one.
    QTest::keyClick(edit, Qt::Key_Backspace);
    type("11");
    EXPECT_EQ(edit->text(), kept.left(kept.size() - 1) + QLatin1Char('1'));

    // A wider box takes more.
    edit->setFixedWidth(140);
    type("2");
    EXPECT_EQ(edit->text().size(), kept.size() + 1);
}

} // namespace
} // namespace platform::ui

namespace platform::ui {
namespace {

// The width a painted text may take inside the box's frame.
int roomInside(const TNumEdit* box)
{
    return box->width() - 6;
}

// Twelve digits typed into a narrow and a wide box: the narrow one takes
// only what it can show with its separators, the wide one all of them;
// neither paints a cut amount.
TEST_F(NumEditTest, ABoxNeverShowsACutAmount)
{
    const struct {
        int width;
        bool takesAll;
    } cases[] = {{100, false}, {220, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        edit->setFixedWidth(c.width);
        QCoreApplication::processEvents();
        edit->setFocus();
        start("", 0);
        type("123456789012");
        QTest::mouseClick(other, Qt::LeftButton);
        ASSERT_TRUE(other->hasFocus());
        const QString shown = edit->displayedText();
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(shown), roomInside(edit)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1Char('#'))) << "a typed value always fits";
        const QString digits = shown.left(shown.indexOf(QLatin1Char(','))).remove(QLatin1Char('.'));
        EXPECT_TRUE(QStringLiteral("123456789012").startsWith(digits)) << "the first digits typed: " << shown.toStdString();
        if (c.takesAll)
            EXPECT_EQ(shown.toStdString(), "123.456.789.012,00");
        else
            EXPECT_LT(edit->value(), 123456789012.0);
    }

    // A value set by code that the box cannot show says so.
    edit->setFixedWidth(100);
    QCoreApplication::processEvents();
    edit->setValue(123456789012.0);
    const QString shown = edit->displayedText();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, QString(shown.size(), QLatin1Char('#')));
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(shown), roomInside(edit));
    EXPECT_DOUBLE_EQ(edit->value(), 123456789012.0) << "the value itself is kept";
}

// Two boxes out of range: leaving the first by the keyboard or the mouse
// keeps the focus there, once, and the second never sees the focus, so
// its own check cannot take it back in turn.
TEST_F(NumEditTest, TwoOutOfRangeBoxesDoNotPassTheFocusBackAndForth)
{
    QSignalSpy firstOut(edit, &TNumEdit::outOfRange);
    QSignalSpy secondOut(second, &TNumEdit::outOfRange);
    int secondExits = 0;
    second->setOnExit([&](QObject*) { ++secondExits; });
    const FocusInCounter secondFocus(second);
    for (TNumEdit* box : {edit, second}) {
        box->setMinValue(1);
        box->setMaxValue(10);
    }
    edit->setValue(11);
    second->setValue(0);
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_Tab);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(firstOut.count(), 1);

    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, second->height() / 2));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(firstOut.count(), 2);
    EXPECT_EQ(edit->selectedText(), edit->text());

    EXPECT_EQ(secondOut.count(), 0);
    EXPECT_EQ(secondFocus.count, 0) << "the focus never reached the second box";
    EXPECT_EQ(secondExits, 0);

    // Corrected, the first box lets the user go, and the second now holds.
    type("5");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(secondOut.count(), 1);
    EXPECT_EQ(firstOut.count(), 2);
}

// Ctrl+V puts the clipboard in as typed: what the rules refuse stays out,
// and an amount with thousands separators reads as its value.
TEST_F(NumEditTest, PasteGoesThroughTheTypingRules)
{
    const struct {
        const char* what;
        const char* text;
        int caret;
        const char* clipboard;
        const char* expectedText;
    } cases[] = {
        {"nothing before the minus", "-12,34", 0, "5", "-12,34"},
        {"no digit after complete decimals", "1,23", 4, "9", "1,23"},
        {"inside the decimals it replaces the last", "1,23", 3, "9", "1,29"},
        {"an amount with separators over the whole text", "0,00", -1, "1.234,56", "1234,56"},
        {"a negative amount over the whole text", "0,00", -1, " -7,5 ", "-7,5"},
        {"digits and a separator at the caret", "12", 2, "3,5", "123,5"},
        {"a second separator jumps past the first, as typed", "1,5", 3, "2,7", "1,75"},
        {"letters are refused", "12", 2, "abc", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        start(c.text, c.caret);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text().toStdString(), c.expectedText);
    }
}

TEST_F(NumEditTest, TheContextMenusPasteGoesThroughTheTypingRules)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    start("-12,34", 0);
    const QPoint at(5, edit->height() / 2);
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, edit->mapTo(&window, at));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The menu's sixth item, after Undo, Redo, a separator, Cut and Copy.
    ASSERT_GE(menu->actions().size(), 6);
    QAction* paste = menu->actions().at(5);
    ASSERT_TRUE(paste->text().startsWith(QLatin1String("&Paste")));
    paste->trigger();
    menu->close();
    EXPECT_EQ(edit->text().toStdString(), "-12,34");
}

} // namespace
} // namespace platform::ui
