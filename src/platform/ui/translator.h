#pragma once

#include "platform/ui/language.h"
#include "platform/ui/translationtable.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform::ui {

class LanguageDispatcher;

// A form's translation component: applies the form's table to its named
// components whenever the dispatcher it follows changes language.
class Translator : public QObject {
    Q_OBJECT

public:
    // Without a dispatcher the translator follows the application object's one.
    Translator(QWidget* form, TranslationTable table, LanguageDispatcher* dispatcher = nullptr);

    Language language() const;
    const TranslationTable& table() const { return table_; }

    // Descendant forms add their own rows and replace inherited ones.
    void merge(const TranslationTable& rows);

    // An `IDS_n` string in the current language (empty when the table lacks it).
    QString string(const QString& id) const;
    // A message-box text in the current language, the library's standard one
    // when the table has none.
    QString message(MessageText which) const;

    // Reapplies the table in the dispatcher's language.
    void apply();

    // The translator of the window the user works in, or none.
    static Translator* active();

private:
    void applyTo(Language language);

    QWidget* form_;
    TranslationTable table_;
    QPointer<LanguageDispatcher> dispatcher_;
};

} // namespace platform::ui
