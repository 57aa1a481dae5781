#pragma once

#include <QString>
#include <QVariant>

namespace platform::db {
class Field;
class Query;
}

namespace platform::report {

// The report's way through its data: records are read by position, row set
// by row set as the layout reaches them, so a report over a million rows
// never fetches them all up front. It reads without moving the query, so
// the grid or form showing the same query keeps its current record.
class DataPipeline {
public:
    db::Query* dataSet() const { return dataSet_; }
    void setDataSet(db::Query* query) { dataSet_ = query; }

    // Opens the data set when it is closed.
    void open();
    // Whether the record exists (0-based), reading further row sets as needed.
    bool hasRecord(int record);
    // The data set's field of that name; ReportError naming the field and
    // the item that asked for it when there is none.
    const db::Field& field(const QString& name, const QString& itemName) const;

    // A field's value and display text in a record; Null and an empty text
    // for a record that is not there. The display format of the field is
    // used when `format` is empty.
    QVariant value(int record, const db::Field& field) const;
    QString displayText(int record, const db::Field& field, const QString& format) const;

private:
    db::Query* dataSet_ = nullptr;
};

} // namespace platform::report
