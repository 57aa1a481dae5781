#pragma once

#include "platform/ui/dbcontrols.h"
#include "platform/ui/numedit.h"

namespace platform::ui {

// The numeric edit on a numeric field: the typing rules of TNumEdit, and an
// empty box for a Null value (emptying the box makes the field Null again,
// where a plain numeric edit would read 0). The value reaches the field when
// the focus leaves the box or the record is posted, before the exit event.
class TDBNumEdit : public TNumEdit, public DataBound {
    Q_OBJECT

public:
    TDBNumEdit(const QString& name, QWidget* parent);

    bool isNull() const { return text().trimmed().isEmpty(); }
    // The plain edit rewrites its value with the new count of decimals; this
    // one shows its field again, so a Null stays an empty box and the record
    // is not changed.
    void setDecimals(int decimals);
    // Writes a typed value into the field now.
    void updateData();

    // Shown beside the box, with the beep, when it refuses what was typed
    // or pasted (a letter in a temperature); none when empty.
    const QString& refusalHint() const { return refusalHint_; }
    void setRefusalHint(const QString& hint) { refusalHint_ = hint; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void refuse() override;

private:
    void dataChange();
    void textChange();

    bool loading_ = false;
    bool modified_ = false;
    QString refusalHint_;
};

} // namespace platform::ui
