#include "platform/ui/dbnumedit.h"

#include "platform/db/field.h"
#include "platform/ui/focushold.h"
#include "platform/ui/guard.h"
#include "platform/ui/writeonexit.h"

#include <QFocusEvent>
#include <QToolTip>

namespace platform::ui {

TDBNumEdit::TDBNumEdit(const QString& name, QWidget* parent)
    : TNumEdit(name, parent)
{
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    connectGuarded(this, &QLineEdit::textChanged, this, &TDBNumEdit::textChange);
    dataChange();
}

void TDBNumEdit::dataChange()
{
    loading_ = true;
    const db::Field* f = field();
    if (!f || f->isNull())
        setText(QString());
    else
        setValue(f->asFloat());
    loading_ = false;
    modified_ = false;
}

void TDBNumEdit::setDecimals(int decimals)
{
    // The value rewritten with the new decimals is no change of the record.
    loading_ = true;
    TNumEdit::setDecimals(decimals);
    loading_ = false;
    dataChange();
}

void TDBNumEdit::textChange()
{
    if (loading_ || modified_)
        return;
    // Rewriting the same value in another notation (on entering the box)
    // is no change.
    const db::Field* f = field();
    const bool fieldNull = !f || f->isNull();
    if (isNull() ? fieldNull : (!fieldNull && f->asFloat() == value()))
        return;
    if (link_.editOrRevert())
        modified_ = true;
}

void TDBNumEdit::updateData()
{
    db::Field* f = field();
    if (!modified_ || !f)
        return;
    if (isNull())
        f->clear();
    else
        f->setValue(value());
    modified_ = false;
}

void TDBNumEdit::focusInEvent(QFocusEvent* event)
{
    // An empty box stays empty: the plain numeric edit would write a zero.
    if (isNull())
        QLineEdit::focusInEvent(event);
    else
        TNumEdit::focusInEvent(event);
}

void TDBNumEdit::focusOutEvent(QFocusEvent* event)
{
    // The value reaches the field before the range check and the exit event.
    if (leavesControl(event) && !writeOnExit(this, event)) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    TNumEdit::focusOutEvent(event);
}

void TDBNumEdit::paintEvent(QPaintEvent* event)
{
    if (isNull())
        QLineEdit::paintEvent(event);
    else
        TNumEdit::paintEvent(event);
}

void TDBNumEdit::refuse()
{
    TNumEdit::refuse();
    if (!refusalHint_.isEmpty())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), refusalHint_, this);
}

} // namespace platform::ui
