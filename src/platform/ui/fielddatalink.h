#pragma once

#include "platform/db/datalink.h"

#include <QString>

#include <functional>

namespace platform::db {
class Field;
}

namespace platform::ui {

// The link of a data-aware control to one field of its data source's query.
class FieldDataLink : public db::DataLink {
public:
    // Show the field's value again.
    std::function<void()> onDataChange;
    // Write a value typed but not yet in the field.
    std::function<void()> onUpdateData;

    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);

    // The field, while the query is open and has it.
    db::Field* field() const;
    bool editing() const;
    // Puts the query into edit state when it browses; false when the field
    // cannot be changed (no open query, no such field).
    bool edit();
    // For a change the user made in the control: puts the query into edit
    // state, or, when the field cannot change, shows its value again and
    // returns false so the control drops the change.
    bool editOrRevert();

    void dataSetChanged() override { dataChange(); }
    void dataSetScrolled(int) override { dataChange(); }
    void recordChanged() override { dataChange(); }
    void fieldChanged(db::Field& changed) override;
    void stateChanged(db::DataSetState) override {}
    void updateRecord() override;

private:
    void dataChange();

    QString fieldName_;
    bool writing_ = false;
};

} // namespace platform::ui
