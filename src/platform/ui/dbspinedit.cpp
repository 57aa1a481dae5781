/*
 * Puts a spin box on an integer field, with an empty box standing for Null. A spin box always
 * holds some number, so null_ tells textFromValue() to show none. Changes by the user arrive
 * through valueChange() or textChange() and meet in userChange(), which asks for the edit;
 * updateData() writes the result later, and loading_ keeps dataChange() from counting as typing.
 */
#include "platform/ui/dbspinedit.h"

#include "platform/db/field.h"
#include "platform/ui/guard.h"
#include "platform/ui/writeonexit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace platform::ui {

TDBSpinEdit::TDBSpinEdit(const QString& name, QWidget* parent)
    : QSpinBox(parent)
{
    setObjectName(name);
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    // Typing and stepping change the value; emptying the box changes the text only.
    connectGuarded(this, &QSpinBox::valueChanged, this, &TDBSpinEdit::valueChange);
    connectGuarded(lineEdit(), &QLineEdit::textChanged, this, &TDBSpinEdit::textChange);
    dataChange();
}

void TDBSpinEdit::dataChange()
{
    loading_ = true;
    const db::Field* f = field();
    // Set before setValue(), which builds its text through textFromValue() and would show nothing
    // under a stale null_.
    null_ = !f || f->isNull();
    if (null_)
        lineEdit()->clear();
    else
        setValue(static_cast<int>(f->asInteger()));
    loading_ = false;
    modified_ = false;
}

QString TDBSpinEdit::textFromValue(int value) const
{
    return null_ ? QString() : QSpinBox::textFromValue(value);
}

void TDBSpinEdit::valueChange()
{
    if (loading_)
        return;
    // A number typed into an empty box.
    if (null_) {
        // While null_ was set, textFromValue() gave an empty string, so the number is written
        // again once the flag is down. The line edit is silenced to keep textChange() from running
        // on it.
        null_ = false;
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(textFromValue(value()));
    }
    userChange();
}

void TDBSpinEdit::textChange()
{
    if (loading_)
        return;
    null_ = isNull();
    userChange();
}

void TDBSpinEdit::userChange()
{
    if (modified_)
        return;
    // A refused edit leaves modified_ false, so updateData() writes nothing and the next change
    // asks again.
    if (link_.editOrRevert())
        modified_ = true;
}

void TDBSpinEdit::updateData()
{
    db::Field* f = field();
    if (!modified_ || !f)
        return;
    if (isNull())
        f->clear();
    else
        f->setValue(valueFromText(cleanText()));
    modified_ = false;
}

void TDBSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // When the write fails, the base class still handles the event but no exit event is fired.
    if (leavesControl(event) && !writeOnExit(this, event)) {
        QSpinBox::focusOutEvent(event);
        return;
    }
    QSpinBox::focusOutEvent(event);
    if (leavesControl(event))
        fireExit(this);
}

} // namespace platform::ui
