// Start-up, DBSync and release of the library as its host drives them.
#include "libraryfixture.h"

#include "library/datamodule.h"

#include "framework/globaldialogs.h"
#include "json/tabelasplugboleto.h"
#include "webservices/registration.h"

#include "platform/db/databaseerror.h"
#include "platform/db/formatsettings.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/languagedispatcher.h"

#include <vector>
#include <QPointer>

namespace library_test {
namespace {

using platform::ui::Language;

// The settings given to start() end up in Database1's driver name and parameter list without a
// connection being opened.
TEST_F(LibraryFixture, StartUpCreatesTheDataModuleUnconnectedWithTheInstallationSettings)
{
    LoginSettings login;
    login.driver = QStringLiteral("ORAENGINE");
    login.server = QStringLiteral("ERPPROD");
    login.user = QStringLiteral("KORVA");
    login.password = QStringLiteral("segredo");
    start(Clocks::system(), login);

    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(DataModule_Library->objectName(), QStringLiteral("DataModule_Library"));
    // The application object is the parent, so Qt would delete the data module with it if LibExit
    // had not freed it before.
    EXPECT_EQ(DataModule_Library->parent(), &library->application());
    const platform::db::Database& database = DataModule_Library->Database1;
    // The alias is found whatever its case, and the lookup must return this very object, since
    // queries reach the database by name.
    EXPECT_EQ(platform::db::Database::find(QStringLiteral("data_BASE")), &database);
    EXPECT_FALSE(database.connected());
    EXPECT_EQ(database.driverName(), QStringLiteral("ORAENGINE"));
    EXPECT_EQ(database.paramValue(QStringLiteral("SERVER NAME")), QStringLiteral("ERPPROD"));
    EXPECT_EQ(database.paramValue(QStringLiteral("USER NAME")), QStringLiteral("KORVA"));
    EXPECT_EQ(database.paramValue(QStringLiteral("PASSWORD")), QStringLiteral("segredo"));
    EXPECT_EQ(database.paramValue(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main, &library->application().languageDispatcher());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), Language::Portuguese);
    EXPECT_EQ(platform::db::displaySettings().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
}

// The host passes its parameters as "*BDE*" rows in a table private to its session. DBSync
// attaches Database1 to that session, takes the rows over as parameters and deletes them.
TEST_F(LibraryFixture, DBSyncAttachesTheHostSessionAndConsumesItsParameters)
{
    start();
    // A row of the host's session-private table is only visible in its session.
    host->executeScript(QStringLiteral("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE) VALUES ('HOST ONLY', 'x')"));
    writeSession({{QStringLiteral("SERVER NAME"), QStringLiteral("ERPPROD")},
                  {QStringLiteral("USER NAME"), QStringLiteral("JSILVA")},
                  {QStringLiteral("LANGUAGE"), QStringLiteral("3")},
                  {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("4")}});

    library->DBSync(handle);

    platform::db::Database& database = DataModule_Library->Database1;
    EXPECT_TRUE(database.isAttached());
    // The host's rows replace the whole list, in the order written and without their "*BDE*"
    // prefix; nothing of the start-up parameters, such as PASSWORD, is left.
    EXPECT_EQ(database.params(), (QStringList{QStringLiteral("SERVER NAME=ERPPROD"), QStringLiteral("USER NAME=JSILVA"),
                                              QStringLiteral("LANGUAGE=3"), QStringLiteral("DEFAULT COMPANY=4")}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), Language::English);
    // Only the prefixed rows are consumed. The "HOST ONLY" row is the host's own and must still be
    // there for the query below.
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%'")).toInt(), 0);
    platform::db::Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT C_VALUE FROM KORVA.KORVA_SESSION WHERE NAME = 'HOST ONLY'"));
    query.open();
    EXPECT_EQ(query.field(0).asString(), QStringLiteral("x"));

    // A second DBSync closes what the library had open before it switches.
    library->DBSync(handle);
    EXPECT_FALSE(query.active());
}

// A login of the library's own sets company and formats; on an attached handle that would change
// the host's session behind its back. The second round covers switching from a handle that is
// already attached.
TEST_F(LibraryFixture, TheAfterConnectStepNeverRunsOnTheHostsHandle)
{
    start();
    for (int call = 0; call < 2; ++call) {
        // Written anew in each round, because the DBSync before it has deleted the rows.
        writeSession({{QStringLiteral("DEFAULT COMPANY"), QStringLiteral("4")}});
        library->DBSync(handle);
    }
    // A login of its own would have set the company (4) and the formats.
    platform::db::Query query(QStringLiteral("Data_Base"));
    query.setSqlText(QStringLiteral("SELECT KORVA.PKG_KORVA.GET_EMPRESA FROM DUAL"));
    query.open();
    // DEFAULT COMPANY=4 was passed on as a parameter, yet the session's company is still null:
    // nothing has applied it.
    EXPECT_TRUE(query.field(0).isNull());
    EXPECT_TRUE(recorder.boxes.empty());
}

// Parameters do not carry over between calls: a DBSync that finds no rows empties the list and
// returns to Portuguese rather than keeping the previous language.
TEST_F(LibraryFixture, ASecondDBSyncWithoutRowsLeavesNoParametersAndPortuguese)
{
    start();
    writeSession({{QStringLiteral("LANGUAGE"), QStringLiteral("2")}, {QStringLiteral("USER NAME"), QStringLiteral("JSILVA")}});
    library->DBSync(handle);
    // Makes sure that the language really left Portuguese, as otherwise the last check would pass
    // without any reset.
    ASSERT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), Language::Spanish);

    library->DBSync(handle);

    EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
    EXPECT_TRUE(DataModule_Library->Database1.isAttached());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), Language::Portuguese);
}

TEST_F(LibraryFixture, TheLanguageParameterSwitchesOpenAndLaterForms)
{
    struct Case {
        const char* value;  // null: no LANGUAGE row
        const char* caption;
    };
    // The values 1, 2 and 3 choose Portuguese, Spanish and English. Text that is no number, an
    // empty value, a missing row and the out-of-range 9 all fall back to Portuguese, without a
    // message box.
    const Case cases[] = {
        {"2", "Parámetros"}, {"3", "Parameters"}, {"1", "Parâmetros"},
        {"abc", "Parâmetros"}, {"", "Parâmetros"}, {nullptr, "Parâmetros"}, {"9", "Parâmetros"},
    };
    start();
    // The captions stand in the order Portuguese, Spanish, English, the same order as the LANGUAGE
    // values 1 to 3.
    const platform::ui::TranslationTable table = platform::ui::TranslationTable().caption(
        {QStringLiteral("F_Teste")}, {QStringLiteral("Parâmetros"), QStringLiteral("Parámetros"), QStringLiteral("Parameters")});
    // The form gets the name under which the table lists its caption. It belongs to the
    // application object, so the forms of all cases stay open until the library goes.
    auto makeForm = [&] {
        auto* form = library->application().createForm<platform::ui::Form>();
        form->setObjectName(QStringLiteral("F_Teste"));
        form->translation(table);
        return form;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        // Start from Spanish so that a fall-back to Portuguese shows.
        writeSession({{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
        library->DBSync(handle);
        // Made while Spanish is active, so its title has to change under an open form when the
        // next DBSync picks another language.
        QPointer<platform::ui::Form> open = makeForm();
        if (c.value)
            writeSession({{QStringLiteral("LANGUAGE"), QString::fromUtf8(c.value)}});

        library->DBSync(handle);

        // The first check covers the form that was open during the switch, the second a form
        // created after it.
        EXPECT_EQ(open->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(makeForm()->windowTitle(), QString::fromUtf8(c.caption));
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

// DBSync reports a failure in one error box and returns normally, so no exception reaches the
// host.
TEST_F(LibraryFixture, BadHandlesAndAMissingSessionTableAreShownAndTheCallReturns)
{
    const auto noSessionTable = openHost(false);
    const platform::db::ConnectionHandle withoutTable = platform::db::registerConnection(noSessionTable);
    struct Case {
        const char* what;
        platform::db::ConnectionHandle handle;
        const char* message;
        bool attachedAfter;  // the steps before the failure stay done
    };
    // The order matters: start() leaves Database1 unattached and the first two cases must keep it
    // so. The missing table comes last, because there the attach succeeds before the read of the
    // parameters fails, and Database1 stays attached.
    const Case cases[] = {
        {"null handle", 0, "nulo", false},
        {"unknown handle", withoutTable + 1000, "Unknown connection handle", false},
        {"missing session table", withoutTable, "ORA-00942", true},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.boxes.clear();

        library->DBSync(c.handle);

        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].kind, platform::ui::MessageKind::Error);
        EXPECT_TRUE(recorder.boxes[0].text.contains(QString::fromUtf8(c.message))) << recorder.boxes[0].text.toStdString();
        EXPECT_EQ(DataModule_Library->Database1.isAttached(), c.attachedAfter);
    }
    // The library is still usable afterwards.
    writeSession({{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
    recorder.boxes.clear();
    library->DBSync(handle);
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), Language::Spanish);
    // The fixture unregisters only its own handle, so this one is released here, after Database1
    // has moved to the other session.
    platform::db::unregisterConnection(withoutTable);
}

// LibExit ends the data module but not the Lifecycle object, so a second LibExit finds nothing to
// do and a later DBSync builds the data module again. Screens belong to the application object and
// live until the Lifecycle itself is destroyed.
TEST_F(LibraryFixture, LibExitFreesTheGlobalsOnceAndAnotherCallStartsTheLibraryAgain)
{
    start();
    // A QPointer turns null when its object is destroyed, which tells a freed data module from one
    // whose global was merely cleared.
    QPointer<TDataModule_Library> dataModule = DataModule_Library;
    auto* screen = library->application().createForm<QWidget>();
    QPointer<QWidget> modeless(screen);

    library->LibExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_TRUE(dataModule.isNull());
    EXPECT_FALSE(library->started());
    EXPECT_FALSE(modeless.isNull()) << "screens opened without blocking stay with the application object";
    // The alias must be released too: a restart registers the same name, and a duplicate makes
    // start-up fail.
    EXPECT_EQ(platform::db::Database::find(QStringLiteral("Data_Base")), nullptr);

    library->LibExit();
    EXPECT_TRUE(recorder.boxes.empty());

    writeSession({{QStringLiteral("LANGUAGE"), QStringLiteral("3")}});
    library->DBSync(handle);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_TRUE(DataModule_Library->Database1.isAttached());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), Language::English);

    library.reset();
    EXPECT_TRUE(modeless.isNull()) << "the application object frees its screens when it goes";
}

// The dialog globals test as true from loading on, but the dialog behind each is created only when
// it is first used as a widget. LibExit resets them to null.
TEST_F(LibraryFixture, TheDialogsAreThereFromLoadMadeOnFirstUseAndAfterDBSyncEveryUncaughtErrorReachesTheErrorDialog)
{
    start();
    EXPECT_TRUE(F_PesquisaGlobal5 && F_PesquisaGlobal2 && F_PesquisaGlobal && F_Erro);
    // Loading lays out no text (that would load the fonts): each is made
    // when first used, owned by the application object.
    EXPECT_FALSE(F_PesquisaGlobal5.made() || F_PesquisaGlobal2.made() || F_PesquisaGlobal.made() || F_Erro.made());
    EXPECT_TRUE(library->application().forms().empty());
    // Converting the global to a pointer counts as its first use and creates the dialog; testing
    // it as a bool above did not. The list of forms then holds this dialog alone, as the other
    // three remain unmade.
    QWidget* const lookup = F_PesquisaGlobal5;
    EXPECT_EQ(library->application().forms(), std::vector<QWidget*>{lookup});
    EXPECT_EQ(lookup, static_cast<QWidget*>(F_PesquisaGlobal5)) << "made once";

    // Before DBSync the application object's plain box shows an error.
    platform::ui::guarded([] { throw platform::db::DatabaseError(QStringLiteral("ORA-00001: unique constraint (X) violated")); });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("ORA-00001: unique constraint (X) violated"));

    library->DBSync(handle);
    recorder.boxes.clear();
    platform::ui::guarded([] { throw platform::db::DatabaseError(QStringLiteral("ORA-00001: unique constraint (X) violated")); });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    // The host's bare session has no error package, so the dialog shows the raw text.
    EXPECT_TRUE(F_Erro->sMensagemTecnica.startsWith(QStringLiteral("ORA-00001: unique constraint (X) violated")));
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("ORA-00001: unique constraint (X) violated"));

    library->LibExit();
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
}

// Two lifetimes are involved: LibExit leaves the tables and registrations in place, and only
// destroying the Lifecycle removes them.
TEST_F(LibraryFixture, MappingTablesAndServiceRegistrationsLiveFromLoadToUnload)
{
    start();
    EXPECT_TRUE(json::tablesBuilt());
    EXPECT_TRUE(webservices::servicesRegistered());
    library->LibExit();
    EXPECT_TRUE(json::tablesBuilt()) << "LibExit frees only the five global objects";
    EXPECT_TRUE(webservices::servicesRegistered());
    library.reset();
    EXPECT_FALSE(json::tablesBuilt());
    EXPECT_FALSE(webservices::servicesRegistered());
}

TEST_F(LibraryFixture, AStartUpThatFailedIsShownByTheNextEntryPoint)
{
    // Another database already holds the library's alias.
    auto squatter = std::make_unique<platform::db::Database>(QStringLiteral("DATA_BASE"));
    // The alias is taken, whatever its case, so start-up fails. start() neither throws nor shows a
    // box; the failure only shows in started() and the null global.
    start();
    EXPECT_FALSE(library->started());
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_TRUE(recorder.boxes.empty()) << "nothing is shown while the host loads the library";

    library->DBSync(handle);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(recorder.boxes[0].text.contains(QStringLiteral("Duplicate database name")));

    // Frees the alias, so the next DBSync can complete the start-up that failed before; no new
    // Lifecycle is needed.
    squatter.reset();
    recorder.boxes.clear();
    library->DBSync(handle);
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_TRUE(library->started());
}

}  // namespace
}  // namespace library_test
