#pragma once

#include "platform/ui/language.h"

#include <QObject>
#include <QString>

namespace platform::ui {

// Switches every translated form at once: each form's translator follows
// the dispatcher it names.
class LanguageDispatcher : public QObject {
    Q_OBJECT

public:
    explicit LanguageDispatcher(QObject* parent = nullptr);

    Language activeLanguage() const { return active_; }
    void setActiveLanguage(Language language);
    // A number outside 1 to 3 selects Portuguese.
    void setActiveLanguage(int number);

    static QString languageName(Language language);

signals:
    void activeLanguageChanged(platform::ui::Language language);

private:
    Language active_ = Language::Portuguese;
};

} // namespace platform::ui
