// Logging in through QTSQL: the settings that choose the Qt driver, its
// options and the lock timeout, and the server's refusal kept as it said it.
#include "servertest.h"

#include <QRegularExpression>

namespace pgtest {
namespace {

using platform::db::Database;
using platform::db::DatabaseError;

QString currentUser(const QString& alias)
{
    platform::db::Query q(alias);
    q.setSqlText(QStringLiteral("select current_user"));
    q.open();
    return q.field(0).asString();
}

TEST_P(ServerTest, TheSettingsChooseTheQtDriverAndItsOptions)
{
    QStringList withoutQtDriver = params().filter(QRegularExpression(QStringLiteral("^(?!QT DRIVER=)")));
    const struct {
        QString driver;
        QStringList params;
    } cases[] = {
        // The installation's driver setting alone names the Qt driver.
        {GetParam() == QLatin1String("QODBC") ? QStringLiteral("QODBC") : QStringLiteral("QTSQL"),
         GetParam() == QLatin1String("QODBC") ? withoutQtDriver : params()},
        // The Qt driver's own options go to it as they are.
        {QStringLiteral("QTSQL"),
         params() << (GetParam() == QLatin1String("QODBC") ? QStringLiteral("QT OPTIONS=SQL_ATTR_LOGIN_TIMEOUT=5")
                                                          : QStringLiteral("QT OPTIONS=connect_timeout=5"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver.toStdString() + " " + c.params.join(QLatin1Char(';')).toStdString());
        Database db(QStringLiteral("Server_Test_Login"));
        db.setDriverName(c.driver);
        db.setParams(c.params);
        EXPECT_EQ(currentUser(QStringLiteral("Server_Test_Login")), PgServer::user());
    }
}

TEST_P(ServerTest, ALoginTheServerRefusesIsItsOwnError)
{
    const struct {
        const char* setting;
        const char* error;
    } cases[] = {
        {"LOCK TIMEOUT=logo", "LOCK TIMEOUT takes seconds, not 'logo'"},
        {"USER NAME=NINGUEM", "role \"NINGUEM\" does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Database db(QStringLiteral("Server_Test_Login"));
        db.setDriverName(QStringLiteral("QTSQL"));
        const QString setting = QString::fromLatin1(c.setting);
        QStringList changed = params().filter(QRegularExpression(QStringLiteral("^(?!%1=)").arg(setting.section(QLatin1Char('='), 0, 0))));
        db.setParams(changed << setting);
        try {
            db.open();
            FAIL() << "logged in";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.error))) << error.message().toStdString();
        }
        EXPECT_FALSE(db.connected());
    }
}

PGTEST_BOTH_DRIVERS(ServerTest);

}  // namespace
}  // namespace pgtest
