#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/drivers/sqlitedriver.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace platform::ui {
namespace {

// One row of a table in an in-memory session under "Data_Base", shown by
// data-aware controls in a window with a plain edit to move the focus to.
class DbControlsTest : public ::testing::Test {
protected:
    DbControlsTest()
        : connection(std::make_shared<db::SqliteConnection>(QStringLiteral(":memory:")))
        , handle(db::registerConnection(connection))
        , database(QStringLiteral("Data_Base"))
    {
        connection->execute({QStringLiteral("create table t(nome varchar(20), ativo integer, tipo varchar(1),"
                                            " obs varchar(100), socio varchar(1)); insert into t values('Ana', 1, 'F', 'x', 'S');"),
                             {}});
        database.attach(handle);
        query.setSql({QStringLiteral("select nome, ativo, tipo, obs, socio from t")});
        query.setCachedUpdates(true);
        auto* layout = new QVBoxLayout(&window);
        edtNome = new TDBEdit(QStringLiteral("edtNome"), &window);
        chkAtivo = new TDBCheckBox(QStringLiteral("chkAtivo"), QStringLiteral("Ativo"), &window);
        rgTipo = new TDBRadioGroup(QStringLiteral("rgTipo"), QStringLiteral("Tipo"), &window);
        memObs = new TDBMemo(QStringLiteral("memObs"), &window);
        other = new QLineEdit(&window);
        rgTipo->setItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
        rgTipo->setValues({QStringLiteral("F"), QStringLiteral("J")});
        const std::pair<DataBound*, const char*> bindings[] = {
            {edtNome, "NOME"}, {chkAtivo, "ATIVO"}, {rgTipo, "TIPO"}, {memObs, "OBS"}};
        for (const auto& [control, fieldName] : bindings) {
            control->setDataSource(&source);
            control->setDataField(QString::fromLatin1(fieldName));
        }
        for (QWidget* w : std::initializer_list<QWidget*>{edtNome, chkAtivo, rgTipo, memObs, other})
            layout->addWidget(w);
        query.open();
        window.show();
        QApplication::setActiveWindow(&window);
    }
    ~DbControlsTest() override
    {
        query.close();
        db::unregisterConnection(handle);
    }

    QString fieldText(const char* name) { return query.fieldByName(QString::fromLatin1(name)).asString(); }

    std::shared_ptr<db::SqliteConnection> connection;
    db::ConnectionHandle handle;
    db::Database database;
    db::Query query{QStringLiteral("Data_Base")};
    db::DataSource source{&query};
    QWidget window;
    TDBEdit* edtNome = nullptr;
    TDBCheckBox* chkAtivo = nullptr;
    TDBRadioGroup* rgTipo = nullptr;
    TDBMemo* memObs = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(DbControlsTest, ControlsShowTheCurrentRecord)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(edtNome->text().toStdString(), "Ana");
    EXPECT_TRUE(chkAtivo->isChecked());
    EXPECT_EQ(rgTipo->itemIndex(), 0);
    EXPECT_EQ(memObs->toPlainText().toStdString(), "x");

    query.edit();
    query.fieldByName(QStringLiteral("ATIVO")).setAsString(QStringLiteral("0"));
    query.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("J"));
    query.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Bia"));
    EXPECT_FALSE(chkAtivo->isChecked());
    EXPECT_EQ(rgTipo->itemIndex(), 1);
    EXPECT_EQ(edtNome->text().toStdString(), "Bia");

    query.fieldByName(QStringLiteral("TIPO")).clear();
    EXPECT_EQ(rgTipo->itemIndex(), -1) << "a value no item holds chooses none";
    query.close();
    EXPECT_TRUE(edtNome->text().isEmpty());
}

TEST_F(DbControlsTest, TypingEditsTheRecordAndTheTextReachesTheFieldOnExitOrPost)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edtNome->setFocus();
    edtNome->selectAll();
    QTest::keyClicks(edtNome, "Carla");
    EXPECT_EQ(query.state(), db::DataSetState::Edit);
    EXPECT_EQ(fieldText("NOME").toStdString(), "Ana") << "nothing reaches the field while typing";
    other->setFocus();
    EXPECT_EQ(fieldText("NOME").toStdString(), "Carla");

    edtNome->setFocus();
    QTest::keyClicks(edtNome, "X");
    query.post(); // the record asks its controls for pending text
    EXPECT_EQ(fieldText("NOME").toStdString(), "CarlaX");
}

TEST_F(DbControlsTest, ClicksStoreTheConfiguredValues)
{
    chkAtivo->click();
    EXPECT_EQ(fieldText("ATIVO").toStdString(), "0");
    chkAtivo->click();
    EXPECT_EQ(fieldText("ATIVO").toStdString(), "1");

    chkAtivo->setValueChecked(QStringLiteral("N"));
    chkAtivo->setValueUnchecked(QStringLiteral("S"));
    chkAtivo->setDataField(QStringLiteral("SOCIO"));
    EXPECT_FALSE(chkAtivo->isChecked()) << "S is now the unticked value";
    chkAtivo->click();
    EXPECT_EQ(fieldText("SOCIO").toStdString(), "N");

    rgTipo->findChildren<QAbstractButton*>().at(1)->click();
    EXPECT_EQ(fieldText("TIPO").toStdString(), "J");
    EXPECT_EQ(query.state(), db::DataSetState::Edit);
}

TEST_F(DbControlsTest, ExitHandlerRunsOnLeavingUnlessDetached)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QStringList seenByHandler;
    edtNome->setOnExit([&](QObject*) { seenByHandler << fieldText("NOME"); });
    edtNome->setFocus();
    QTest::keyClicks(edtNome, "Z");
    other->setFocus();
    EXPECT_EQ(seenByHandler, QStringList{QStringLiteral("AnaZ")}) << "the handler sees the written field";

    edtNome->setFocus();
    QTest::keyClicks(edtNome, "W");
    {
        DetachedExitHandler detached(edtNome);
        other->setFocus(); // the text is written, the check does not run
        EXPECT_EQ(seenByHandler.size(), 1);
        EXPECT_EQ(fieldText("NOME").toStdString(), "AnaZW");
        ASSERT_TRUE(detached.handler());
        detached.handler()(edtNome); // run exactly once, by the caller
    }
    EXPECT_EQ(seenByHandler.size(), 2);
    edtNome->setFocus();
    other->setFocus();
    EXPECT_EQ(seenByHandler.size(), 3) << "the handler is back";
}

TEST_F(DbControlsTest, DetachingGivesTheHandlerBackWhenTheCheckFails)
{
    int calls = 0;
    edtNome->setOnExit([&](QObject*) {
        ++calls;
        throw SilentAbort();
    });
    try {
        DetachedExitHandler detached(edtNome);
        detached.handler()(edtNome);
    } catch (const SilentAbort&) {
    }
    ASSERT_TRUE(edtNome->onExit());
    EXPECT_EQ(calls, 1);
}

// A value the field's check refuses stays typed in the control, and the
// user stays on it; the exit handler does not run.
TEST_F(DbControlsTest, ARefusedValueKeepsTheTextAndTheFocus)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        const char* field;
        QWidget* control;
        ExitEventSource* exits;
        std::function<QString()> shown;
    };
    const Case cases[] = {
        {"NOME", edtNome, edtNome, [this] { return edtNome->text(); }},
        {"OBS", memObs, memObs, [this] { return memObs->toPlainText(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        db::Field& field = query.fieldByName(QString::fromLatin1(c.field));
        const QString before = field.asString();
        field.setOnValidate([](db::Field&) { throw SilentAbort(); });
        int exits = 0;
        c.exits->setOnExit([&](QObject*) { ++exits; });
        c.control->setFocus();
        QTest::keyClicks(c.control, "Q");
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.control->hasFocus());
        EXPECT_TRUE(c.shown().contains(QLatin1Char('Q')));
        EXPECT_EQ(field.asString(), before);
        EXPECT_EQ(exits, 0);

        // Accepted at last, the value goes in and the user moves on.
        field.setOnValidate(nullptr);
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(other->hasFocus());
        EXPECT_TRUE(field.asString().contains(QLatin1Char('Q')));
        EXPECT_EQ(exits, 1);
        c.exits->setOnExit(nullptr);
    }
}

TEST_F(DbControlsTest, NoOpenQueryMeansNoEditing)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    query.close();
    chkAtivo->click();
    EXPECT_FALSE(chkAtivo->isChecked());
    edtNome->setFocus();
    QTest::keyClicks(edtNome, "abc");
    EXPECT_TRUE(edtNome->text().isEmpty());
}

} // namespace
} // namespace platform::ui
