#include "platform/ui/edit.h"

#include "platform/ui/focushold.h"

#include <QFocusEvent>

namespace platform::ui {

TEdit::TEdit(const QString& name, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(name);
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (leavesControl(event))
        fireExit(this);
}

} // namespace platform::ui
