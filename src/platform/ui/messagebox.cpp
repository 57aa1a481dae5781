#include "platform/ui/messagebox.h"

#include "platform/ui/application.h"
#include "platform/ui/translationtable.h"
#include "platform/ui/translator.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace platform::ui {

namespace {

MessageBoxHook& installedHook()
{
    static MessageBoxHook hook;
    return hook;
}

QString messageText(MessageText which)
{
    if (Translator* translator = Translator::active())
        return translator->message(which);
    Application* app = Application::current();
    const Language language = app ? app->languageDispatcher().activeLanguage() : Language::Portuguese;
    return standardMessageTexts().find(which, language).value_or(QString());
}

MessageText captionOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Confirmation:
        return MessageText::ConfirmationCaption;
    case MessageKind::Warning:
        return MessageText::WarningCaption;
    case MessageKind::Error:
        return MessageText::ErrorCaption;
    case MessageKind::Information:
        break;
    }
    return MessageText::InformationCaption;
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

int escapeAnswer(ButtonSet buttons)
{
    if (buttons.testFlag(Button::Cancel))
        return mrCancel;
    if (buttons.testFlag(Button::No))
        return mrNo;
    return mrOk;
}

} // namespace

int messageBox(const QString& text, MessageKind kind, ButtonSet buttons)
{
    if (buttons == ButtonSet())
        buttons = Buttons::Ok;
    if (const MessageBoxHook& hook = installedHook())
        return hook(kind, text, buttons);

    QMessageBox box(iconOf(kind), messageText(captionOf(kind)), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    struct Choice {
        Button button;
        MessageText caption;
        QMessageBox::ButtonRole role;
        int result;
    };
    // In the order the platform shows them; the first is the default.
    static constexpr Choice choices[] = {
        {Button::Yes, MessageText::YesButton, QMessageBox::YesRole, mrYes},
        {Button::No, MessageText::NoButton, QMessageBox::NoRole, mrNo},
        {Button::Ok, MessageText::OkButton, QMessageBox::AcceptRole, mrOk},
        {Button::Cancel, MessageText::CancelButton, QMessageBox::RejectRole, mrCancel},
    };
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (const Choice& choice : choices) {
        if (!buttons.testFlag(choice.button))
            continue;
        QPushButton* pushButton = box.addButton(messageText(choice.caption), choice.role);
        if (answers.empty())
            box.setDefaultButton(pushButton);
        answers.emplace_back(pushButton, choice.result);
    }
    box.exec();
    for (const auto& [button, result] : answers)
        if (box.clickedButton() == button)
            return result;
    return escapeAnswer(buttons);
}

ScopedMessageBoxHook::ScopedMessageBoxHook(MessageBoxHook hook)
    : previous_(std::exchange(installedHook(), std::move(hook)))
{
}

ScopedMessageBoxHook::~ScopedMessageBoxHook()
{
    installedHook() = std::move(previous_);
}

} // namespace platform::ui
