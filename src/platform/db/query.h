#pragma once

#include "datasetevents.h"
#include "datasetstate.h"
#include "driver.h"
#include "field.h"
#include "namecompare.h"
#include "parameterparser.h"
#include "params.h"
#include "updatecache.h"

#include <QStringList>
#include <QVariantList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {

class Database;
class DataSource;
class UpdateSql;

// A statement with named parameters on a database found by its alias, and
// the data set it returns: fetched on demand in row sets, navigated record by
// record, edited through its fields and written back through an update
// object, at once or (cached updates) when the caller applies them.
//
// States: Inactive -> (open) Browse -> (edit/insert) Edit or Insert ->
// (post/cancel) Browse. Moving to another record posts a modified record and
// drops an unmodified one. Edit on an empty data set starts an insert, as
// the classic dataset model does, so a form can always edit its record.
class Query {
public:
    explicit Query(const QString& databaseName = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& alias);
    Database& database() const;  // throws when no database has the alias

    // SQL as lines. Changing it closes the query and rebuilds the parameter
    // list; a parameter whose name survives keeps its value.
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines);
    void setSqlText(const QString& text) { setSql(text.split(QLatin1Char('\n'))); }
    QString sqlText() const { return sql_.join(QLatin1Char('\n')); }
    void addSql(const QString& line);
    void clearSql() { setSql({}); }

    Params& params() { return params_; }
    const Params& params() const { return params_; }
    Param& paramByName(const QString& name) { return params_.paramByName(name); }

    // Rows read from the driver at a time (the classic ROWSET SIZE).
    int rowsetSize() const { return rowsetSize_; }
    void setRowsetSize(int rows) { rowsetSize_ = rows > 0 ? rows : 1; }

    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* updateObject) { updateObject_ = updateObject; }

    DataSetEvents& events() { return events_; }

    void open();
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    // Runs a statement without a result set; returns the rows it changed.
    std::int64_t execute();
    DataSetState state() const { return state_; }
    // In edit or insert: a record is being changed.
    bool isEditing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }

    // Navigation. Moving past either end sets eof or bof and stays on the
    // last or first record.
    void first();
    void last();
    void next() { moveBy(1); }
    void prior() { moveBy(-1); }
    int moveBy(int distance);  // returns the distance moved
    // Makes the first record whose fields (";"-separated names) equal the
    // values current; false, and no move, when none does.
    bool locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive = false);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    bool isEmpty() const { return records_.empty(); }
    int recordCount() const { return static_cast<int>(records_.size()); }  // rows fetched so far
    int recNo() const { return current_ + 1; }  // 1-based, 0 when there is no record
    void fetchAll();
    bool allFetched() const { return !cursor_; }
    // For grids, which show every fetched record and not only the current
    // one: reads the next row set without moving (false when no row came),
    // and a field's value in any fetched record (0-based; the record being
    // edited reads its edit buffer).
    bool fetchNextRowset();
    QVariant recordValue(int record, int fieldIndex) const;

    // Editing. Without cached updates, post and deleteRecord write at once
    // through the update object; a statement that changes no row or more
    // than one fails, saying how many rows it changed, and is undone, and
    // the record stays as it was (in edit, with the typing, after a failed
    // post).
    void edit();
    void insert();  // a new record before the current one
    void append();  // a new record after the last one
    void post();
    void cancel();
    void deleteRecord();
    bool isModified() const { return modified_; }

    // Cached updates.
    bool updatesPending() const { return cache_.pending(); }
    // Runs the update object's statement for every cached change, in order,
    // under a savepoint in the caller's transaction or, when there is none,
    // in a transaction of its own. A statement that changes no row or more
    // than one fails, saying how many rows it changed; nothing of the apply
    // is kept (the caller's earlier work is) and the cache stays as it was.
    void applyUpdates();
    void commitUpdates();  // forgets the applied changes
    void cancelUpdates();  // puts every row back as fetched

    // Fields of the open result, by position or by name without regard to case.
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) const;
    Field* findField(const QString& name) const;
    Field& fieldByName(const QString& name) const;  // throws "Field 'NAME' not found"
    // A field a form declares before opening, with the type to use where the
    // driver cannot tell; it keeps its settings across reopen.
    Field& declareField(const QString& name, FieldType type = FieldType::Unknown);

private:
    friend class Field;
    friend class DataSource;

    QVariant fieldValue(const Field& field) const;
    QVariant fieldOldValue(const Field& field) const;
    bool fieldBlobModified(const Field& field) const;
    void setFieldValue(Field& field, const QVariant& value, const Field::Handler& validate,
                       const Field::Handler& change);
    QVariant cellValue(const Row& row, int column) const;
    const Record* currentRecord() const;

    void checkActive() const;
    void checkBrowseMode();
    bool fetchMore(int rows);
    void bindFields();
    void startInsert(int position);
    void resetEditBuffer();
    Row encodeBuffer();
    std::optional<SqlStatement> updateStatement(UpdateKind kind, const Row* original, const Row* current) const;
    static void runUpdate(Connection& connection, const SqlStatement& statement);
    void writeThrough(UpdateKind kind, const Row* original, const Row* current);
    void releaseResult();

    template <typename F>
    void notifyLinks(F&& f);
    void addDataSource(DataSource* source);
    void removeDataSource(DataSource* source);

    QString databaseName_;
    QStringList sql_;
    ParsedSql parsed_;
    Params params_;
    int rowsetSize_ = 20;
    bool cachedUpdates_ = false;
    UpdateSql* updateObject_ = nullptr;
    DataSetEvents events_;

    DataSetState state_ = DataSetState::Inactive;
    // The connection outlives the cursor that reads from it.
    std::shared_ptr<Connection> connection_;
    std::unique_ptr<Cursor> cursor_;
    std::unique_ptr<RowWriter> writer_;
    std::vector<Row> fetched_;
    std::vector<Record> records_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;

    std::vector<QVariant> buffer_;  // the record being edited or inserted
    std::vector<bool> blobModified_;
    bool modified_ = false;

    std::map<QString, std::unique_ptr<Field>, NameLess> allFields_;  // names compared without case
    std::vector<Field*> fields_;
    UpdateCache cache_;
    std::vector<DataSource*> sources_;
};

}  // namespace platform::db
