#pragma once

#include "platform/ui/exitevent.h"

#include <QLineEdit>

namespace platform::ui {

// A single-line edit that belongs to no field (a filter box, a search box)
// with an exit event: it runs when the focus leaves the control for another
// one of the window, not when the window itself loses the focus.
class TEdit : public QLineEdit, public ExitEventSource {
    Q_OBJECT

public:
    TEdit(const QString& name, QWidget* parent);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace platform::ui
