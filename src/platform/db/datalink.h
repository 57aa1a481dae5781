#pragma once

#include "datasetstate.h"

namespace platform::db {

class DataSource;
class Field;
class Query;

// What a data-aware control or grid hears from its data source. Override
// the notifications it needs; each does nothing by default.
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    Query* dataSet() const;
    bool active() const;

    // Opened, closed, refreshed, or rows added or removed: show it all again.
    virtual void dataSetChanged() {}
    // The current record moved by `distance` rows.
    virtual void dataSetScrolled(int distance) { (void)distance; }
    // The current record's values changed as a whole (edit start, post, cancel).
    virtual void recordChanged() {}
    virtual void fieldChanged(Field& field) { (void)field; }
    virtual void stateChanged(DataSetState state) { (void)state; }
    // Asked before a post: write a value typed but not yet in its field.
    virtual void updateRecord() {}

private:
    friend class DataSource;
    DataSource* source_ = nullptr;
};

}  // namespace platform::db
