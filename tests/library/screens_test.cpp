// The screen exports: the clock check of a modal call, modeless calls, the
// library-wide reference, and a screen that is not part of the build.
#include "libraryfixture.h"

#include "library/screens.h"

#include "platform/db/databaseerror.h"
#include "platform/ui/application.h"

#include <QPointer>
#include <QTimer>

namespace library_test {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

const QDateTime kServerTime(QDate(2024, 3, 15), QTime(10, 30, 0));

// Replaces the transport parameters screen's factory for the test's life:
// each call makes a plain window and records it. The library installs its
// own at start-up, so the test's goes in after each start.
class ScreenFixture : public LibraryFixture {
protected:
    void start(Clocks clocks = Clocks::system())
    {
        LibraryFixture::start(std::move(clocks));
        setScreenFactory(LibraryScreen::ParametrosTransportadora,
                         [this](platform::ui::Application& owner, QPointer<QWidget>& reference) {
                             auto* screen = owner.createForm<QWidget>();
                             reference = screen;
                             referenceWhenCreated.push_back(reference);
                             created.emplace_back(screen);
                             // A modal screen is closed by its user once it runs.
                             QTimer::singleShot(0, screen, [screen] {
                                 shownModally = screen->isVisible() && screen->isModal();
                                 screen->close();
                             });
                             return screen;
                         });
    }
    void TearDown() override
    {
        setScreenFactory(LibraryScreen::ParametrosTransportadora, {});
        LibraryFixture::TearDown();
    }

    // Clocks at a fixed distance from each other.
    void startWithLocalClockAhead(std::chrono::seconds ahead)
    {
        start(Clocks{[] { return kServerTime; }, [ahead] { return kServerTime.addSecs(ahead.count()); }});
    }

    std::vector<QPointer<QWidget>> created;
    std::vector<QPointer<QWidget>> referenceWhenCreated;
    static inline bool shownModally = false;
};

TEST_F(ScreenFixture, AModalCallOpensWithinThreeHoursOfTheServerClockAndWarnsBeyond)
{
    struct Case {
        const char* what;
        seconds localAhead;
        bool opens;
    };
    const Case cases[] = {
        {"same time", seconds(0), true},
        {"local exactly 3 hours ahead", hours(3), true},
        {"local exactly 3 hours behind", -hours(3), true},
        {"local 3 hours and a second ahead", hours(3) + seconds(1), false},
        {"local 3 hours and a second behind", -hours(3) - seconds(1), false},
        {"local days behind", -hours(72), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWithLocalClockAhead(c.localAhead);
        recorder.boxes.clear();
        created.clear();
        shownModally = false;

        library->openScreen(LibraryScreen::ParametrosTransportadora, true);

        ASSERT_EQ(created.size(), 1u);
        EXPECT_TRUE(created[0].isNull()) << "a modal call frees its screen";
        EXPECT_EQ(shownModally, c.opens);
        if (c.opens) {
            EXPECT_TRUE(recorder.boxes.empty());
        } else {
            ASSERT_EQ(recorder.boxes.size(), 1u);
            EXPECT_EQ(recorder.boxes[0].kind, platform::ui::MessageKind::Warning);
            EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        }
    }
}

TEST_F(ScreenFixture, ModelessCallsNeverCheckTheClockAndEachMakesItsOwnScreen)
{
    startWithLocalClockAhead(-hours(24 * 5));

    library->openScreen(LibraryScreen::ParametrosTransportadora, false);
    library->openScreen(LibraryScreen::ParametrosTransportadora, false);

    EXPECT_TRUE(recorder.boxes.empty());
    ASSERT_EQ(created.size(), 2u);
    const QWidget* first = created[0].data();
    const QWidget* second = created[1].data();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(referenceWhenCreated[1], created[1]) << "the reference is set before the screen's creation step ends";
    EXPECT_EQ(F_ParametrosTransportadora, created[1]);
    const std::vector<QWidget*> owned = library->application().forms();
    EXPECT_NE(std::find(owned.begin(), owned.end(), created[0].data()), owned.end());

    library->LibExit();
    EXPECT_FALSE(created[1].isNull()) << "LibExit leaves modeless screens with the application object";
}

TEST_F(ScreenFixture, BothClocksAreReadInEitherMode)
{
    int serverReads = 0;
    int localReads = 0;
    start(Clocks{[&] {
                     ++serverReads;
                     return kServerTime;
                 },
                 [&] {
                     ++localReads;
                     return kServerTime;
                 }});
    library->openScreen(LibraryScreen::ParametrosTransportadora, false);
    library->openScreen(LibraryScreen::ParametrosTransportadora, true);
    EXPECT_EQ(serverReads, 2);
    EXPECT_EQ(localReads, 2);
}

TEST_F(ScreenFixture, AServerClockThatCannotBeReadIsShownAndTheScreenFreed)
{
    start(Clocks{[]() -> QDateTime {
                     throw platform::db::DatabaseError(QStringLiteral("ORA-03113: end-of-file on communication channel"), 3113);
                 },
                 [] { return kServerTime; }});
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        recorder.boxes.clear();
        created.clear();

        library->openScreen(LibraryScreen::ParametrosTransportadora, modal);

        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_TRUE(recorder.boxes[0].text.startsWith(QStringLiteral("ORA-03113")));
        ASSERT_EQ(created.size(), 1u);
        EXPECT_TRUE(created[0].isNull());
    }
}

TEST_F(ScreenFixture, TheServerClockIsTheSessionsSysdate)
{
    start();
    library->DBSync(handle);

    library->openScreen(LibraryScreen::ParametrosTransportadora, true);

    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_TRUE(shownModally);
}

TEST_F(LibraryFixture, AScreenNotInThisBuildSaysSoInTheActiveLanguage)
{
    start();
    // A build without the gauging screen.
    setScreenFactory(LibraryScreen::AfericaoTemperaturaVeicular, {});
    const auto formsBefore = library->application().forms().size();  // the lookup and error dialogs
    library->openScreen(LibraryScreen::AfericaoTemperaturaVeicular, false);
    writeSession({{QStringLiteral("LANGUAGE"), QStringLiteral("2")}});
    library->DBSync(handle);
    library->openScreen(LibraryScreen::AfericaoTemperaturaVeicular, true);

    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].kind, platform::ui::MessageKind::Information);
    EXPECT_EQ(recorder.boxes[0].text,
              QStringLiteral("A tela \"Aferição Temperatura Veicular\" não está disponível nesta versão da biblioteca."));
    EXPECT_EQ(recorder.boxes[1].text,
              QStringLiteral("La pantalla \"Aferição Temperatura Veicular\" no está disponible en esta versión de la biblioteca."));
    EXPECT_EQ(library->application().forms().size(), formsBefore);
}

}  // namespace
}  // namespace library_test
