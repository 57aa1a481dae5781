#pragma once

#include "platform/ui/exitevent.h"
#include "platform/ui/fielddatalink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

namespace platform::db {
class DataSource;
class Field;
}

namespace platform::ui {

// What every data-aware control shares: its data source and field.
class DataBound {
public:
    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    const QString& dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    db::Field* field() const { return link_.field(); }

protected:
    // The control is already taken down when this runs: the link must not
    // call back into it while it leaves its data source.
    ~DataBound()
    {
        link_.onDataChange = nullptr;
        link_.onUpdateData = nullptr;
    }
    FieldDataLink link_;
};

// A single-line edit of a field: typing puts the query into edit state; the
// text reaches the field when the focus leaves or the record is posted.
class TDBEdit : public QLineEdit, public DataBound, public ExitEventSource {
    Q_OBJECT

public:
    TDBEdit(const QString& name, QWidget* parent);
    bool modified() const { return modified_; }
    // Writes a typed text into the field now.
    void updateData();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void dataChange();
    bool modified_ = false;
};

// A multi-line edit of a text field.
class TDBMemo : public QPlainTextEdit, public DataBound, public ExitEventSource {
    Q_OBJECT

public:
    TDBMemo(const QString& name, QWidget* parent);
    void updateData();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void dataChange();
    bool loading_ = false;
    bool modified_ = false;
};

// A check box storing one value when ticked and another when not (the
// flags 1 and 0 unless told otherwise).
class TDBCheckBox : public QCheckBox, public DataBound {
    Q_OBJECT

public:
    TDBCheckBox(const QString& name, const QString& caption, QWidget* parent);
    QString valueChecked() const { return valueChecked_; }
    void setValueChecked(const QString& value);
    QString valueUnchecked() const { return valueUnchecked_; }
    void setValueUnchecked(const QString& value);

private:
    void dataChange();
    QString valueChecked_ = QStringLiteral("1");
    QString valueUnchecked_ = QStringLiteral("0");
};

// A framed group of radio buttons, one per item, laid out in columns.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& name, const QString& caption, QWidget* parent);
    QStringList items() const { return items_; }
    void setItems(const QStringList& items);
    void setColumns(int columns);
    // -1 when no button is chosen.
    int itemIndex() const;
    void setItemIndex(int index);

signals:
    // The user chose the item.
    void itemClicked(int index);

protected:
    // After the buttons were made again: by default the same item stays chosen.
    virtual void itemsRebuilt(int chosen) { setItemIndex(chosen); }

private:
    void rebuild();
    QStringList items_;
    int columns_ = 1;
    QButtonGroup* buttons_;
    QGridLayout* grid_;
};

// A radio group storing, for the chosen item, its value (the item's caption
// when no values are given).
class TDBRadioGroup : public RadioGroup, public DataBound {
    Q_OBJECT

public:
    TDBRadioGroup(const QString& name, const QString& caption, QWidget* parent);
    QStringList values() const { return values_; }
    void setValues(const QStringList& values);
    QString valueOf(int index) const;

protected:
    // Captions may come after the binding (a form's translated texts): the
    // record decides which item is chosen.
    void itemsRebuilt(int) override { dataChange(); }

private:
    void dataChange();
    QStringList values_;
};

// A drop-down list storing the chosen item's text.
class TDBComboBox : public QComboBox, public DataBound {
    Q_OBJECT

public:
    TDBComboBox(const QString& name, QWidget* parent);

private:
    void dataChange();
};

// Read-only text showing a field's display text.
class TDBText : public QLabel, public DataBound {
    Q_OBJECT

public:
    TDBText(const QString& name, QWidget* parent);

private:
    void dataChange();
};

// A date edit of a date field; an empty box stands for a null date.
// Typing into an empty box starts a date at its day; a click into a date
// selects the part clicked, so typing replaces it; Delete or Backspace over
// the whole date empties it; the calendar of an empty box opens at today.
class TDBDateEdit : public QDateEdit, public DataBound, public ExitEventSource {
    Q_OBJECT

public:
    TDBDateEdit(const QString& name, QWidget* parent);
    bool isNull() const { return date() == minimumDate(); }
    void setNull() { setDate(minimumDate()); }
    void updateData();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dataChange();
    bool loading_ = false;
    bool modified_ = false;
};

} // namespace platform::ui
