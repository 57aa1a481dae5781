#pragma once

#include "platform/ui/language.h"

#include <QString>

#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace platform::ui {

// One text in the three languages; an empty cell keeps the Portuguese text.
struct Translations {
    QString portuguese;
    QString spanish;
    QString english;

    QString in(Language language) const;
};

enum class TranslatedProperty { Caption, Hint, String, Message, Summary };

// The texts of the standard message boxes, translated with the form.
enum class MessageText {
    InformationCaption,
    ConfirmationCaption,
    WarningCaption,
    ErrorCaption,
    YesButton,
    NoButton,
    CancelButton,
    OkButton,
};

// A form's translation table: captions and hints of its named components
// (the form's own name stands for its window caption), the footer summary
// formats of its grid columns, its `IDS_n` strings and the texts of its
// message boxes. Portuguese is the source language.
class TranslationTable {
public:
    using Key = std::pair<TranslatedProperty, QString>;

    TranslationTable& caption(std::initializer_list<QString> items, const Translations& texts);
    TranslationTable& hint(std::initializer_list<QString> items, const Translations& texts);
    // A grid column's footer format with its text, as "Média: ,0.00".
    TranslationTable& summary(std::initializer_list<QString> columns, const Translations& formats);
    TranslationTable& string(const QString& id, const Translations& texts);
    TranslationTable& message(MessageText which, const Translations& texts);

    // Rows of `other` replace rows of this table with the same key.
    void merge(const TranslationTable& other);

    std::optional<QString> find(TranslatedProperty property, const QString& item, Language language) const;
    std::optional<QString> find(MessageText which, Language language) const;

    const std::map<Key, Translations>& rows() const { return rows_; }

private:
    std::map<Key, Translations> rows_;
};

// The message-box texts of the library's list form, the default for every form.
const TranslationTable& standardMessageTexts();

} // namespace platform::ui
