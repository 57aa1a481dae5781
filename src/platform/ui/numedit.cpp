#include "platform/ui/numedit.h"

#include "platform/ui/application.h"
#include "platform/db/displayformat.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <cmath>

namespace platform::ui {

TNumEdit::TNumEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0);
}

TNumEdit::TNumEdit(const QString& name, QWidget* parent)
    : TNumEdit(parent)
{
    setObjectName(name);
}

void TNumEdit::setDecimals(int decimals)
{
    decimals_ = std::max(0, decimals);
    setValue(value());
}

void TNumEdit::setShowSeparator(bool on)
{
    showSeparator_ = on;
    update();
}

db::FormatSettings TNumEdit::formatSettings() const
{
    return settings_ ? *settings_ : db::displaySettings();
}

void TNumEdit::setFormatSettings(const db::FormatSettings& settings)
{
    const double v = value();
    settings_ = settings;
    setValue(v);
}

QChar TNumEdit::decimalSeparator() const
{
    return formatSettings().decimalSeparator;
}

double TNumEdit::textToValue(const QString& text, QChar decimalSeparator)
{
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        } else if (c == decimalSeparator && !separatorSeen) {
            digits.append(QLatin1Char('.'));
            separatorSeen = true;
        }
    }
    double result = digits.toDouble();
    if (digits != QLatin1String("0") && text.startsWith(QLatin1Char('-')))
        result = -result;
    return result;
}

double TNumEdit::value() const
{
    return textToValue(text(), decimalSeparator());
}

QString TNumEdit::fixedText(double v) const
{
    QString result = QString::number(v, 'f', decimals_);
    // A value that rounds to zero shows no sign.
    if (result.startsWith(QLatin1Char('-')) && textToValue(result, QLatin1Char('.')) == 0)
        result.remove(0, 1);
    result.replace(QLatin1Char('.'), decimalSeparator());
    return result;
}

void TNumEdit::setValue(double v)
{
    setText(fixedText(v));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::displayedText() const
{
    const double v = value();
    if (!showSeparator_)
        return fixedText(v);
    QString format = QStringLiteral(",0");
    if (decimals_ > 0)
        format += QLatin1Char('.') + QString(decimals_, QLatin1Char('0'));
    return db::formatFloat(format, v, formatSettings());
}

bool TNumEdit::allSelected() const
{
    return selectedText().size() == text().size();
}

int TNumEdit::caret() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TNumEdit::refuse()
{
    QApplication::beep();
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool clipboard = event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
                           event->matches(QKeySequence::Cut);
    // Control keys (select all, undo) never type a character; the edit does
    // not insert text for them.
    const bool shortcut = (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier) &&
                          event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter;
    // Delete and Esc come with a control character but type nothing.
    const bool editingKey = !typed.isEmpty() && typed.front().category() == QChar::Other_Control &&
                            event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter;
    // Keys that type nothing (arrows, Delete, Home ...) and the clipboard keys
    // keep their ordinary meaning; backspace is never changed.
    const QString before = text();
    const int caretBefore = cursorPosition();
    const int selectionStart = this->selectionStart();
    const int selectionLength = static_cast<int>(selectedText().size());
    if (typed.isEmpty() || clipboard || shortcut || editingKey || event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
    } else {
        event->accept();
        typeCharacter(event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? QLatin1Char('\r')
                                                                                        : typed.front());
    }
    // The text never scrolls: what would not fit in the box is not taken.
    if (text().size() > before.size() && !fitsWidth(text())) {
        setText(before);
        if (selectionLength > 0)
            setSelection(selectionStart, selectionLength);
        else
            setCursorPosition(caretBefore);
        refuse();
    }
}

QRect TNumEdit::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The edit's own margin on each side, as it lays out its text.
    return area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
}

bool TNumEdit::fitsWidth(const QString& candidate) const
{
    return fontMetrics().horizontalAdvance(candidate) <= textArea().width();
}

void TNumEdit::typeCharacter(QChar c)
{
    const QChar separator = decimalSeparator();
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = separator;
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digit && c != QLatin1Char('-') && c != separator)
        return refuse();
    // Nothing may go in front of the minus sign.
    if (value() < 0 && cursorPosition() == 0 && !hasSelectedText() && c != QLatin1Char('-'))
        return refuse();
    if (c == separator && decimals_ == 0)
        return refuse();
    if (c == QLatin1Char('-'))
        return typeMinus();
    if (c == separator)
        return typeDecimalSeparator();
    typeDigit(c);
}

void TNumEdit::typeMinus()
{
    if (allSelected()) {
        insert(QStringLiteral("-"));
        return;
    }
    const double v = value();
    const int position = caret();
    // A sign that would push the last digit out of a full box is refused.
    if (v > 0 && text().size() >= maxLength())
        return refuse();
    if (v > 0) {
        setText(QLatin1Char('-') + text());
        setCursorPosition(position + 1);
    } else if (v < 0) {
        setText(text().mid(1));
        setCursorPosition(std::max(0, position - 1));
    }
}

void TNumEdit::typeDecimalSeparator()
{
    const QChar separator = decimalSeparator();
    const QString current = text();
    const qsizetype at = current.indexOf(separator);
    const bool all = allSelected();
    if (at >= 0 && !all) {
        setCursorPosition(static_cast<int>(at) + 1);
        return;
    }
    if (!all) {
        // At most `Decimals` digits may follow the new separator.
        const int position = caret();
        if (current.size() - position > decimals_) {
            setText(current.left(position + decimals_));
            setCursorPosition(position);
        }
    }
    insert(QString(separator));
}

void TNumEdit::typeDigit(QChar c)
{
    const QString current = text();
    const qsizetype at = current.indexOf(decimalSeparator());
    const int position = cursorPosition();
    if (at >= 0 && position > at && !hasSelectedText() && current.size() - at - 1 >= decimals_) {
        if (position >= current.size())
            return refuse();
        // The new digit takes the place of the last one.
        setText(current.left(current.size() - 1));
        setCursorPosition(position);
    }
    insert(QString(c));
}

bool TNumEdit::inRange(double v) const
{
    if (minValue_ == 0 && maxValue_ == 0)
        return true;
    return minValue_ <= v && v <= maxValue_;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    setText(fixedText(value()));
    selectAll();
    selectAllOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    // The click that brought the focus keeps the whole text selected.
    if (selectAllOnClick_) {
        selectAllOnClick_ = false;
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    selectAllOnClick_ = false;
    // Switching windows is not leaving the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (!inRange(value())) {
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
            emit outOfRange();
        else
            refuse();
        // The focus has already moved on: take it back once that is done.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    update();
    fireExit(this);
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect area = textArea();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setFont(font());
    painter.drawText(area, static_cast<int>(alignment()), displayedText());
}

} // namespace platform::ui
