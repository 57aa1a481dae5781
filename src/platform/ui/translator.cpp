#include "platform/ui/translator.h"

#include "platform/ui/application.h"
#include "platform/ui/languagedispatcher.h"
#include "platform/ui/qttranslations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace platform::ui {

namespace {

void setCaption(QObject* target, QWidget* form, const QString& text)
{
    if (target == form)
        form->setWindowTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(text);
    else if (auto* action = qobject_cast<QAction*>(target))
        action->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(target))
        group->setTitle(text);
    else if (auto* menu = qobject_cast<QMenu*>(target))
        menu->setTitle(text);
    else if (auto* widget = qobject_cast<QWidget*>(target); widget && widget->isWindow())
        widget->setWindowTitle(text);
    else
        target->setProperty("text", text);
}

void setHint(QObject* target, const QString& text)
{
    if (auto* widget = qobject_cast<QWidget*>(target))
        widget->setToolTip(text);
    else if (auto* action = qobject_cast<QAction*>(target))
        action->setToolTip(text);
}

LanguageDispatcher* defaultDispatcher()
{
    Application* app = Application::current();
    return app ? &app->languageDispatcher() : nullptr;
}

} // namespace

Translator::Translator(QWidget* form, TranslationTable table, LanguageDispatcher* dispatcher)
    : QObject(form)
    , form_(form)
    , table_(std::move(table))
    , dispatcher_(dispatcher ? dispatcher : defaultDispatcher())
{
    if (dispatcher_)
        connect(dispatcher_, &LanguageDispatcher::activeLanguageChanged, this, &Translator::applyTo);
    apply();
}

Language Translator::language() const
{
    const LanguageDispatcher* dispatcher = dispatcher_.data();
    return dispatcher != nullptr ? dispatcher->activeLanguage() : Language::Portuguese;
}

void Translator::merge(const TranslationTable& rows)
{
    table_.merge(rows);
    apply();
}

QString Translator::string(const QString& id) const
{
    return table_.find(TranslatedProperty::String, id, language()).value_or(QString());
}

QString Translator::message(MessageText which) const
{
    if (auto text = table_.find(which, language()))
        return *text;
    return standardMessageTexts().find(which, language()).value_or(QString());
}

void Translator::apply()
{
    applyTo(language());
}

void Translator::applyTo(Language language)
{
    for (const auto& [key, texts] : table_.rows()) {
        const auto& [property, item] = key;
        if (property != TranslatedProperty::Caption && property != TranslatedProperty::Hint &&
            property != TranslatedProperty::Summary)
            continue;
        QObject* target = item == form_->objectName() ? form_ : form_->findChild<QObject*>(item);
        if (!target)
            continue;
        if (property == TranslatedProperty::Caption)
            setCaption(target, form_, texts.in(language));
        else if (property == TranslatedProperty::Hint)
            setHint(target, texts.in(language));
        else
            target->setProperty("summaryFormat", texts.in(language));
    }
    // Month and day names (calendars, dates) in the language too. Pop-ups
    // such as a date edit's calendar are windows of their own and do not
    // inherit the form's locale.
    const QLocale locale = languageLocale(language);
    form_->setLocale(locale);
    for (QWidget* child : form_->findChildren<QWidget*>())
        if (child->isWindow())
            child->setLocale(locale);
}

Translator* Translator::active()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (!window)
        return nullptr;
    return window->findChild<Translator*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace platform::ui
