// The data-aware numeric edit (Null as an empty box, the value in its field
// before the exit check, the reason for a refused key), the plain edit's
// exit event and the lookup combo box that belongs to no field.
#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/dbnumedit.h"
#include "platform/ui/edit.h"
#include "dbwindowfixture.h"

#include <QApplication>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class DbNumEditTest : public DbWindowTest {
protected:
    DbNumEditTest()
        : DbWindowTest("create table t(id integer, temp real, nome varchar(20));"
                       " insert into t values(1, null, 'UM'); insert into t values(2, -18.5, 'DOIS');",
                       "select id, temp, nome from t order by id")
    {
        edtTemp = new TDBNumEdit(QStringLiteral("edtTemp"), &window);
        edtTemp->setDecimals(1);
        edtTemp->setDataSource(&source);
        edtTemp->setDataField(QStringLiteral("TEMP"));
        edtPlaca = new TEdit(QStringLiteral("edtPlaca"), &window);
        cbLista = new TDBLookupComboBox(QStringLiteral("cbLista"), &window);
        cbLista->setListSource(&source);
        cbLista->setKeyField(QStringLiteral("ID"));
        cbLista->setListField(QStringLiteral("NOME"));
        other = new QLineEdit(&window);
        showWindow({edtTemp, edtPlaca, cbLista, other});
    }

    db::Field& temp() { return query.fieldByName(QStringLiteral("TEMP")); }

    TDBNumEdit* edtTemp = nullptr;
    TEdit* edtPlaca = nullptr;
    TDBLookupComboBox* cbLista = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(DbNumEditTest, ANullValueIsAnEmptyBoxThatEnteringAndLeavingLeavesNull)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(edtTemp->text().isEmpty());
    edtTemp->setFocus();
    EXPECT_TRUE(edtTemp->text().isEmpty()) << "no zero written on entering";
    QTest::keyClick(edtTemp, Qt::Key_Tab);
    EXPECT_EQ(query.state(), db::DataSetState::Browse) << "nothing changed";
    EXPECT_TRUE(temp().isNull());

    query.next();
    EXPECT_DOUBLE_EQ(edtTemp->value(), -18.5);
    EXPECT_FALSE(edtTemp->isNull());
}

// A form that sets the decimals of a box bound to an open query (a detail
// form made when the list already shows its rows) changes no record.
TEST_F(DbNumEditTest, SettingTheDecimalsChangesNoRecordAndKeepsNullEmpty)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edtTemp->setDecimals(2);
    EXPECT_EQ(query.state(), db::DataSetState::Browse);
    EXPECT_TRUE(edtTemp->text().isEmpty());
    query.next();
    edtTemp->setDecimals(3);
    EXPECT_EQ(query.state(), db::DataSetState::Browse);
    EXPECT_DOUBLE_EQ(edtTemp->value(), -18.5);
}

TEST_F(DbNumEditTest, TheTypedValueReachesTheFieldBeforeTheExitCheckAndAnEmptyBoxIsNull)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QVariant seenByExit;
    edtTemp->setOnExit([&](QObject*) { seenByExit = temp().value(); });
    const struct {
        const char* typed;
        QVariant stored;
    } cases[] = {{"-7,5", -7.5}, {"12", 12.0}, {"", QVariant()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        edtTemp->setFocus();
        edtTemp->selectAll();
        if (*c.typed)
            QTest::keyClicks(edtTemp, QString::fromLatin1(c.typed));
        else
            QTest::keyClick(edtTemp, Qt::Key_Backspace);
        QTest::keyClick(edtTemp, Qt::Key_Tab);
        EXPECT_EQ(seenByExit.isNull(), c.stored.isNull());
        if (!c.stored.isNull()) {
            EXPECT_DOUBLE_EQ(temp().asFloat(), c.stored.toDouble());
            EXPECT_DOUBLE_EQ(seenByExit.toDouble(), c.stored.toDouble());
        } else {
            EXPECT_TRUE(temp().isNull());
        }
    }
    // A value still being typed is written by the post.
    edtTemp->setFocus();
    QTest::keyClicks(edtTemp, QStringLiteral("3"));
    query.post();
    EXPECT_DOUBLE_EQ(temp().asFloat(), 3);
}

TEST_F(DbNumEditTest, ARefusedKeySaysWhyWhenTheBoxHasAHint)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edtTemp->setRefusalHint(QStringLiteral("Informe apenas números."));
    edtTemp->setFocus();
    QTest::keyClicks(edtTemp, QStringLiteral("x"));
    EXPECT_TRUE(edtTemp->text().isEmpty());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Informe apenas números."));
    EXPECT_EQ(query.state(), db::DataSetState::Browse);
}

TEST_F(DbNumEditTest, APlainEditRunsItsExitWhenTheUserLeavesItNotWhenTheWindowDoes)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    int exits = 0;
    edtPlaca->setOnExit([&](QObject* sender) {
        EXPECT_EQ(sender, edtPlaca);
        ++exits;
    });
    edtPlaca->setFocus();
    QTest::keyClicks(edtPlaca, QStringLiteral("ABC1D23"));
    QWidget popup;
    popup.show();
    QApplication::setActiveWindow(&popup);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    EXPECT_EQ(exits, 0);
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(edtPlaca, Qt::Key_Tab);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(edtPlaca->text(), QStringLiteral("ABC1D23"));
}

TEST_F(DbNumEditTest, ALookupComboBoxWithoutAFieldKeepsItsChoiceAcrossReloads)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(cbLista->count(), 2);
    cbLista->setKeyValue(2);
    EXPECT_EQ(cbLista->currentText(), QStringLiteral("DOIS"));
    cbLista->setFocus();
    QTest::keyClick(cbLista, Qt::Key_Up);
    EXPECT_EQ(cbLista->keyValue().toInt(), 1) << "the choice stays";
    EXPECT_EQ(query.state(), db::DataSetState::Browse) << "it writes no field";
    query.close();
    query.open();
    EXPECT_EQ(cbLista->currentText(), QStringLiteral("UM")) << "kept across a reload of the list";
    cbLista->setKeyValue(9);
    EXPECT_EQ(cbLista->currentIndex(), -1);
    EXPECT_TRUE(cbLista->keyValue().isNull());
}

} // namespace
} // namespace platform::ui
