/*
 * Ties Qt widgets to a dataset field through link_, whose onDataChange callback fills the control
 * from the field. The line edit, memo and date box only mark a user's change in modified_; the
 * text or date reaches the field when onUpdateData runs updateData. The check box, radio group and
 * combo box write to the field at once when the user picks, and the label only shows. Each user
 * change first needs editOrRevert() to agree. On leaving, the controls with a pending edit go
 * through writeOnExit, and fireExit follows only if that succeeds.
 */
#include "platform/ui/dbcontrols.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/focushold.h"
#include "platform/ui/guard.h"
#include "platform/ui/writeonexit.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>

namespace platform::ui {

TDBEdit::TDBEdit(const QString& name, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    // textEdited comes from typing, not from setText(), so dataChange can fill the box without
    // marking it modified.
    connectGuarded(this, &QLineEdit::textEdited, this, [this] {
        if (!link_.editOrRevert())
            return;
        modified_ = true;
    });
}

void TDBEdit::dataChange()
{
    const db::Field* f = field();
    // With the focus the box holds asString(), the form the user edits; without it, the field's
    // display text.
    setText(!f ? QString() : hasFocus() ? f->asString() : f->displayText());
    modified_ = false;
}

void TDBEdit::updateData()
{
    db::Field* f = field();
    // An untouched box may hold the display text, which must not be written back. If setAsString
    // throws, modified_ stays set and the edit is still pending.
    if (!modified_ || !f)
        return;
    f->setAsString(text());
    modified_ = false;
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A pending edit is kept; otherwise the display text gives way to the editable form.
    if (!modified_)
        if (const db::Field* f = field())
            setText(f->asString());
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!leavesControl(event))
        return;
    // After a refused write the typed text stays in the box and no exit is fired.
    if (!writeOnExit(this, event))
        return;
    if (!modified_)
        if (const db::Field* f = field())
            setText(f->displayText());
    fireExit(this);
}

TDBMemo::TDBMemo(const QString& name, QWidget* parent)
    : QPlainTextEdit(parent)
{
    setObjectName(name);
    // Tab leaves the memo as it leaves every other control; Enter starts a new line.
    setTabChangesFocus(true);
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    connectGuarded(this, &QPlainTextEdit::textChanged, this, [this] {
        // Unlike textEdited, textChanged also fires for setPlainText(), so loading_ keeps a refill
        // from counting as the user's edit.
        if (loading_)
            return;
        if (!link_.editOrRevert())
            return;
        modified_ = true;
    });
}

void TDBMemo::dataChange()
{
    loading_ = true;
    const db::Field* f = field();
    setPlainText(f ? f->asString() : QString());
    loading_ = false;
    modified_ = false;
}

void TDBMemo::updateData()
{
    db::Field* f = field();
    if (!modified_ || !f)
        return;
    f->setAsString(toPlainText());
    modified_ = false;
}

void TDBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (!leavesControl(event))
        return;
    if (!writeOnExit(this, event))
        return;
    fireExit(this);
}

TDBCheckBox::TDBCheckBox(const QString& name, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    link_.onDataChange = [this] { dataChange(); };
    // clicked is not emitted by setChecked(), so dataChange does not write back what it shows.
    // field() is used untested below, which relies on editOrRevert() failing when there is no
    // field.
    connectGuarded(this, &QCheckBox::clicked, this, [this](bool checked) {
        if (!link_.editOrRevert())
            return;
        field()->setAsString(checked ? valueChecked_ : valueUnchecked_);
    });
}

void TDBCheckBox::setValueChecked(const QString& value)
{
    valueChecked_ = value;
    dataChange();
}

void TDBCheckBox::setValueUnchecked(const QString& value)
{
    valueUnchecked_ = value;
    dataChange();
}

void TDBCheckBox::dataChange()
{
    const db::Field* f = field();
    // The comparison is exact: with "S" as the checked value, "s", "N" and a null field all show
    // unchecked.
    setChecked(f && !f->isNull() && f->asString() == valueChecked_);
}

RadioGroup::RadioGroup(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent)
    , buttons_(new QButtonGroup(this))
    , grid_(new QGridLayout(this))
{
    setObjectName(name);
    connectGuarded(buttons_, &QButtonGroup::idClicked, this, [this](int id) { emit itemClicked(id); });
}

void RadioGroup::setItems(const QStringList& items)
{
    items_ = items;
    rebuild();
}

void RadioGroup::setColumns(int columns)
{
    // At least one column, as rebuild divides by this number.
    columns_ = std::max(1, columns);
    rebuild();
}

int RadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // An index without a button, such as -1, falls through and clears the choice.
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // No choice: a button group keeps one checked unless it lets go.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons())
        button->setChecked(false);
    buttons_->setExclusive(true);
}

void RadioGroup::rebuild()
{
    // Read before the buttons go: once they are removed, checkedId() gives -1.
    const int chosen = itemIndex();
    // buttons() returns its list by value, so removing buttons inside the loop does not disturb
    // the iteration.
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    const auto count = static_cast<int>(items_.size());
    // Rounded up, and the items run down each column: 7 items in 3 columns make (7 + 2) / 3 = 3
    // rows, so item 4 lands in row 1, column 1 and item 6 in row 0, column 2.
    const int rows = (count + columns_ - 1) / columns_;
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(items_.at(i), this);
        buttons_->addButton(button, i);
        grid_->addWidget(button, i % std::max(rows, 1), i / std::max(rows, 1));
    }
    itemsRebuilt(chosen);
}

TDBRadioGroup::TDBRadioGroup(const QString& name, const QString& caption, QWidget* parent)
    : RadioGroup(name, caption, parent)
{
    link_.onDataChange = [this] { dataChange(); };
    connectGuarded(this, &RadioGroup::itemClicked, this, [this](int index) {
        if (!link_.editOrRevert())
            return;
        field()->setAsString(valueOf(index));
    });
}

void TDBRadioGroup::setValues(const QStringList& values)
{
    values_ = values;
    dataChange();
}

QString TDBRadioGroup::valueOf(int index) const
{
    if (index < 0 || index >= items().size())
        return {};
    // A value list shorter than the items falls back on the captions: items A, B, C with values 1,
    // 2 give "C" for index 2.
    return index < values_.size() ? values_.at(index) : items().at(index);
}

void TDBRadioGroup::dataChange()
{
    const db::Field* f = field();
    int chosen = -1;
    if (f && !f->isNull()) {
        const QString value = f->asString();
        // Stops at the first match, so of two items with equal values the earlier is chosen; no
        // match leaves -1, which clears the group.
        for (int i = 0; i < items().size() && chosen < 0; ++i)
            if (valueOf(i) == value)
                chosen = i;
    }
    setItemIndex(chosen);
}

TDBComboBox::TDBComboBox(const QString& name, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(name);
    link_.onDataChange = [this] { dataChange(); };
    // activated comes only from a user's choice, not from setCurrentIndex() in dataChange.
    connectGuarded(this, &QComboBox::activated, this, [this](int index) {
        if (!link_.editOrRevert())
            return;
        field()->setAsString(itemText(index));
    });
}

void TDBComboBox::dataChange()
{
    const db::Field* f = field();
    // findText gives -1 for a text not in the list, which leaves the box without a selection.
    setCurrentIndex(f ? findText(f->asString()) : -1);
}

TDBText::TDBText(const QString& name, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(name);
    link_.onDataChange = [this] { dataChange(); };
}

void TDBText::dataChange()
{
    const db::Field* f = field();
    setText(f ? f->displayText() : QString());
}

TDBDateEdit::TDBDateEdit(const QString& name, QWidget* parent)
    : QDateEdit(parent)
{
    setObjectName(name);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // The lowest date stands for "no date" and shows as an empty box.
    setMinimumDate(QDate(100, 1, 1));
    // One space, because an empty special text would turn the feature off and show the lowest date
    // itself.
    setSpecialValueText(QStringLiteral(" "));
    // Done before dateChanged is connected, so the initial empty date does not count as an edit.
    setNull();
    lineEdit()->installEventFilter(this);
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    connectGuarded(this, &QDateEdit::dateChanged, this, [this] {
        // dateChanged fires for setDate() from code too; loading_ tells a refill from a change by
        // the user.
        if (loading_)
            return;
        if (!link_.editOrRevert())
            return;
        modified_ = true;
    });
}

void TDBDateEdit::dataChange()
{
    loading_ = true;
    const db::Field* f = field();
    if (f && !f->isNull())
        setDate(f->asDateTime().date());
    else
        setNull();
    loading_ = false;
    modified_ = false;
}

void TDBDateEdit::updateData()
{
    db::Field* f = field();
    if (!modified_ || !f)
        return;
    // An empty box clears the field; a date is stored with the time set to midnight.
    if (isNull())
        f->clear();
    else
        f->setAsDateTime(QDateTime(date(), QTime(0, 0)));
    modified_ = false;
}

void TDBDateEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool digit = typed.size() == 1 && typed.front().isDigit();
    if (!isReadOnly() && isNull() && digit) {
        // The empty box holds no sections to type into: start from today
        // with its day selected, so the digits typed make the whole date.
        setDate(QDate::currentDate());
        if (isNull()) // the field cannot be changed
            return;
        // The key goes on to the base class below, which puts the digit into the selected day.
        setSelectedSection(QDateTimeEdit::DaySection);
    } else if (!isReadOnly() && !isNull() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
               lineEdit()->selectedText() == lineEdit()->text()) {
        // Reached only with the whole text selected; otherwise the key edits within the date. The
        // return keeps the base class from handling it as well.
        setNull();
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void TDBDateEdit::mousePressEvent(QMouseEvent* event)
{
    // The base class opens the calendar, so it must run before the visibility test.
    QDateEdit::mousePressEvent(event);
    // An empty date has no month to show: the calendar opens at today's.
    if (isNull() && calendarPopup() && calendarWidget()->isVisible()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
}

// Acts on the release, when the press has already placed the caret and currentSection() is the
// part clicked. A selection made by dragging is left alone, and the event still goes on to the
// base class.
bool TDBDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A click leaves the caret between digits, where a digit typed is not
    // taken: the part clicked is selected, so typing replaces it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !isNull() &&
        !lineEdit()->hasSelectedText() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        setSelectedSection(currentSection());
    return QDateEdit::eventFilter(watched, event);
}

void TDBDateEdit::focusOutEvent(QFocusEvent* event)
{
    QDateEdit::focusOutEvent(event);
    if (!leavesControl(event))
        return;
    // A refused write ends here, so the exit handler does not run while the date is still pending.
    if (!writeOnExit(this, event))
        return;
    fireExit(this);
}

} // namespace platform::ui
