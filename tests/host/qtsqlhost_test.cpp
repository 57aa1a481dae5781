// The plug-in inside a host that connects through Qt SQL: DBSync attaches
// to the host's own QSqlDatabase connection by its registered handle and
// works in its session.
#include "qtsqlhostfixture.h"

#include "library/databaseroutines.h"
#include "library/datamodule.h"
#include "library/lifecycle.h"

#include "platform/db/databaseerror.h"
#include "platform/ui/application.h"
#include "platform/ui/languagedispatcher.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"

#include <QDialog>
#include <QTemporaryDir>

#include <memory>

namespace qtsqlhost_test {
namespace {

// Every message box and dialog the library shows, answered with OK.
class ShownTexts {
public:
    // Filled by both hooks below, so a test that expects silence checks that this list is empty.
    // It is declared before the hooks so that it exists before they can write to it and outlives
    // them.
    QStringList texts;

private:
    // Returning a result here answers the box at once, so an unexpected message ends up as
    // recorded text instead of a wait for a click.
    platform::ui::ScopedMessageBoxHook boxes_{[this](platform::ui::MessageKind, const QString& text, platform::ui::ButtonSet) {
        texts << text;
        return static_cast<int>(platform::ui::mrOk);
    }};
    platform::ui::ScopedModalHook dialogs_{[this](QDialog& dialog) {
        texts << platform::ui::dialogText(dialog);
        return static_cast<int>(platform::ui::mrOk);
    }};
};

// Runs the library in the test's own process against the host connection that the base fixture
// opens. A test calls dbSync() first, then uses the library's routines and compares their results
// with what the host's session and the server see.
class PlugInInAQtSqlHost : public QtSqlHostFixture {
protected:
    void SetUp() override
    {
        QtSqlHostFixture::SetUp();
        ASSERT_TRUE(hostFolder_.isValid());
        openHost();
        library_ = std::make_unique<library::Lifecycle>(library::LibraryOptions{hostFolder_.path(), {}, Clocks::system()});
    }

    void TearDown() override
    {
        // Reverse order of SetUp: the library goes while the fixture it was built on still stands.
        library_.reset();
        QtSqlHostFixture::TearDown();
    }

    // DBSync as the host calls it, after writing its session rows.
    void dbSync(const QString& language = QStringLiteral("3"))
    {
        // The tests read these values back through Database1. In LANGUAGE, "3" selects English and
        // "2" Spanish.
        writeSession({{QStringLiteral("QT DRIVER"), QStringLiteral("QPSQL")},
                      {QStringLiteral("SERVER NAME"), databaseName},
                      {QStringLiteral("USER NAME"), pgtest::PgServer::user()},
                      {QStringLiteral("LANGUAGE"), language},
                      {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("4")}});
        library_->DBSync(reinterpret_cast<platform::db::ConnectionHandle>(handle));
    }

    QTemporaryDir hostFolder_;
    ShownTexts shown_;
    std::unique_ptr<library::Lifecycle> library_;
};

TEST_F(PlugInInAQtSqlHost, DBSyncAttachesToTheHostsSessionAndConsumesItsRows)
{
    // Written in a transaction the host keeps open: only its own session sees the row.
    QSqlDatabase::database(QString::fromLatin1(kHostConnection), false).transaction();
    // The name lacks the *BDE* mark, so DBSync leaves this row in place for the lookup below.
    hostExec(QStringLiteral("insert into korva.korva_session (name, c_value) values ('SÓ DO HOST', 'sessão')"));
    dbSync();

    EXPECT_TRUE(shown_.texts.isEmpty()) << shown_.texts.join(QLatin1Char('\n')).toStdString();
    const platform::db::Database& database = DataModule_Library->Database1;
    EXPECT_TRUE(database.isAttached());
    EXPECT_EQ(database.paramValue(QStringLiteral("QT DRIVER")), QStringLiteral("QPSQL"));
    EXPECT_EQ(database.paramValue(QStringLiteral("SERVER NAME")), databaseName);
    EXPECT_EQ(database.paramValue(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("4"));
    EXPECT_EQ(library_->application().languageDispatcher().activeLanguage(), platform::ui::Language::English);
    // Counted in the host's session, since the open transaction hides its changes from other
    // sessions.
    EXPECT_EQ(hostScalar(QStringLiteral("select count(*) from korva.korva_session where name like '*BDE*%'")), 0);

    // Finding the uncommitted row proves that the library queries through the host's session; a
    // second connection would find nothing.
    QVariant value;
    RetornaValorCampo(QStringLiteral("korva.korva_session"), QStringLiteral("c_value"), QStringLiteral("name"), value,
                      QStringLiteral("SÓ DO HOST"));
    EXPECT_EQ(value, QStringLiteral("sessão"));
    // The rollback also shows that the library committed nothing: a commit in DBSync or the lookup
    // would have kept the row, and the count below would be 1.
    QSqlDatabase::database(QString::fromLatin1(kHostConnection), false).rollback();
    EXPECT_EQ(pgtest::PgServer::shared().scalar(QStringLiteral("select count(*) from korva.korva_session"), databaseName), 0);
}

TEST_F(PlugInInAQtSqlHost, TheSharedRoutinesThatNeedNoErpTableRunOnTheHostsServer)
{
    hostExec(QStringLiteral("insert into korva.korva_session (name, c_value, n_value) values ('OUTRO', 'valor', 7)"));
    dbSync(QStringLiteral("2"));
    EXPECT_EQ(library_->application().languageDispatcher().activeLanguage(), platform::ui::Language::Spanish);

    EXPECT_EQ(RetornaUsuario(), pgtest::PgServer::user());
    const QDateTime server = DataHoraServidor();
    const QDateTime utcNow = QDateTime::currentDateTimeUtc();
    // The UTC clock reading is rebuilt as a local time, so that it compares with a server reading
    // held as local time. On a machine at UTC-3, 12:00 UTC becomes 12:00 local, and a server
    // reading of 12:02 differs by 120 seconds; without the rebuilding it would differ by 10920.
    EXPECT_LT(std::abs(QDateTime(utcNow.date(), utcNow.time()).secsTo(server)), 300) << server.toString().toStdString();
    EXPECT_EQ(RetornaNomeEmpresa(0), QStringLiteral("<Todas>"));

    const std::unique_ptr<platform::db::Params> row = RetornaRegistro(
        QStringLiteral("korva.korva_session"), QStringLiteral("c_value, n_value"), QStringLiteral("name"), QStringLiteral("OUTRO"));
    // Fatal on null, because the next lines dereference the row.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->paramByName(QStringLiteral("c_value")).asString(), QStringLiteral("valor"));
    EXPECT_EQ(row->paramByName(QStringLiteral("n_value")).asString(), QStringLiteral("7"));
    // The hooks answer error boxes unseen, so this check is what would reveal one.
    EXPECT_TRUE(shown_.texts.isEmpty()) << shown_.texts.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PlugInInAQtSqlHost, AConnectionTheHostClosedIsAClearError)
{
    dbSync();
    // The false argument keeps QSqlDatabase::database() from opening the connection; this only
    // fetches it to close it.
    QSqlDatabase::database(QString::fromLatin1(kHostConnection), false).close();
    try {
        RetornaUsuario();
        FAIL() << "a closed connection answered";
    } catch (const platform::db::DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("The host's Qt SQL connection 'ERP_Host_Test' is closed"));
    }
    // Each failed registration is followed directly by its message check, since the next failure
    // replaces the text.
    EXPECT_EQ(korva_qtsql_register("NAO_EXISTE"), nullptr);
    EXPECT_STREQ(korva_qtsql_errmsg(), "There is no Qt SQL connection named 'NAO_EXISTE'");
    // The name is still known to Qt after the close, so the reason differs from that for an
    // unknown name.
    EXPECT_EQ(korva_qtsql_register(kHostConnection), nullptr);
    EXPECT_STREQ(korva_qtsql_errmsg(), "The Qt SQL connection 'ERP_Host_Test' is not open");
}

}  // namespace
}  // namespace qtsqlhost_test
