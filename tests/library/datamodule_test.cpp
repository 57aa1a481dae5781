// The data module: its login of its own, SetEmpresa and the grid translation file.
#include "libraryfixture.h"

#include "library/databaseroutines.h"
#include "library/datamodule.h"

#include "platform/db/databaseerror.h"
#include "platform/oradb/enginedriver.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridtexts.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace library_test {
namespace {

const QString kRolePassword = QStringLiteral("K7ROLE2024ABCDEFGHJKLMNPQRSTU");

// The installation settings point at an in-memory stand-in through a driver
// of the test's own; the stand-in's role accepts kRolePassword.
class SelfLogin : public LibraryFixture {
protected:
    void SetUp() override
    {
        // The base class opens the host session and registers its handle first. The login tests
        // don't use that handle: they go through the driver registered below.
        LibraryFixture::SetUp();
        // The variable belongs to the whole process, so its value is kept here before the next
        // line replaces it, for TearDown to write back.
        previousRolePassword_ = qgetenv("KORVA_ROLE_PASSWORD");
        qputenv("KORVA_ROLE_PASSWORD", kRolePassword.toUtf8());
        platform::oradb::registerEngineDriver(erp::erpRoutineRegistry(), kDriver);
    }
    void TearDown() override
    {
        // The base class destroys the library first, so the data module and its Database1 are gone
        // before the driver they logged in through is unregistered.
        LibraryFixture::TearDown();
        platform::db::unregisterDriver(kDriver);
        qputenv("KORVA_ROLE_PASSWORD", previousRolePassword_);
    }

    // The role password is the one setting that varies between callers. The connection password
    // keeps its default, and a test that needs another driver or an unreadable file changes the
    // returned copy.
    LoginSettings login(const QString& rolePassword) const
    {
        LoginSettings settings;
        settings.driver = kDriver;
        settings.server = QStringLiteral(":memory:");
        settings.user = QStringLiteral("JSILVA");
        settings.rolePassword = rolePassword;
        return settings;
    }

    // Registration, settings and unregistration must all use this one name, because Database1
    // finds its driver by it.
    static inline const QString kDriver = QStringLiteral("SELF_LOGIN_TEST");

private:
    QByteArray previousRolePassword_;
};

// Runs on the library's Database1, which is found by its alias, so the answer shows the state of
// that session. Field 0 is read without a check for an empty result: the statement must return a
// row.
QString scalarText(const QString& sql)
{
    platform::db::Query query(QStringLiteral("Data_Base"));
    query.setSqlText(sql);
    query.open();
    return query.field(0).asString();
}

// The library is started once; each case then edits the parameters of a closed Database1 and lets
// the next query log in by itself. A company of "4" is taken over, while a missing or non-numeric
// one ends as company 1.
TEST_F(SelfLogin, TheFirstQueryBeforeDBSyncLogsInWithTheRoleFormatsAndDefaultCompany)
{
    struct Case {
        const char* what;
        const char* defaultCompany;  // null: no such parameter
        const char* company;
    };
    const Case cases[] = {
        {"design-time value", "1", "1"},
        {"another company", "4", "4"},
        {"absent", nullptr, "1"},
        {"not a number", "abc", "1"},
    };
    start(Clocks::system(), login(kRolePassword));
    platform::db::Database& database = DataModule_Library->Database1;
    // Copied once before the loop, so each case starts from the original list and not from the
    // previous case's edits.
    const QStringList designTime = database.params();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the previous case's session. Without this the next query would reuse it, and the
        // changed parameter would not be seen by a new login.
        database.close();
        QStringList params;
        for (const QString& line : designTime)
            if (!line.startsWith(QStringLiteral("DEFAULT COMPANY=")))
                params << line;
        // The loop above has dropped the old line, so at most one DEFAULT COMPANY remains: the
        // case "4" leaves only "DEFAULT COMPANY=4", and a null leaves none.
        if (c.defaultCompany)
            params << QStringLiteral("DEFAULT COMPANY=") + QString::fromUtf8(c.defaultCompany);
        database.setParams(params);

        // What a screen opened before DBSync does first.
        DataHoraServidor();

        EXPECT_TRUE(database.connected());
        // Connected but not attached means that the library logged in itself instead of using a
        // host's handle.
        EXPECT_FALSE(database.isAttached());
        EXPECT_EQ(RetornaEmpresa().toString(), QString::fromUtf8(c.company));
        EXPECT_EQ(RetornaUsuario(), QStringLiteral("JSILVA"));
        EXPECT_EQ(scalarText(QStringLiteral("SELECT TO_CHAR(1234.5) FROM DUAL")), QStringLiteral("1234,5"))
            << "the session's formats come from KORVA.SET_NLS_PARAMETERS";
    }
}

// The two cases with an empty password differ only in unreadableFile: without it the message says
// that the password is not configured, with it the message names the file.
TEST_F(SelfLogin, ABadRolePasswordFailsTheQueryWithoutShowingThePassword)
{
    struct Case {
        const char* what;
        QString rolePassword;
        const char* message;
        QString unreadableFile = {};
    };
    const Case cases[] = {
        {"wrong", QStringLiteral("SENHAERRADA123"), "ORA-01979"},
        {"not configured", QString(), "não está configurada"},
        {"breaks the statement", QStringLiteral("ABC\" ; DROP"), "caracteres inválidos"},
        {"in a file that cannot be read", QString(), "/etc/korva/library.conf não pode ser lido",
         QStringLiteral("/etc/korva/library.conf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoginSettings settings = login(c.rolePassword);
        settings.unreadableFile = c.unreadableFile;
        // Settings are handed over only when the library is created, so each case needs a restart;
        // start() releases the previous library first.
        start(Clocks::system(), settings);
        try {
            RetornaEmpresa();
            ADD_FAILURE() << "the login succeeded";
        } catch (const platform::db::DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
            // Every string contains the empty string, so the check below would fail for the cases
            // that have no password.
            if (!c.rolePassword.isEmpty()) {
                EXPECT_FALSE(e.message().contains(c.rolePassword));
            }
        }
        EXPECT_FALSE(DataModule_Library->Database1.connected()) << "a session without its role is not kept";
    }
}

// A server whose errors repeat the statement they refused.
class EchoingConnection : public platform::db::Connection {
public:
    // Both open and execute repeat the statement, so the test does not depend on which of the two
    // the login uses for SET ROLE.
    std::unique_ptr<platform::db::Cursor> open(const platform::db::SqlStatement& statement) override
    {
        throw platform::db::DatabaseError(QStringLiteral("ORA-00900: invalid SQL statement: ") + statement.text, 900);
    }
    std::int64_t execute(const platform::db::SqlStatement& statement) override
    {
        throw platform::db::DatabaseError(QStringLiteral("ORA-00900: invalid SQL statement: ") + statement.text, 900);
    }
    void startTransaction() override {}
    void commit() override {}
    void rollback() override {}
    bool inTransaction() const override { return false; }
    void savepoint(const QString&) override {}
    void rollbackToSavepoint(const QString&) override {}
    void releaseSavepoint(const QString&) override {}
    QString driverName() const override { return QStringLiteral("ECHO"); }
};

TEST_F(SelfLogin, TheRolePasswordIsMaskedInAServersErrorThatRepeatsTheStatement)
{
    platform::db::registerDriver(QStringLiteral("ECHO_TEST"),
                                 [](const QStringList&) { return std::make_unique<EchoingConnection>(); });
    LoginSettings settings = login(kRolePassword);
    settings.driver = QStringLiteral("ECHO_TEST");
    start(Clocks::system(), settings);
    try {
        RetornaEmpresa();
        ADD_FAILURE() << "the login succeeded";
    } catch (const platform::db::DatabaseError& e) {
        // The error must stay useful: its code, its beginning and the statement up to the password
        // survive, and only the password itself is missing.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-00900"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY")));
        EXPECT_FALSE(e.message().contains(kRolePassword));
        EXPECT_EQ(e.code(), 900);
    }
    platform::db::unregisterDriver(QStringLiteral("ECHO_TEST"));
}

// DBSync puts Database1 on the host's handle. The company set through the data module can
// therefore be read back by hostScalar, which attaches a second Database to the same handle.
TEST_F(LibraryFixture, SetEmpresaMakesTheCompanyCurrentInTheAttachedSession)
{
    start();
    library->DBSync(handle);
    DataModule_Library->SetEmpresa(3);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL")).toInt(), 3);
}

// The empty-grid text of a grid of the kit.
QString emptyText(const platform::ui::Grid& grid)
{
    // The label is found by a name built from the grid's own, such as "GridAntes_View_EmptyText".
    // The fallback text matches no expected value, so a missing label fails the comparison instead
    // of dereferencing null.
    const auto* label = grid.findChild<QLabel*>(grid.objectName() + QStringLiteral("_View_EmptyText"));
    return label ? label->text() : QStringLiteral("(no label)");
}

TEST_F(LibraryFixture, TheGridTranslationFileBesideTheHostSetsEveryGridsOwnTexts)
{
    struct Case {
        const char* what;
        const char* file;  // null: no file
        const char* text;  // null: the built-in text
    };
    // With three sections the second one supplies the text; with a single section that one does. A
    // chosen language without the key, or a key outside any section, leaves the built-in text.
    const Case cases[] = {
        {"no file", nullptr, nullptr},
        {"second language of three", "[English]\nEmptyText=<No data to display>\n[Português]\nEmptyText=<Sem registros>\n"
                                     "[Español]\nEmptyText=<No hay datos>\n", "<Sem registros>"},
        {"one language: the last", "; only one\n[English]\nEMPTYTEXT = <No data to display>\n", "<No data to display>"},
        {"a language without the key", "[English]\nEmptyText=<No data>\n[Português]\n", nullptr},
        {"no languages", "EmptyText=<Órfão>\n", nullptr},
    };
    // Read before the first start(), while no translation file has been applied yet.
    const QString builtIn = platform::ui::gridTexts().emptyText;
    const QString path = QDir(hostFolder.path()).filePath(QStringLiteral("traducaodevexpress.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (c.file) {
            // The file is closed at the end of this block, so its content is on disk before
            // start() looks for it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        // One grid exists before the library starts and one is made afterwards: the translation
        // has to reach grids already on screen as well as later ones.
        platform::ui::Grid before(QStringLiteral("GridAntes"), nullptr);
        start();
        platform::ui::Grid after(QStringLiteral("GridDepois"), nullptr);

        const QString expected = c.text ? QString::fromUtf8(c.text) : builtIn;
        EXPECT_EQ(emptyText(before), expected);
        EXPECT_EQ(emptyText(after), expected);

        // Besides being checked here, this returns the shared texts to the built-in ones before
        // the next case starts.
        library->LibExit();
        EXPECT_EQ(emptyText(before), builtIn) << "freeing the data module gives the built-in texts back";
    }
}

}  // namespace
}  // namespace library_test
