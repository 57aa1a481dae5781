#pragma once

#include "platform/ui/dbcontrols.h"

#include <QSpinBox>

namespace platform::ui {

// A whole number of a field with up and down arrows: typing or stepping puts
// the query into edit state; the value reaches the field when the focus
// leaves or the record is posted. A Null shows as an empty box.
class TDBSpinEdit : public QSpinBox, public DataBound, public ExitEventSource {
    Q_OBJECT

public:
    TDBSpinEdit(const QString& name, QWidget* parent);

    bool isNull() const { return text().trimmed().isEmpty(); }
    // Writes a typed value into the field now.
    void updateData();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    // A Null field shows no number, whatever the box's value underneath.
    QString textFromValue(int value) const override;

private:
    void dataChange();
    void valueChange();
    void textChange();
    void userChange();

    bool loading_ = false;
    bool modified_ = false;
    bool null_ = false;
};

} // namespace platform::ui
