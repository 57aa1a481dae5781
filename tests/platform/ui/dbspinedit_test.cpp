// The data-aware spin edit: a Null is an empty box that passing through
// leaves Null; typing and stepping reach the field when the box is left.
#include "platform/ui/dbspinedit.h"
#include "dbwindowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class DbSpinEditTest : public DbWindowTest {
protected:
    DbSpinEditTest()
        : DbWindowTest("create table t(id integer, dias integer);"
                       " insert into t values(1, null); insert into t values(2, 30);",
                       "select id, dias from t order by id")
    {
        dias = new TDBSpinEdit(QStringLiteral("cxDBSpinEdit1"), &window);
        dias->setRange(0, 999);
        dias->setDataSource(&source);
        dias->setDataField(QStringLiteral("DIAS"));
        other = new QLineEdit(&window);
        showWindow({dias, other});
    }

    db::Field& campo() { return query.fieldByName(QStringLiteral("DIAS")); }
    void sai() { QTest::keyClick(dias, Qt::Key_Tab); }

    TDBSpinEdit* dias = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(DbSpinEditTest, ANullIsAnEmptyBoxThatPassingThroughLeavesNull)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(dias->isNull());
    dias->setFocus();
    sai();
    EXPECT_TRUE(campo().isNull());
    EXPECT_EQ(query.state(), db::DataSetState::Browse);
    EXPECT_TRUE(dias->isNull());
    query.next();
    EXPECT_EQ(dias->value(), 30);
}

TEST_F(DbSpinEditTest, TypingAndSteppingReachTheFieldOnLeaving)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    query.next();
    dias->setFocus();
    QTest::keyClick(dias, Qt::Key_Up);
    EXPECT_EQ(query.state(), db::DataSetState::Edit);
    sai();
    EXPECT_EQ(campo().asInteger(), 31);

    dias->setFocus();
    dias->selectAll();
    QTest::keyClicks(dias, QStringLiteral("45"));
    sai();
    EXPECT_EQ(campo().asInteger(), 45);

    // Emptied, it is Null again.
    dias->setFocus();
    dias->selectAll();
    QTest::keyClick(dias, Qt::Key_Delete);
    sai();
    EXPECT_TRUE(campo().isNull());
}

}  // namespace
}  // namespace platform::ui
