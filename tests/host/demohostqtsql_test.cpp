// The demo host with --qt-driver: it connects to the tests' PostgreSQL
// server instead of the engine, and the plug-in it loads attaches to that
// connection and consumes the session rows in the host's own session.
#include "qtsqlhostfixture.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace qtsqlhost_test {
namespace {

using DemoHostThroughQtSql = QtSqlHostFixture;

// The server processes that ran a statement containing `text`, as the
// log prefixes them ("[pid] LOG:  ...").
QStringList sessionsThatRan(const QString& log, const QString& text)
{
    QStringList pids;
    static const QRegularExpression prefix(QStringLiteral("^\\[(\\d+)\\]"));
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (!line.contains(text, Qt::CaseInsensitive))
            continue;
        if (const QRegularExpressionMatch match = prefix.match(line); match.hasMatch())
            pids << match.captured(1);
    }
    pids.removeDuplicates();
    return pids;
}

TEST_F(DemoHostThroughQtSql, ThePlugInWorksInTheHostsSession)
{
    pgtest::PgServer& server = pgtest::PgServer::shared();
    server.execute(QStringLiteral("alter database %1 set log_statement = 'all'").arg(databaseName));
    QTemporaryDir shots;
    ASSERT_TRUE(shots.isValid());

    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KORVA_UNATTENDED"), QStringLiteral("1"));
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(DEMO_HOST),
               {QStringLiteral("--qt-driver"), QStringLiteral("QPSQL"), QStringLiteral("--server"), databaseName,
                QStringLiteral("--host"), server.socketDirectory(), QStringLiteral("--port"), QString::number(server.port()),
                QStringLiteral("--user"), pgtest::PgServer::user(), QStringLiteral("--language"), QStringLiteral("3"),
                QStringLiteral("--screenshot"), shots.path()});
    ASSERT_TRUE(host.waitForFinished(60000)) << "demo-host did not finish";
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    ASSERT_EQ(host.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(shots.path()).filePath(QStringLiteral("launcher.png"))));
    EXPECT_FALSE(errors.contains(QStringLiteral("DBSync"))) << errors.toStdString();

    // The rows were written and consumed, both in the host's one session.
    EXPECT_EQ(server.scalar(QStringLiteral("select count(*) from korva.korva_session"), databaseName), 0);
    const QString log = server.log();
    const QStringList writers = sessionsThatRan(log, QStringLiteral("INSERT INTO KORVA.KORVA_SESSION"));
    const QStringList consumers = sessionsThatRan(log, QStringLiteral("delete from korva.korva_session where name like '*BDE*%'"));
    ASSERT_EQ(writers.size(), 1) << log.toStdString();
    EXPECT_EQ(consumers, writers) << log.toStdString();
}

}  // namespace
}  // namespace qtsqlhost_test
