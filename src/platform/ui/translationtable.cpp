#include "platform/ui/translationtable.h"

namespace platform::ui {

namespace {

QString messageKey(MessageText which)
{
    return QString::number(static_cast<int>(which));
}

} // namespace

QString Translations::in(Language language) const
{
    switch (language) {
    case Language::Spanish:
        return spanish.isEmpty() ? portuguese : spanish;
    case Language::English:
        return english.isEmpty() ? portuguese : english;
    case Language::Portuguese:
        break;
    }
    return portuguese;
}

TranslationTable& TranslationTable::caption(std::initializer_list<QString> items, const Translations& texts)
{
    for (const QString& item : items)
        rows_[{TranslatedProperty::Caption, item}] = texts;
    return *this;
}

TranslationTable& TranslationTable::hint(std::initializer_list<QString> items, const Translations& texts)
{
    for (const QString& item : items)
        rows_[{TranslatedProperty::Hint, item}] = texts;
    return *this;
}

TranslationTable& TranslationTable::summary(std::initializer_list<QString> columns, const Translations& formats)
{
    for (const QString& column : columns)
        rows_[{TranslatedProperty::Summary, column}] = formats;
    return *this;
}

TranslationTable& TranslationTable::string(const QString& id, const Translations& texts)
{
    rows_[{TranslatedProperty::String, id}] = texts;
    return *this;
}

TranslationTable& TranslationTable::message(MessageText which, const Translations& texts)
{
    rows_[{TranslatedProperty::Message, messageKey(which)}] = texts;
    return *this;
}

void TranslationTable::merge(const TranslationTable& other)
{
    for (const auto& [key, texts] : other.rows_)
        rows_[key] = texts;
}

std::optional<QString> TranslationTable::find(TranslatedProperty property, const QString& item,
                                              Language language) const
{
    const auto it = rows_.find({property, item});
    if (it == rows_.end())
        return std::nullopt;
    return it->second.in(language);
}

std::optional<QString> TranslationTable::find(MessageText which, Language language) const
{
    return find(TranslatedProperty::Message, messageKey(which), language);
}

const TranslationTable& standardMessageTexts()
{
    static const TranslationTable table = [] {
        TranslationTable t;
        t.message(MessageText::InformationCaption, {"Informação", "Informacíon", "Information"})
            .message(MessageText::ConfirmationCaption, {"Confirmação", "", "Confirm"})
            .message(MessageText::ErrorCaption, {"Erro", "Error", "Error"})
            .message(MessageText::WarningCaption, {"Advertência", "", "Warning"})
            .message(MessageText::YesButton, {"&Sim", "&Si", "&Yes"})
            .message(MessageText::NoButton, {"&Não", "&No", "&No"})
            .message(MessageText::CancelButton, {"Cancela", "Cancela", "Cancel"})
            .message(MessageText::OkButton, {"OK", "OK", "OK"});
        return t;
    }();
    return table;
}

} // namespace platform::ui
