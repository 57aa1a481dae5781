#include "platform/ui/numedit.h"

#include "platform/db/displayformat.h"
#include "platform/ui/focushold.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace platform::ui {

TNumEdit::TNumEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A dropped text would skip the typing rules.
    setAcceptDrops(false);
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

QString TNumEdit::formattedText(double v) const
{
    if (!showSeparator_)
        return fixedText(v);
    QString format = QStringLiteral(",0");
    if (decimals_ > 0)
        format += QLatin1Char('.') + QString(decimals_, QLatin1Char('0'));
    return db::formatFloat(format, v, formatSettings());
}

QString TNumEdit::displayedText() const
{
    const QString shown = formattedText(value());
    if (fitsArea(shown))
        return shown;
    // Leading digits cut off would show another amount: say that it does
    // not fit, as a spreadsheet does.
    const int hash = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('#')));
    return QString(std::max(1, textArea().width() / hash), QLatin1Char('#'));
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
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteText(QGuiApplication::clipboard()->text());
        return;
    }
    const QString typed = event->text();
    // Copy and cut only read or remove characters, as Backspace and Delete
    // do; the decimals rule limits what is added, so it does not apply to them.
    const bool clipboard = event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut);
    // Control keys (select all, undo) never type a character; the edit does
    // not insert text for them.
    const bool shortcut = (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier) &&
                          event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter;
    // Delete and Esc come with a control character but type nothing.
    const bool editingKey = !typed.isEmpty() && typed.front().category() == QChar::Other_Control &&
                            event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter;
    // Keys that type nothing (arrows, Delete, Home ...) and the clipboard keys
    // keep their ordinary meaning; backspace is never changed.
    if (typed.isEmpty() || clipboard || shortcut || editingKey || event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!typeFitting(enter ? QLatin1Char('\r') : typed.front()))
        refuse();
}

void TNumEdit::pasteText(const QString& pasted)
{
    if (isReadOnly())
        return;
    const QString trimmed = pasted.trimmed();
    QString typeable;
    if (trimmed.startsWith(QLatin1Char('-')))
        typeable.append(QLatin1Char('-'));
    bool separatorSeen = false;
    for (QChar c : trimmed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            typeable.append(c);
        } else if (c == decimalSeparator() && !separatorSeen) {
            typeable.append(c);
            separatorSeen = true;
        }
    }
    bool refused = typeable.isEmpty() && !trimmed.isEmpty();
    for (QChar c : typeable)
        refused = !typeFitting(c) || refused;
    // One beep for the whole paste.
    if (refused)
        refuse();
}

bool TNumEdit::typeFitting(QChar c)
{
    const QString before = text();
    const int caretBefore = cursorPosition();
    const int selectionStart = this->selectionStart();
    const int selectionLength = static_cast<int>(selectedText().size());
    if (!typeCharacter(c))
        return false;
    // The text never scrolls, and the value must fit when painted with its
    // separators after leaving: what would not fit is not taken.
    if (text().size() > before.size() && !fitsWidth(text())) {
        setText(before);
        if (selectionLength > 0)
            setSelection(selectionStart, selectionLength);
        else
            setCursorPosition(caretBefore);
        return false;
    }
    return true;
}

QRect TNumEdit::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The edit's own margin on each side, as it lays out its text.
    return area.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
}

bool TNumEdit::fitsArea(const QString& shown) const
{
    return fontMetrics().horizontalAdvance(shown) <= textArea().width();
}

bool TNumEdit::fitsWidth(const QString& candidate) const
{
    return fitsArea(candidate) && fitsArea(formattedText(textToValue(candidate, decimalSeparator())));
}

bool TNumEdit::typeCharacter(QChar c)
{
    const QChar separator = decimalSeparator();
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = separator;
    const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digit && c != QLatin1Char('-') && c != separator)
        return false;
    // Nothing may go in front of the minus sign.
    if (value() < 0 && cursorPosition() == 0 && !hasSelectedText() && c != QLatin1Char('-'))
        return false;
    if (c == separator && decimals_ == 0)
        return false;
    if (c == QLatin1Char('-'))
        return typeMinus();
    if (c == separator) {
        typeDecimalSeparator();
        return true;
    }
    return typeDigit(c);
}

bool TNumEdit::typeMinus()
{
    if (allSelected()) {
        insert(QStringLiteral("-"));
        return true;
    }
    const double v = value();
    const int position = caret();
    // A sign that would push the last digit out of a full box is refused.
    if (v > 0 && text().size() >= maxLength())
        return false;
    if (v > 0) {
        setText(QLatin1Char('-') + text());
        setCursorPosition(position + 1);
    } else if (v < 0) {
        setText(text().mid(1));
        setCursorPosition(std::max(0, position - 1));
    }
    return true;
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

bool TNumEdit::typeDigit(QChar c)
{
    const QString current = text();
    const qsizetype at = current.indexOf(decimalSeparator());
    const int position = cursorPosition();
    if (at >= 0 && position > at && !hasSelectedText() && current.size() - at - 1 >= decimals_) {
        if (position >= current.size())
            return false;
        // The new digit takes the place of the last one.
        setText(current.left(current.size() - 1));
        setCursorPosition(position);
    }
    insert(QString(c));
    return true;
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

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection clipboard where the system has one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        deselect();
        pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes through the typing rules like Ctrl+V. Qt
    // connects it by signature in some versions and by member in others.
    for (QAction* action : menu->actions()) {
        const bool byMember = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        const bool bySignature = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        if (byMember || bySignature)
            connect(action, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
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
    if (!leavesControl(event))
        return;
    if (!inRange(value())) {
        holdFocus(this, event);
        selectAll();
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
            emit outOfRange();
        else
            refuse();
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
