// Every object the schema's header lists exists in the engine's catalog once
// the schema scripts have run.
#include "erptest.h"

#include <QRegularExpression>

namespace erp::test {
namespace {

struct ListedObject {
    QString kind;     // TABLE, VIEW, SEQUENCE, COLUMNS, ROUTINE, ROLE
    QString name;     // SCHEMA.NAME or SCHEMA.PACKAGE.NAME
    QStringList columns;
};

// The list between "Objects the system uses:" and "End of objects.", with
// the COLUMNS entries' continuation lines joined.
QVector<ListedObject> listedObjects()
{
    const QStringList lines = scriptText(QStringLiteral(":/erp/schema/01_korva.sql")).split(QLatin1Char('\n'));
    QVector<ListedObject> out;
    bool inList = false;
    static const QRegularExpression entry(QStringLiteral("^--   (TABLE|VIEW|SEQUENCE|COLUMNS|ROUTINE|ROLE) ([A-Z0-9_.]+)(:(.*))?$"));
    static const QRegularExpression continuation(QStringLiteral("^--     (.*)$"));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed().isEmpty() ? QString() : raw;
        if (line.contains(QLatin1String("Objects the system uses:"))) {
            inList = true;
            continue;
        }
        if (line.contains(QLatin1String("End of objects.")))
            break;
        if (!inList)
            continue;
        auto split = [](const QString& text) {
            QStringList names;
            for (const QString& c : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
                names << c.trimmed();
            return names;
        };
        if (const auto m = entry.match(line); m.hasMatch()) {
            out.append({m.captured(1), m.captured(2), split(m.captured(4))});
        } else if (const auto c = continuation.match(line); c.hasMatch() && !out.isEmpty() && out.back().kind == QLatin1String("COLUMNS")) {
            out.back().columns << split(c.captured(1));
        } else {
            ADD_FAILURE() << "unreadable line in the object list: " << line.toStdString();
        }
    }
    return out;
}

TEST(ObjectList, EveryListedObjectExistsAfterCreateSchema)
{
    const QVector<ListedObject> objects = listedObjects();
    ASSERT_FALSE(objects.isEmpty()) << "the object list was not found";

    auto routines = erpRoutineRegistry();
    platform::oradb::EngineConnection c(QStringLiteral(":memory:"), QStringLiteral("KORVA"), routines);
    createSchema(c);
    const platform::oradb::Catalog& catalog = c.database().catalog();

    for (const ListedObject& o : objects) {
        SCOPED_TRACE((o.kind + QLatin1Char(' ') + o.name).toStdString());
        if (o.kind == QLatin1String("TABLE") || o.kind == QLatin1String("VIEW")) {
            const platform::oradb::CatalogTable* t = catalog.table(o.name);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->view, o.kind == QLatin1String("VIEW"));
            // Every listed table and view can be queried as the screens do.
            EXPECT_EQ(errorOf(c, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(o.name)), QString());
        } else if (o.kind == QLatin1String("SEQUENCE")) {
            EXPECT_NE(catalog.sequence(o.name), nullptr);
            EXPECT_EQ(errorOf(c, QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(o.name)), QString());
        } else if (o.kind == QLatin1String("COLUMNS")) {
            const platform::oradb::CatalogTable* t = catalog.table(o.name);
            ASSERT_NE(t, nullptr);
            EXPECT_FALSE(o.columns.isEmpty());
            for (const QString& column : o.columns)
                EXPECT_GE(t->columnIndex(column), 0) << column.toStdString();
        } else if (o.kind == QLatin1String("ROUTINE")) {
            EXPECT_NE(routines->find(o.name), nullptr);
        } else if (o.kind == QLatin1String("ROLE")) {
            // A known role with a wrong password is refused for the password, not as unknown.
            EXPECT_TRUE(errorOf(c, QStringLiteral("SET ROLE %1 IDENTIFIED BY \"x\"").arg(o.name)).startsWith(QLatin1String("ORA-01979")));
        }
    }
}

}  // namespace
}  // namespace erp::test
