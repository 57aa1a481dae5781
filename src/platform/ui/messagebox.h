#pragma once

#include <QFlags>
#include <QString>

#include <functional>

namespace platform::ui {

enum class MessageKind { Information, Confirmation, Warning, Error };

enum class Button {
    Ok = 0x1,
    Yes = 0x2,
    No = 0x4,
    Cancel = 0x8,
};
Q_DECLARE_FLAGS(ButtonSet, Button)
Q_DECLARE_OPERATORS_FOR_FLAGS(ButtonSet)

// The button combinations the screens use.
namespace Buttons {
inline constexpr ButtonSet Ok{Button::Ok};
inline constexpr ButtonSet No{Button::No};
inline constexpr ButtonSet OkCancel{ButtonSet(Button::Ok) | Button::Cancel};
inline constexpr ButtonSet YesNo{ButtonSet(Button::Yes) | Button::No};
inline constexpr ButtonSet YesNoCancel{ButtonSet(Button::Yes) | Button::No | Button::Cancel};
} // namespace Buttons

// The answers, numbered as the screens compare them.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

// Shows a message box with the captions and button texts of the active
// form's translation table (the library's standard texts when the active
// window has none) and returns the answer. Closing the box without a button
// answers Cancel when offered, else No, else OK.
int messageBox(const QString& text, MessageKind kind, ButtonSet buttons);

// Answers message boxes instead of the user, for tests and unattended runs.
using MessageBoxHook = std::function<int(MessageKind kind, const QString& text, ButtonSet buttons)>;

// Installs a hook for its lifetime and puts the previous one back afterwards.
class ScopedMessageBoxHook {
public:
    explicit ScopedMessageBoxHook(MessageBoxHook hook);
    ~ScopedMessageBoxHook();
    ScopedMessageBoxHook(const ScopedMessageBoxHook&) = delete;
    ScopedMessageBoxHook& operator=(const ScopedMessageBoxHook&) = delete;

private:
    MessageBoxHook previous_;
};

} // namespace platform::ui
