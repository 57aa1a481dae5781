/*
 * Fills a combo box from a list query, each item carrying the list field as its text and the key
 * as its data, and keeps the shown item in step with a bound field or, without a data source, with
 * unboundKey_. Changes of the list run loadList(), which ends in dataChange() to find the item
 * again; changes of the field run dataChange() alone. A user's choice goes the other way, through
 * chosen().
 */
#include "platform/ui/dblookupcombobox.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace platform::ui {

TDBLookupComboBox::TDBLookupComboBox(const QString& name, QWidget* parent)
    : QComboBox(parent)
{
    setObjectName(name);
    // There is no onUpdateData handler, because chosen() writes the key at once and leaves nothing
    // pending.
    link_.onDataChange = [this] { dataChange(); };
    // activated comes only from the user's choice, not from setCurrentIndex(), so showing a record
    // does not edit it.
    connectGuarded(this, qOverload<int>(&QComboBox::activated), this, &TDBLookupComboBox::chosen);
}

TDBLookupComboBox::~TDBLookupComboBox()
{
    link_.onDataChange = nullptr;
    // Detached while the box is still whole, since this link's callbacks rebuild its items.
    listLink_.setDataSource(nullptr);
}

void TDBLookupComboBox::setListSource(db::DataSource* source)
{
    listLink_.setDataSource(source);
    loadList();
}

void TDBLookupComboBox::setKeyField(const QString& name)
{
    keyField_ = name;
    loadList();
}

void TDBLookupComboBox::setListField(const QString& name)
{
    listField_ = name;
    loadList();
}

QVariant TDBLookupComboBox::keyValue() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void TDBLookupComboBox::showPopup()
{
    if (!readOnly_)
        QComboBox::showPopup();
}

void TDBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    // Tab, Enter and Esc still reach the form; nothing else moves the row.
    if (readOnly_) {
        QWidget::keyPressEvent(event);
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TDBLookupComboBox::mousePressEvent(QMouseEvent* event)
{
    if (readOnly_) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void TDBLookupComboBox::wheelEvent(QWheelEvent* event)
{
    if (readOnly_) {
        // An ignored wheel event passes to the parent, so a scrolling form still scrolls with the
        // pointer over this box.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TDBLookupComboBox::loadList()
{
    loading_ = true;
    clear();
    db::Query* query = listLink_.dataSet();
    // The list source and both field names may be set in any order; until the query is open and
    // both fields are found, the list stays empty.
    const db::Field* key = query && query->active() && !keyField_.isEmpty() ? query->findField(keyField_) : nullptr;
    const db::Field* shown = query && query->active() && !listField_.isEmpty() ? query->findField(listField_) : nullptr;
    if (key && shown) {
        query->fetchAll();
        for (int r = 0; r < query->recordCount(); ++r)
            addItem(query->recordValue(r, shown->index()).toString(), query->recordValue(r, key->index()));
    }
    loading_ = false;
    dataChange();
}

void TDBLookupComboBox::setKeyValue(const QVariant& key)
{
    // The key is kept even when no item has it, so a later reload can still select it.
    unboundKey_ = key;
    dataChange();
}

void TDBLookupComboBox::dataChange()
{
    const db::Field* f = field();
    const QString wanted = !dataSource() ? GridColumn::keyText(unboundKey_)
                           : f          ? GridColumn::keyText(f->value())
                                        : QString();
    int found = -1;
    // Keys are compared as text and the first match wins. An empty key text, or one not in the
    // list, leaves found at -1 and the box blank, without touching the field.
    for (int i = 0; i < count() && found < 0 && !wanted.isEmpty(); ++i)
        if (GridColumn::keyText(itemData(i)) == wanted)
            found = i;
    loading_ = true;
    setCurrentIndex(found);
    loading_ = false;
}

void TDBLookupComboBox::chosen(int index)
{
    if (loading_ || index < 0)
        return;
    if (!dataSource()) {
        unboundKey_ = itemData(index);
        return;
    }
    // The field is written only once the link grants the edit.
    if (!link_.editOrRevert())
        return;
    field()->setValue(itemData(index));
}

} // namespace platform::ui
