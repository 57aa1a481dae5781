#pragma once

#include "platform/db/formatsettings.h"
#include "platform/ui/languagedispatcher.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QApplication;

namespace platform::ui {

class QtTranslations;

// True where no window could be shown: a Unix desktop system with no X11 or
// Wayland session and no Qt platform chosen (a service, a batch run). A Qt
// application made here would end the process; the library's own draws
// offscreen instead, and its message boxes are answered unattended.
bool withoutDisplay();

// The library's application object: owner of the library's forms, keeper of
// the formatting settings, the language dispatcher and the handler of
// exceptions that no code catches. One exists at a time; it creates a
// QApplication only when the host process has none.
class Application : public QObject {
    Q_OBJECT

public:
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application object, or none.
    static Application* current();

    // True when this object made the QApplication because the host had none.
    bool ownsQtApplication() const { return ownedQtApp_ != nullptr; }

    // The separators and short date of every value shown: the dataset
    // layer's display settings, which fields and grids read.
    const db::FormatSettings& formatSettings() const { return db::displaySettings(); }
    void setFormatSettings(const db::FormatSettings& settings) { db::setDisplaySettings(settings); }

    LanguageDispatcher& languageDispatcher() { return dispatcher_; }

    // Takes ownership of a top-level form; it is freed with this object
    // (the last one adopted first) unless it was freed before.
    template <class T>
    T* adopt(T* form)
    {
        forms_.emplace_back(form);
        return form;
    }
    template <class T, class... Args>
    T* createForm(Args&&... args)
    {
        return adopt(new T(std::forward<Args>(args)...));
    }
    std::vector<QWidget*> forms() const;

    // Until a handler is installed, uncaught exceptions get a plain error box.
    void setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }
    bool hasExceptionHandler() const { return static_cast<bool>(handler_); }

    // Shows or hands on an exception no code caught; a silent abort is ignored.
    // Never throws.
    void handleException(std::exception_ptr error) noexcept;

private:
    std::unique_ptr<QApplication> ownedQtApp_;
    LanguageDispatcher dispatcher_;
    // Made once the QApplication exists; follows the dispatcher.
    std::unique_ptr<QtTranslations> qtTranslations_;
    ExceptionHandler handler_;
    std::vector<QPointer<QWidget>> forms_;
};

// The text to show for an exception: its message, or a generic text for
// exceptions that carry none.
QString exceptionText(std::exception_ptr error);

// The default handling of an uncaught exception: an error box with its text.
void showExceptionBox(std::exception_ptr error) noexcept;

} // namespace platform::ui
