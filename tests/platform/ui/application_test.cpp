#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/silentabort.h"
#include "platform/ui/waitcursor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace platform::ui {
namespace {

struct Box {
    MessageKind kind;
    QString text;
    ButtonSet buttons;
};

// Records every message box instead of showing it.
class BoxRecorder {
public:
    BoxRecorder()
        : hook_([this](MessageKind kind, const QString& text, ButtonSet buttons) {
            boxes.push_back({kind, text, buttons});
            return static_cast<int>(mrOk);
        })
    {
    }
    std::vector<Box> boxes;

private:
    ScopedMessageBoxHook hook_;
};

class Receiver : public QObject {
public:
    void fail() { throw std::runtime_error("boom"); }
    void abort() { throw SilentAbort(); }
    void take(bool checked) { received = checked; }
    bool received = false;
};

// What an event handler may throw, and what the user must see.
struct EscapeCase {
    const char* what;
    bool installHandler;
    void (Receiver::*slot)();
    int handlerCalls;
    int boxes;
};

TEST(GuardTest, AnExceptionEscapingAHandlerReachesTheApplicationObject)
{
    const EscapeCase cases[] = {
        {"installed handler gets the error", true, &Receiver::fail, 1, 0},
        {"without a handler a plain error box", false, &Receiver::fail, 0, 1},
        {"a silent abort shows nothing", true, &Receiver::abort, 0, 0},
        {"a silent abort shows nothing without a handler", false, &Receiver::abort, 0, 0},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Application app;
        BoxRecorder recorder;
        std::vector<QString> handled;
        if (c.installHandler)
            app.setExceptionHandler([&](std::exception_ptr error) { handled.push_back(exceptionText(error)); });
        QPushButton button;
        Receiver receiver;
        connectGuarded(&button, &QPushButton::clicked, &receiver, c.slot);
        button.click();
        ASSERT_EQ(static_cast<int>(handled.size()), c.handlerCalls);
        ASSERT_EQ(static_cast<int>(recorder.boxes.size()), c.boxes);
        if (!handled.empty()) {
            EXPECT_EQ(handled.front().toStdString(), "boom");
        }
        if (!recorder.boxes.empty()) {
            EXPECT_EQ(recorder.boxes.front().kind, MessageKind::Error);
            EXPECT_EQ(recorder.boxes.front().text.toStdString(), "boom");
            EXPECT_EQ(recorder.boxes.front().buttons, Buttons::Ok);
        }
    }
}

TEST(GuardTest, AFailingHandlerFallsBackToThePlainBox)
{
    Application app;
    BoxRecorder recorder;
    app.setExceptionHandler([](std::exception_ptr) { throw std::logic_error("handler broke"); });
    guarded([] { throw std::runtime_error("original"); });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes.front().text.toStdString(), "original");
}

TEST(GuardTest, WithoutAnApplicationObjectTheBoxStillShows)
{
    ASSERT_EQ(Application::current(), nullptr);
    BoxRecorder recorder;
    guarded([] { throw 42; });
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_FALSE(recorder.boxes.front().text.isEmpty());
}

TEST(GuardTest, SlotsGetTheSignalArgumentsTheyTakeAndDieWithTheReceiver)
{
    QPushButton button;
    button.setCheckable(true);
    auto receiver = std::make_unique<Receiver>();
    connectGuarded(&button, &QPushButton::clicked, receiver.get(), &Receiver::take);
    int lambdaCalls = 0;
    connectGuarded(&button, &QPushButton::clicked, receiver.get(), [&] { ++lambdaCalls; });
    button.click();
    EXPECT_TRUE(receiver->received);
    EXPECT_EQ(lambdaCalls, 1);
    receiver.reset();
    button.click(); // must not reach the freed receiver
    EXPECT_EQ(lambdaCalls, 1);
}

// A form whose key preview fails: the error must not cross the event loop.
class FailingKeyForm : public Form {
public:
    FailingKeyForm()
    {
        setKeyPreview(true);
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
    }
    QLineEdit* edit;

protected:
    void FormKeyPress(QObject*, QChar& Key) override
    {
        if (Key == QLatin1Char('x'))
            throw std::runtime_error("key preview failed");
    }
};

TEST(GuardTest, AnExceptionInAFormsKeyPreviewReachesTheHandler)
{
    Application app;
    BoxRecorder recorder;
    std::vector<QString> handled;
    app.setExceptionHandler([&](std::exception_ptr error) { handled.push_back(exceptionText(error)); });
    FailingKeyForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.edit->setFocus();
    QTest::keyClicks(form.edit, "axb");
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled.front().toStdString(), "key preview failed");
    EXPECT_EQ(form.edit->text().toStdString(), "axb") << "a failed preview leaves the key to the control";
}

TEST(ApplicationTest, OwnsItsFormsAndFreesThemLastFirst)
{
    QPointer<QWidget> kept;
    QPointer<QWidget> freedEarly;
    {
        Application app;
        EXPECT_FALSE(app.ownsQtApplication()) << "the host's QApplication is used";
        EXPECT_EQ(Application::current(), &app);
        kept = app.createForm<Form>();
        freedEarly = app.createForm<Form>();
        delete freedEarly.data();
        ASSERT_EQ(app.forms().size(), 1u);
        EXPECT_EQ(app.forms().front(), kept.data());
        EXPECT_THROW(Application second, std::logic_error);
    }
    EXPECT_TRUE(kept.isNull());
    EXPECT_EQ(Application::current(), nullptr);
}

TEST(ApplicationTest, ShortDateFormatIsTheLibrarys)
{
    Application app;
    EXPECT_EQ(app.formatSettings().shortDateFormat.toStdString(), "dd/mm/yyyy");
}

TEST(WaitCursorTest, RestoresTheCursorOnEveryPath)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        WaitCursor sql(WaitCursorKind::SqlWait);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        {
            WaitCursor hourglass(WaitCursorKind::HourGlass);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        throw std::runtime_error("database failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace platform::ui
