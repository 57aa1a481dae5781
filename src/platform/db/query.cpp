#include "query.h"

#include "database.h"
#include "databaseerror.h"
#include "datalink.h"
#include "datasource.h"
#include "updatesql.h"
#include "valueconversion.h"

#include <algorithm>

namespace platform::db {

namespace {

void fire(const DataSetEvents::Handler& handler, Query& query)
{
    if (handler)
        handler(query);
}

// Fetching everything goes in larger steps than the on-demand row sets.
constexpr int kFetchAllStep = 4096;

}  // namespace

Query::Query(const QString& databaseName) : databaseName_(databaseName) {}

Query::~Query()
{
    // No events here: their handlers may belong to objects already gone.
    releaseResult();
    for (DataSource* source : sources_)
        source->dataSet_ = nullptr;
}

void Query::setDatabaseName(const QString& alias)
{
    if (alias == databaseName_)
        return;
    close();
    databaseName_ = alias;
}

Database& Query::database() const
{
    return Database::byName(databaseName_);
}

void Query::setSql(const QStringList& lines)
{
    close();
    sql_ = lines;
    parsed_ = parseSql(sql_.join(QLatin1Char('\n')));
    params_.rebuild(parsed_.names);
}

void Query::addSql(const QString& line)
{
    QStringList lines = sql_;
    lines.push_back(line);
    setSql(lines);
}

void Query::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    if (active() && updatesPending())
        throw DatabaseError(QStringLiteral("Cannot change cached updates while updates are pending"));
    cachedUpdates_ = on;
}

// --- opening and fetching -------------------------------------------------

void Query::open()
{
    if (active())
        return;
    fire(events_.beforeOpen, *this);
    if (parsed_.isEmpty)
        throw DatabaseError(QStringLiteral("No SQL statement available"));
    const SqlStatement statement{parsed_.text, params_.valuesFor(parsed_.occurrences)};
    try {
        Database& db = database();
        connection_ = db.sharedConnection();
        cursor_ = connection_->open(statement);
        db.dataSetOpened(this);
        writer_ = std::make_unique<RowWriter>(static_cast<int>(cursor_->columns().size()));
        bindFields();
        fetchMore(rowsetSize_);
    } catch (...) {
        releaseResult();
        throw;
    }
    current_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    state_ = DataSetState::Browse;
    notifyLinks([](DataLink& l) { l.stateChanged(DataSetState::Browse); });
    notifyLinks([](DataLink& l) { l.dataSetChanged(); });
    fire(events_.afterOpen, *this);
    fire(events_.afterScroll, *this);
}

void Query::bindFields()
{
    for (auto& entry : allFields_)
        entry.second->unbind();
    fields_.clear();
    const QVector<ColumnInfo>& columns = cursor_->columns();
    for (int i = 0; i < columns.size(); ++i) {
        // A name the result repeats gets a suffix, as "X_1", so each column has a field.
        QString key = columns[i].name;
        auto slot = allFields_.lower_bound(key);
        for (int n = 1; slot != allFields_.end() && !NameLess()(key, slot->first) && slot->second->isBound(); ++n) {
            key = columns[i].name + QStringLiteral("_%1").arg(n);
            slot = allFields_.lower_bound(key);
        }
        if (slot == allFields_.end() || NameLess()(key, slot->first))
            slot = allFields_.emplace_hint(slot, key, std::make_unique<Field>(*this, key));
        slot->second->bind(i, columns[i]);
        fields_.push_back(slot->second.get());
    }
    buffer_.assign(fields_.size(), QVariant());
    blobModified_.assign(fields_.size(), false);
}

bool Query::fetchMore(int rows)
{
    if (!cursor_)
        return false;
    fetched_.clear();
    const int got = cursor_->fetch(*writer_, fetched_, rows);
    for (Row& row : fetched_)
        records_.push_back(Record{std::move(row), -1});
    fetched_.clear();
    if (got < rows)
        cursor_.reset();
    return got > 0;
}

void Query::fetchAll()
{
    checkActive();
    while (fetchMore(kFetchAllStep)) {
    }
}

bool Query::fetchNextRowset()
{
    checkActive();
    return fetchMore(rowsetSize_);
}

QVariant Query::recordValue(int record, int fieldIndex) const
{
    if (record < 0 || record >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    if (record == current_ && isEditing())
        return buffer_[static_cast<std::size_t>(fieldIndex)];
    return cellValue(records_[static_cast<std::size_t>(record)].row, fieldIndex);
}

void Query::releaseResult()
{
    if (Database* db = Database::find(databaseName_))
        db->dataSetClosed(this);
    cursor_.reset();
    writer_.reset();
    connection_.reset();
    records_.clear();
    records_.shrink_to_fit();
    cache_.clear(records_);
    for (auto& entry : allFields_)
        entry.second->unbind();
    fields_.clear();
    buffer_.clear();
    blobModified_.clear();
    modified_ = false;
    current_ = -1;
    bof_ = eof_ = true;
    state_ = DataSetState::Inactive;
}

void Query::close()
{
    if (!active())
        return;
    fire(events_.beforeClose, *this);
    releaseResult();
    notifyLinks([](DataLink& l) { l.stateChanged(DataSetState::Inactive); });
    notifyLinks([](DataLink& l) { l.dataSetChanged(); });
    fire(events_.afterClose, *this);
}

std::int64_t Query::execute()
{
    if (parsed_.isEmpty)
        throw DatabaseError(QStringLiteral("No SQL statement available"));
    const SqlStatement statement{parsed_.text, params_.valuesFor(parsed_.occurrences)};
    return database().connection().execute(statement);
}

void Query::checkActive() const
{
    if (!active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// --- navigation -----------------------------------------------------------

void Query::checkBrowseMode()
{
    checkActive();
    if (!isEditing())
        return;
    notifyLinks([](DataLink& l) { l.updateRecord(); });
    if (modified_)
        post();
    else
        cancel();
}

int Query::moveBy(int distance)
{
    checkBrowseMode();
    if (distance == 0)
        return 0;
    fire(events_.beforeScroll, *this);
    if (distance > 0)
        while (current_ + distance >= recordCount() && fetchMore(rowsetSize_)) {
        }
    const int last = recordCount() - 1;
    const int target = std::clamp(current_ + distance, std::min(0, last), last);
    const int moved = target - current_;
    current_ = target;
    if (distance > 0) {
        eof_ = moved < distance;
        bof_ = records_.empty();
    } else {
        bof_ = moved > distance;
        eof_ = records_.empty();
    }
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    if (moved != 0)
        notifyLinks([moved](DataLink& l) { l.dataSetScrolled(moved); });
    fire(events_.afterScroll, *this);
    return moved;
}

void Query::first()
{
    checkBrowseMode();
    fire(events_.beforeScroll, *this);
    const int moved = records_.empty() ? 0 : -current_;
    current_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    if (moved != 0)
        notifyLinks([moved](DataLink& l) { l.dataSetScrolled(moved); });
    fire(events_.afterScroll, *this);
}

void Query::last()
{
    checkBrowseMode();
    fire(events_.beforeScroll, *this);
    fetchAll();
    const int before = current_;
    current_ = recordCount() - 1;
    eof_ = true;
    bof_ = records_.empty();
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    if (current_ != before)
        notifyLinks([moved = current_ - before](DataLink& l) { l.dataSetScrolled(moved); });
    fire(events_.afterScroll, *this);
}

bool Query::locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive)
{
    checkBrowseMode();
    const QStringList names = fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DatabaseError(QStringLiteral("Locate needs one value for each of the fields '%1'").arg(fieldNames));
    std::vector<const Field*> keys;
    std::vector<QVariant> wanted;
    for (int i = 0; i < names.size(); ++i) {
        const Field& f = fieldByName(names[i].trimmed());
        keys.push_back(&f);
        wanted.push_back(values[i].isNull() ? QVariant() : convertToFieldType(values[i], f.dataType()));
    }
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0;; ++r) {
        if (r >= recordCount() && !fetchMore(rowsetSize_))
            return false;
        const Row& row = records_[static_cast<std::size_t>(r)].row;
        bool match = true;
        for (std::size_t k = 0; k < keys.size() && match; ++k) {
            const QVariant have = cellValue(row, keys[k]->index());
            if (have.isNull() || wanted[k].isNull())
                match = have.isNull() && wanted[k].isNull();
            else if (keys[k]->dataType() == FieldType::Integer || keys[k]->dataType() == FieldType::Float)
                match = variantToFloat(have) == variantToFloat(wanted[k]);
            else
                match = variantToText(have).compare(variantToText(wanted[k]), cs) == 0;
        }
        if (match) {
            moveBy(r - current_);
            return true;
        }
    }
}

// --- fields ---------------------------------------------------------------

Field& Query::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
    return *fields_[static_cast<std::size_t>(index)];
}

Field* Query::findField(const QString& name) const
{
    const auto it = allFields_.find(name);
    return it != allFields_.end() && it->second->isBound() ? it->second.get() : nullptr;
}

Field& Query::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return *f;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

Field& Query::declareField(const QString& name, FieldType type)
{
    auto& slot = allFields_[name];
    if (!slot)
        slot = std::make_unique<Field>(*this, name);
    if (type != FieldType::Unknown)
        slot->setDataType(type);
    return *slot;
}

const Record* Query::currentRecord() const
{
    if (current_ < 0 || current_ >= recordCount())
        return nullptr;
    return &records_[static_cast<std::size_t>(current_)];
}

QVariant Query::cellValue(const Row& row, int column) const
{
    if (!row.isValid() || column < 0 || column >= row.columnCount())
        return {};
    const QVariant raw = row.value(column);
    if (raw.isNull())
        return raw;
    const FieldType type = fields_[static_cast<std::size_t>(column)]->dataType();
    try {
        return convertToFieldType(raw, type);
    } catch (const DatabaseError&) {
        return raw;  // a cell the declared type cannot hold reads as it is
    }
}

QVariant Query::fieldValue(const Field& field) const
{
    if (!field.isBound())
        return {};
    if (isEditing())
        return buffer_[static_cast<std::size_t>(field.index())];
    const Record* record = currentRecord();
    return record ? cellValue(record->row, field.index()) : QVariant();
}

QVariant Query::fieldOldValue(const Field& field) const
{
    if (!field.isBound() || state_ == DataSetState::Insert)
        return {};
    const Record* record = currentRecord();
    if (!record)
        return {};
    const Row* original = cache_.originalOf(*record);
    return original ? cellValue(*original, field.index()) : QVariant();
}

bool Query::fieldBlobModified(const Field& field) const
{
    return field.isBound() && blobModified_[static_cast<std::size_t>(field.index())];
}

void Query::setFieldValue(Field& field, const QVariant& value, const Field::Handler& validate,
                          const Field::Handler& change)
{
    if (!field.isBound())
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(field.fieldName()));
    if (!isEditing())
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    const auto i = static_cast<std::size_t>(field.index());
    QVariant previous = buffer_[i];
    buffer_[i] = value;
    if (validate) {
        try {
            validate(field);
        } catch (...) {
            buffer_[i] = std::move(previous);
            throw;
        }
    }
    const bool wasModified = modified_;
    const bool blobWasModified = blobModified_[i];
    modified_ = true;
    if (field.isBlob())
        blobModified_[i] = true;
    notifyLinks([&field](DataLink& l) { l.fieldChanged(field); });
    if (!change)
        return;
    try {
        change(field);
    } catch (...) {
        // A refusing change handler refuses the value: the record reads as
        // before, so a later post cannot write what was refused.
        if (isEditing() && field.isBound()) {
            buffer_[i] = std::move(previous);
            modified_ = wasModified;
            blobModified_[i] = blobWasModified;
            notifyLinks([&field](DataLink& l) { l.fieldChanged(field); });
        }
        throw;
    }
}

// --- editing --------------------------------------------------------------

void Query::resetEditBuffer()
{
    const Record* record = currentRecord();
    for (std::size_t i = 0; i < buffer_.size(); ++i)
        buffer_[i] = record && state_ != DataSetState::Insert ? cellValue(record->row, static_cast<int>(i)) : QVariant();
    modified_ = false;
}

void Query::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (records_.empty()) {
        insert();
        return;
    }
    fire(events_.beforeEdit, *this);
    state_ = DataSetState::Edit;
    resetEditBuffer();
    notifyLinks([](DataLink& l) { l.stateChanged(DataSetState::Edit); });
    fire(events_.afterEdit, *this);
}

void Query::insert()
{
    checkBrowseMode();
    startInsert(current_ < 0 ? 0 : current_);
}

void Query::append()
{
    checkBrowseMode();
    fetchAll();
    startInsert(recordCount());
}

void Query::startInsert(int position)
{
    fire(events_.beforeInsert, *this);
    // The new record takes its place at once, as an empty row, so a grid
    // shows it where it will stay; cancel removes it again.
    records_.insert(records_.begin() + position, Record{});
    current_ = position;
    state_ = DataSetState::Insert;
    resetEditBuffer();
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    bof_ = eof_ = false;
    notifyLinks([](DataLink& l) { l.dataSetChanged(); });
    notifyLinks([](DataLink& l) { l.stateChanged(DataSetState::Insert); });
    try {
        fire(events_.afterInsert, *this);
    } catch (...) {
        cancel();
        throw;
    }
}

Row Query::encodeBuffer()
{
    writer_->beginRow();
    for (const QVariant& v : buffer_)
        writer_->addValue(v);
    return writer_->endRow();
}

void Query::post()
{
    checkActive();
    if (!isEditing())
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    notifyLinks([](DataLink& l) { l.updateRecord(); });
    fire(events_.beforePost, *this);
    Row newRow = encodeBuffer();
    Record& record = records_[static_cast<std::size_t>(current_)];
    const bool inserting = state_ == DataSetState::Insert;
    if (cachedUpdates_) {
        if (inserting)
            cache_.inserted(records_, current_, std::move(newRow));
        else
            cache_.posted(record, std::move(newRow));
    } else {
        writeThrough(inserting ? UpdateKind::Insert : UpdateKind::Modify, inserting ? nullptr : &record.row, &newRow);
        record.row = std::move(newRow);
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    // Posted is no longer unsaved typing: a saved picture must not make the
    // close question ask again.
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    notifyLinks([](DataLink& l) { l.stateChanged(DataSetState::Browse); });
    notifyLinks([](DataLink& l) { l.recordChanged(); });
    fire(events_.afterPost, *this);
}

void Query::cancel()
{
    checkActive();
    if (!isEditing())
        return;
    fire(events_.beforeCancel, *this);
    const bool inserting = state_ == DataSetState::Insert;
    if (inserting) {
        records_.erase(records_.begin() + current_);
        if (current_ >= recordCount())
            current_ = recordCount() - 1;
        bof_ = current_ <= 0;
        eof_ = records_.empty();
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    notifyLinks([](DataLink& l) { l.stateChanged(DataSetState::Browse); });
    if (inserting)
        notifyLinks([](DataLink& l) { l.dataSetChanged(); });
    else
        notifyLinks([](DataLink& l) { l.recordChanged(); });
    fire(events_.afterCancel, *this);
}

void Query::deleteRecord()
{
    checkActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (records_.empty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    fire(events_.beforeDelete, *this);
    if (cachedUpdates_) {
        cache_.deleted(records_, current_);
    } else {
        const Record& record = records_[static_cast<std::size_t>(current_)];
        writeThrough(UpdateKind::Delete, &record.row, nullptr);
        records_.erase(records_.begin() + current_);
    }
    state_ = DataSetState::Browse;  // an edit under way is dropped with its record
    modified_ = false;
    if (current_ >= recordCount())
        current_ = recordCount() - 1;
    bof_ = records_.empty();
    eof_ = records_.empty();
    std::fill(blobModified_.begin(), blobModified_.end(), false);
    notifyLinks([](DataLink& l) { l.stateChanged(DataSetState::Browse); });
    notifyLinks([](DataLink& l) { l.dataSetChanged(); });
    fire(events_.afterDelete, *this);
}

// --- writing --------------------------------------------------------------

std::optional<SqlStatement> Query::updateStatement(UpdateKind kind, const Row* original, const Row* current) const
{
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("No update object to write the changes of the query"));
    const auto valueOf = [&](const QString& name) -> QVariant {
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            if (const Field* f = findField(name.mid(4)))
                return original ? cellValue(*original, f->index()) : QVariant();
        }
        const Field& f = fieldByName(name);
        // A delete has no new values: its plain parameters take the old ones.
        const Row* row = current ? current : original;
        return row ? cellValue(*row, f.index()) : QVariant();
    };
    return updateObject_->statement(kind, valueOf);
}

void Query::runUpdate(Connection& connection, const SqlStatement& statement)
{
    const std::int64_t changed = connection.execute(statement);
    if (changed != 1)
        throw DatabaseError(dataTexts().rowsChanged.arg(changed));
}

void Query::writeThrough(UpdateKind kind, const Row* original, const Row* current)
{
    const std::optional<SqlStatement> statement = updateStatement(kind, original, current);
    if (!statement)
        return;
    Connection& connection = database().connection();
    // A statement that changed no row or several is undone with its error,
    // never committed.
    Savepoint savepoint(connection);
    runUpdate(connection, *statement);
    savepoint.release();
}

void Query::applyUpdates()
{
    checkBrowseMode();
    if (!cache_.pending())
        return;
    Connection& connection = database().connection();
    // Inside the caller's transaction as in one of its own, a failed apply
    // keeps nothing of itself: the caller may still commit its own work.
    Savepoint savepoint(connection);
    for (const CachedUpdate& e : cache_.entries()) {
        if (!e.live)
            continue;
        const std::optional<SqlStatement> statement =
            updateStatement(e.kind, e.original.isValid() ? &e.original : nullptr, e.current.isValid() ? &e.current : nullptr);
        if (statement)
            runUpdate(connection, *statement);
    }
    savepoint.release();
}

void Query::commitUpdates()
{
    cache_.clear(records_);
}

void Query::cancelUpdates()
{
    if (!active())
        return;
    cancel();
    if (!cache_.pending() && cache_.entries().empty())
        return;
    const int restored = cache_.cancel(records_);
    // After a refused delete the row comes back as the current one, wherever
    // it stood in the list.
    current_ = restored >= 0 ? restored : std::min(std::max(current_, 0), recordCount() - 1);
    bof_ = current_ <= 0;
    eof_ = records_.empty();
    notifyLinks([](DataLink& l) { l.dataSetChanged(); });
}

// --- data sources ---------------------------------------------------------

template <typename F>
void Query::notifyLinks(F&& f)
{
    // Copies, so that a link may leave its source while it is being told.
    for (DataSource* source : std::vector<DataSource*>(sources_))
        for (DataLink* link : std::vector<DataLink*>(source->links()))
            f(*link);
}

void Query::addDataSource(DataSource* source)
{
    sources_.push_back(source);
}

void Query::removeDataSource(DataSource* source)
{
    std::erase(sources_, source);
}

}  // namespace platform::db
