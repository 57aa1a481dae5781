#include "testdatabase.h"

#include "platform/db/datalink.h"
#include "platform/db/datasource.h"
#include "platform/db/databaseerror.h"
#include "platform/db/updatesql.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform::db {
namespace {

using testing::TestDatabase;

// Writes down every notification in one line of text.
class RecordingLink : public DataLink {
public:
    QStringList log;
    // A value typed into the control but not yet written to its field.
    QString pendingText;
    QString fieldName = QStringLiteral("NOME");

    void dataSetChanged() override { log << QStringLiteral("dataSet"); }
    void dataSetScrolled(int distance) override { log << QStringLiteral("scroll %1").arg(distance); }
    void recordChanged() override { log << QStringLiteral("record"); }
    void fieldChanged(Field& field) override { log << QStringLiteral("field ") + field.fieldName(); }
    void stateChanged(DataSetState state) override { log << QStringLiteral("state %1").arg(static_cast<int>(state)); }
    void updateRecord() override
    {
        log << QStringLiteral("update");
        if (!pendingText.isNull()) {
            dataSet()->fieldByName(fieldName).setAsString(pendingText);
            pendingText = QString();
        }
    }
    QString take()
    {
        const QString text = log.join(QLatin1String(", "));
        log.clear();
        return text;
    }
};

class DataLinkTest : public ::testing::Test {
protected:
    DataLinkTest()
        : db(QStringLiteral("create table t(id integer, nome varchar(10));"
                            "insert into t values(1, 'a'); insert into t values(2, 'b');"))
    {
        q.setSql({QStringLiteral("select id, nome from t order by id")});
        q.setCachedUpdates(true);
        link.setDataSource(&source);
        link.take();
    }

    TestDatabase db;
    Query q{QStringLiteral("Data_Base")};
    DataSource source{&q};
    RecordingLink link;
};

// state numbers: 0 inactive, 1 browse, 2 edit, 3 insert
TEST_F(DataLinkTest, NotificationsOfEachOperation)
{
    const struct {
        const char* what;
        std::function<void(Query&)> run;
        const char* expected;
    } steps[] = {
        {"open", [](Query& x) { x.open(); }, "state 1, dataSet"},
        {"next", [](Query& x) { x.next(); }, "scroll 1"},
        {"next at end", [](Query& x) { x.next(); }, ""},
        {"edit", [](Query& x) { x.edit(); }, "state 2"},
        {"set field", [](Query& x) { x.fieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("z")); },
         "field nome"},
        {"post", [](Query& x) { x.post(); }, "update, state 1, record"},
        {"edit and cancel",
         [](Query& x) {
             x.edit();
             x.cancel();
         },
         "state 2, state 1, record"},
        {"insert", [](Query& x) { x.insert(); }, "dataSet, state 3"},
        {"cancel insert", [](Query& x) { x.cancel(); }, "state 1, dataSet"},
        {"delete", [](Query& x) { x.deleteRecord(); }, "state 1, dataSet"},
        {"cancel updates", [](Query& x) { x.cancelUpdates(); }, "dataSet"},
        {"close", [](Query& x) { x.close(); }, "state 0, dataSet"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.run(q);
        EXPECT_EQ(link.take(), QString::fromUtf8(step.expected));
    }
}

TEST_F(DataLinkTest, PendingControlValueIsWrittenBeforePost)
{
    q.open();
    q.edit();
    link.pendingText = QStringLiteral("typed");
    q.post();
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("typed"));

    // Scrolling away asks too, and the typed value makes the record modified.
    q.edit();
    link.pendingText = QStringLiteral("also");
    q.next();
    q.prior();
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("also"));
}

TEST_F(DataLinkTest, LinksAndSourcesMayGoFirst)
{
    q.open();
    link.take();
    {
        RecordingLink shortLived;
        shortLived.setDataSource(&source);
        EXPECT_TRUE(shortLived.active());
    }
    auto second = std::make_unique<DataSource>(&q);
    RecordingLink other;
    other.setDataSource(second.get());
    second.reset();
    EXPECT_EQ(other.dataSource(), nullptr);
    q.next();  // would touch the freed link or source if they were still registered
    EXPECT_EQ(link.take(), QStringLiteral("scroll 1"));
}

TEST(DataLinkLifetime, QueryMayGoFirst)
{
    TestDatabase db;
    DataSource source;
    RecordingLink link;
    link.setDataSource(&source);
    {
        Query q(QStringLiteral("Data_Base"));
        source.setDataSet(&q);
        EXPECT_EQ(link.dataSet(), &q);
    }
    EXPECT_EQ(source.dataSet(), nullptr);
    EXPECT_FALSE(link.active());
}

}  // namespace
}  // namespace platform::db
