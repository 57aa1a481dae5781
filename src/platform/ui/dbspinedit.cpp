#include "platform/ui/dbspinedit.h"

#include "platform/db/field.h"
#include "platform/ui/guard.h"
#include "platform/ui/writeonexit.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace platform::ui {

TDBSpinEdit::TDBSpinEdit(const QString& name, QWidget* parent)
    : QSpinBox(parent)
{
    setObjectName(name);
    link_.onDataChange = [this] { dataChange(); };
    link_.onUpdateData = [this] { updateData(); };
    connectGuarded(lineEdit(), &QLineEdit::textChanged, this, &TDBSpinEdit::valueChange);
    dataChange();
}

TDBSpinEdit::~TDBSpinEdit()
{
    link_.onDataChange = nullptr;
    link_.onUpdateData = nullptr;
}

void TDBSpinEdit::dataChange()
{
    loading_ = true;
    const db::Field* f = field();
    if (!f || f->isNull())
        lineEdit()->clear();
    else
        setValue(static_cast<int>(f->asInteger()));
    loading_ = false;
    modified_ = false;
}

void TDBSpinEdit::valueChange()
{
    if (loading_ || modified_)
        return;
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
    if (leavesControl(event) && !writeOnExit(this, event)) {
        QSpinBox::focusOutEvent(event);
        return;
    }
    QSpinBox::focusOutEvent(event);
    if (leavesControl(event))
        fireExit(this);
}

} // namespace platform::ui
