/*
 * Checks how HabilitaControles switches a whole sheet of controls off and on again. It is handed
 * only the outer tab widget and has to reach controls nested in a group box, a panel and a scroll
 * area. One test compares the state of each control with a table, the other types and clicks as a
 * user would. Both build their own Sheet, so no state passes between them.
 */
#include "platform/ui/dbcontrols.h"
#include "platform/ui/grid.h"
#include "platform/ui/habilitacontroles.h"
#include "platform/ui/numedit.h"
#include "platform/ui/speedbutton.h"
#include "showwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// A tab sheet holding a group box with one control of each kind, a panel
// nested in the group box, and a scroll area holding an edit and a button.
struct Sheet {
    // The only member held by value. The page and the scrolled widget start without a parent and
    // get one through addTab and setWidget, so destroying the tabs deletes the whole tree.
    QTabWidget tabs;
    // Initialisers run in declaration order, so a parent must stand above its children: page, then
    // group, then panel.
    QWidget* page = new QWidget;
    QGroupBox* group = new QGroupBox(QStringLiteral("Grupo"), page);
    QWidget* panel = new QWidget(group);
    QLineEdit* plain = new QLineEdit(group);
    TDBEdit* dbEdit = new TDBEdit(QStringLiteral("edtCodigo"), panel);
    QLineEdit* masked = new QLineEdit(group);
    TNumEdit* number = new TNumEdit(QStringLiteral("edtValor"), panel);
    TDBMemo* memo = new TDBMemo(QStringLiteral("memObs"), group);
    QPushButton* push = new QPushButton(QStringLiteral("OK"), group);
    SpeedButton* speed = new SpeedButton(QStringLiteral("btnPesquisa"), QStringLiteral("..."), QString(), panel);
    TDBRadioGroup* radio = new TDBRadioGroup(QStringLiteral("rgTipo"), QStringLiteral("Tipo"), group);
    TDBCheckBox* check = new TDBCheckBox(QStringLiteral("chkAtivo"), QStringLiteral("Ativo"), panel);
    QDateEdit* date = new QDateEdit(group);
    Grid* grid = new Grid(QStringLiteral("cxGrid1"), group);
    QTableView* table = new QTableView(group);
    QListWidget* list = new QListWidget(group);
    QScrollArea* scroll = new QScrollArea(page);
    QWidget* scrolled = new QWidget;
    QLineEdit* scrolledEdit = new QLineEdit(scrolled);
    SpeedButton* scrolledButton = new SpeedButton(QStringLiteral("btnRolado"), QStringLiteral("Rolado"), QString(), scrolled);
    QLabel* label = new QLabel(QStringLiteral("Código"), group);
    QComboBox* combo = new QComboBox(group);

    Sheet()
    {
        // The mask is what sets this edit apart from plain: the test expects it greyed instead of
        // read-only.
        masked->setInputMask(QStringLiteral("99/9999"));
        radio->setItems({QStringLiteral("A"), QStringLiteral("B")});
        // Only an editable combo box has an inner line edit; without this lineEdit() would return
        // null where the test reads it.
        combo->setEditable(true);
        auto* inside = new QVBoxLayout(scrolled);
        inside->addWidget(scrolledEdit);
        inside->addWidget(scrolledButton);
        // The layout is filled before the scroll area takes the widget over, as Qt asks; a layout
        // added later would leave the contents unseen.
        scroll->setWidget(scrolled);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(group);
        layout->addWidget(scroll);
        tabs.addTab(page, QStringLiteral("Geral"));
    }
};

TEST(HabilitaControlesTest, EditsBecomeReadOnlyOthersGreyAndContainersStay)
{
    Sheet s;
    // ReadOnly controls stay enabled and only refuse changes, Greyed ones are disabled, and
    // Untouched ones stay enabled in both passes.
    enum Expect { ReadOnly, Greyed, Untouched };
    const struct {
        QWidget* widget;
        Expect expect;
    } cases[] = {
        {s.plain, ReadOnly},   {s.dbEdit, ReadOnly},  {s.masked, Greyed}, {s.number, Greyed},
        {s.memo, Greyed},      {s.push, Greyed},      {s.speed, Greyed},  {s.radio, Greyed},
        {s.check, Greyed},     {s.date, Greyed},      {s.grid, Greyed},   {s.label, Untouched},
        {s.combo, Untouched},  {s.group, Untouched},  {s.panel, Untouched}, {s.page, Untouched},
        {s.table, Untouched},  {s.list, Untouched},   {s.scroll, Untouched},
        {s.scrolledEdit, ReadOnly}, {s.scrolledButton, Greyed},
    };
    // Off comes first, so the second pass shows that the same controls recover from it.
    for (const bool enable : {false, true}) {
        HabilitaControles(&s.tabs, enable);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.widget->metaObject()->className()) + (enable ? " enabled" : " disabled"));
            // Null for anything but a line edit. The ReadOnly branch uses it unchecked, so a
            // control listed as ReadOnly must be a QLineEdit.
            const auto* edit = qobject_cast<QLineEdit*>(c.widget);
            switch (c.expect) {
            case ReadOnly:
                // isEnabled is also false when a parent is disabled, so this fails too if a
                // container around the edit was switched off.
                EXPECT_TRUE(c.widget->isEnabled());
                EXPECT_EQ(edit->isReadOnly(), !enable);
                break;
            case Greyed:
                EXPECT_EQ(c.widget->isEnabled(), enable);
                // A greyed line edit must not be made read-only as well: with enable false, masked
                // is disabled while isReadOnly stays false.
                if (edit) {
                    EXPECT_FALSE(edit->isReadOnly());
                }
                break;
            case Untouched:
                EXPECT_TRUE(c.widget->isEnabled());
                break;
            }
        }
        // The inner edit of a compound control is part of it, not a plain edit.
        EXPECT_FALSE(s.combo->lineEdit()->isReadOnly());
    }
}

// What the user can do on a switched-off sheet: inside a scroll area too,
// typing changes nothing and a click presses nothing.
TEST(HabilitaControlesTest, ASwitchedOffScrollingSheetTakesNoTypingOrClicks)
{
    Sheet s;
    s.tabs.resize(500, 700);
    ASSERT_TRUE(showActive(&s.tabs));
    s.scrolledEdit->setText(QStringLiteral("abc"));
    // The spy counts from here to the end of the test, so the final count of 1 covers the click
    // while off and the one while on.
    QSignalSpy clicks(s.scrolledButton, &QAbstractButton::clicked);
    HabilitaControles(&s.tabs, false);

    QTest::mouseClick(s.scrolledEdit, Qt::LeftButton);
    QTest::keyClicks(s.scrolledEdit, "xyz");
    QTest::mouseClick(s.scrolledButton, Qt::LeftButton);
    EXPECT_EQ(s.scrolledEdit->text().toStdString(), "abc");
    EXPECT_EQ(clicks.count(), 0);

    HabilitaControles(&s.tabs, true);
    QTest::mouseClick(s.scrolledEdit, Qt::LeftButton);
    // A mouse click puts the cursor where it lands, perhaps inside "abc"; End moves it behind the
    // text so that typing gives "abcxyz".
    QTest::keyClick(s.scrolledEdit, Qt::Key_End);
    QTest::keyClicks(s.scrolledEdit, "xyz");
    QTest::mouseClick(s.scrolledButton, Qt::LeftButton);
    EXPECT_EQ(s.scrolledEdit->text().toStdString(), "abcxyz");
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
} // namespace platform::ui
