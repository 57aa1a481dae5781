#include "platform/ui/fielddatalink.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace platform::ui {

void FieldDataLink::setFieldName(const QString& name)
{
    fieldName_ = name;
    dataChange();
}

db::Field* FieldDataLink::field() const
{
    db::Query* query = dataSet();
    if (!query || !query->active() || fieldName_.isEmpty())
        return nullptr;
    return query->findField(fieldName_);
}

bool FieldDataLink::editing() const
{
    db::Query* query = dataSet();
    return query && query->isEditing();
}

bool FieldDataLink::edit()
{
    if (!field())
        return false;
    if (!editing())
        dataSet()->edit();
    return editing();
}

bool FieldDataLink::editOrRevert()
{
    if (edit())
        return true;
    dataChange();
    return false;
}

void FieldDataLink::fieldChanged(db::Field& changed)
{
    // The control's own write needs no echo.
    if (!writing_ && &changed == field())
        dataChange();
}

void FieldDataLink::updateRecord()
{
    if (!onUpdateData)
        return;
    writing_ = true;
    try {
        onUpdateData();
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
}

void FieldDataLink::dataChange()
{
    if (onDataChange)
        onDataChange();
}

} // namespace platform::ui
