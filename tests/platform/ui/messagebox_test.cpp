#include "platform/ui/application.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/singleform5.h"
#include "platform/ui/translator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace platform::ui {
namespace {

TEST(MessageBoxHookTest, TheHookSeesTheBoxAndItsAnswerIsTheResult)
{
    int calls = 0;
    ScopedMessageBoxHook outer([&](MessageKind kind, const QString& text, ButtonSet buttons) {
        ++calls;
        EXPECT_EQ(kind, MessageKind::Confirmation);
        EXPECT_EQ(text.toStdString(), "Deseja excluir registro?");
        EXPECT_EQ(buttons, Buttons::YesNo);
        return static_cast<int>(mrNo);
    });
    EXPECT_EQ(messageBox(QStringLiteral("Deseja excluir registro?"), MessageKind::Confirmation, Buttons::YesNo), mrNo);
    {
        ScopedMessageBoxHook inner([](MessageKind, const QString&, ButtonSet) { return static_cast<int>(mrYes); });
        EXPECT_EQ(messageBox(QStringLiteral("x"), MessageKind::Warning, Buttons::Ok), mrYes);
    }
    // The outer hook is back.
    messageBox(QStringLiteral("Deseja excluir registro?"), MessageKind::Confirmation, Buttons::YesNo);
    EXPECT_EQ(calls, 2);
}

// The real box, read and answered from the event loop it runs.
struct ShownBox {
    QString caption;
    QStringList buttons;
};

int answerBox(const QString& text, MessageKind kind, ButtonSet buttons, const QString& click, ShownBox& seen)
{
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.caption = box->windowTitle();
        QAbstractButton* toClick = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            if (b->text() == click)
                toClick = b;
        }
        if (toClick)
            toClick->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    return messageBox(text, kind, buttons);
}

struct BoxCase {
    Language language;
    MessageKind kind;
    ButtonSet buttons;
    const char* click; // empty: Esc
    const char* caption;
    QStringList buttonTexts;
    int result;
};

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These tests answer the real box.
        realBox = std::make_unique<ScopedMessageBoxHook>(MessageBoxHook());
        form = app.createForm<TF_Single_Form5>();
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override { app.languageDispatcher().setActiveLanguage(Language::Portuguese); }

    Application app;
    std::unique_ptr<ScopedMessageBoxHook> realBox;
    TF_Single_Form5* form = nullptr;
};

TEST_F(MessageBoxTest, CaptionsAndButtonsFollowTheActiveFormsLanguage)
{
    const BoxCase cases[] = {
        {Language::Portuguese, MessageKind::Confirmation, Buttons::YesNoCancel, "&Não", "Confirmação",
         {"&Sim", "&Não", "Cancela"}, mrNo},
        {Language::Portuguese, MessageKind::Confirmation, Buttons::YesNo, "&Sim", "Confirmação", {"&Sim", "&Não"}, mrYes},
        {Language::Spanish, MessageKind::Warning, Buttons::Ok, "OK", "Advertência", {"OK"}, mrOk},
        {Language::Spanish, MessageKind::Information, Buttons::YesNoCancel, "Cancela", "Informacíon",
         {"&Si", "&No", "Cancela"}, mrCancel},
        {Language::English, MessageKind::Error, Buttons::No, "&No", "Error", {"&No"}, mrNo},
        {Language::English, MessageKind::Confirmation, Buttons::YesNoCancel, "", "Confirm", {"&Yes", "&No", "Cancel"},
         mrCancel},
        {Language::English, MessageKind::Confirmation, Buttons::YesNo, "", "Confirm", {"&Yes", "&No"}, mrNo},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.caption);
        app.languageDispatcher().setActiveLanguage(c.language);
        ShownBox seen;
        const int result = answerBox(QStringLiteral("Texto"), c.kind, c.buttons, QString::fromUtf8(c.click), seen);
        EXPECT_EQ(seen.caption, QString::fromUtf8(c.caption));
        // The platform's style decides the order on screen.
        QStringList expected = c.buttonTexts;
        expected.sort();
        seen.buttons.sort();
        EXPECT_EQ(seen.buttons, expected);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(MessageBoxTest, AFormsOwnTableOverridesTheStandardTexts)
{
    form->translation(TranslationTable().message(MessageText::ErrorCaption, {"Falha", "", "Failure"}));
    ShownBox seen;
    answerBox(QStringLiteral("Texto"), MessageKind::Error, Buttons::Ok, QStringLiteral("OK"), seen);
    EXPECT_EQ(seen.caption.toStdString(), "Falha");
}

} // namespace
} // namespace platform::ui
