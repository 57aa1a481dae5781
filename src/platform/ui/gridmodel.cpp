#include "platform/ui/gridmodel.h"

#include "platform/db/displayformat.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/application.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"
#include "platform/ui/imagelist.h"

namespace platform::ui {

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void GridModel::appendColumn(GridColumn* column)
{
    const int at = columnCount();
    beginInsertColumns({}, at, at);
    columns_.push_back(column);
    bindFields();
    endInsertColumns();
}

GridColumn* GridModel::column(int index) const
{
    return index >= 0 && index < columnCount() ? columns_[static_cast<std::size_t>(index)] : nullptr;
}

void GridModel::columnsChanged()
{
    bindFields();
    if (columns_.empty())
        return;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    emit contentsChanged();
}

bool GridModel::editable(int column) const
{
    const GridColumn* c = this->column(column);
    return !readOnly_ && c && !c->readOnly() && c->kind() != ColumnKind::Picture && field(column);
}

db::Query* GridModel::openQuery() const
{
    db::Query* query = dataSet();
    return query && query->active() ? query : nullptr;
}

void GridModel::bindFields()
{
    fieldIndex_.assign(columns_.size(), -1);
    const db::Query* query = openQuery();
    if (!query)
        return;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (const db::Field* f = query->findField(columns_[i]->fieldName()))
            fieldIndex_[i] = f->index();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

db::Field* GridModel::field(int column) const
{
    const db::Query* query = openQuery();
    if (!query || column < 0 || column >= columnCount() || fieldIndex_[static_cast<std::size_t>(column)] < 0)
        return nullptr;
    return &query->field(fieldIndex_[static_cast<std::size_t>(column)]);
}

QVariant GridModel::value(int row, int column) const
{
    const db::Query* query = openQuery();
    if (!query || column < 0 || column >= columnCount())
        return {};
    return query->recordValue(row, fieldIndex_[static_cast<std::size_t>(column)]);
}

QString GridModel::text(int row, int column) const
{
    const GridColumn* c = this->column(column);
    const QVariant v = value(row, column);
    if (!c || v.isNull())
        return {};
    switch (c->kind()) {
    case ColumnKind::CheckBox:
    case ColumnKind::Picture:
        return {};
    case ColumnKind::Lookup:
        return c->lookupText(v).value_or(QString());
    case ColumnKind::Text:
        break;
    }
    const db::Field* f = field(column);
    const QString& format = c->displayFormat().isEmpty() ? f->displayFormat() : c->displayFormat();
    return db::formatValue(v, f->dataType(), format, db::displaySettings());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const GridColumn* c = columns_[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::EditRole:
        return c->kind() == ColumnKind::Lookup ? value(index.row(), index.column())
                                               : QVariant(db::variantToText(value(index.row(), index.column())));
    case Qt::CheckStateRole:
        if (c->kind() != ColumnKind::CheckBox)
            return {};
        return GridColumn::keyText(value(index.row(), index.column())) == GridColumn::keyText(c->valueChecked())
                   ? Qt::Checked
                   : Qt::Unchecked;
    case Qt::DecorationRole:
        if (c->kind() != ColumnKind::Picture || !c->images())
            return {};
        return c->images()->icon(c->imageIndex(value(index.row(), index.column())));
    case Qt::TextAlignmentRole:
        return static_cast<int>(c->alignment());
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const GridColumn* c = orientation == Qt::Horizontal ? column(section) : nullptr;
    if (!c)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return c->caption();
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(c->headerAlignment());
    if (role == kSortOrderRole)
        return static_cast<int>(c->sortOrder());
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (!editable(index.column()))
        return flags;
    if (columns_[static_cast<std::size_t>(index.column())]->kind() == ColumnKind::CheckBox)
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rows_ || !editable(index.column()))
        return false;
    const GridColumn* c = columns_[static_cast<std::size_t>(index.column())];
    if (c->kind() == ColumnKind::CheckBox) {
        if (role != Qt::CheckStateRole)
            return false;
        const bool checked = value.toInt() == Qt::Checked;
        return writeCell(index.row(), index.column(), checked ? c->valueChecked() : c->valueUnchecked(), true);
    }
    if (role != Qt::EditRole)
        return false;
    return writeCell(index.row(), index.column(), value, false);
}

bool GridModel::writeCell(int row, int column, const QVariant& value, bool post)
{
    // Called from the view's editors and clicks: a refused value or a failed
    // post goes to the application's handler, never back into Qt.
    return guarded([&] {
        moveTo(row);
        db::Field* f = field(column);
        db::Query& query = f->dataSet();
        query.edit();
        f->setValue(value);  // an empty text becomes Null there
        if (post)
            query.post();
    });
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    const db::Query* query = openQuery();
    return !parent.isValid() && query && !query->allFetched();
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    db::Query* query = openQuery();
    if (parent.isValid() || !query)
        return;
    guarded([&] { query->fetchNextRowset(); });
    syncRowCount();
}

int GridModel::currentRow() const
{
    const db::Query* query = openQuery();
    return query ? query->recNo() - 1 : -1;
}

void GridModel::moveTo(int row)
{
    db::Query* query = openQuery();
    const int current = currentRow();
    if (query && row >= 0 && current >= 0 && row != current)
        query->moveBy(row - current);
}

void GridModel::syncRowCount()
{
    const db::Query* query = openQuery();
    const int count = query ? query->recordCount() : 0;
    if (count > rows_) {
        beginInsertRows({}, rows_, count - 1);
        rows_ = count;
        endInsertRows();
        emit contentsChanged();
    } else if (count < rows_) {
        beginResetModel();
        rows_ = count;
        endResetModel();
        emit contentsChanged();
    }
}

void GridModel::currentRowChanged()
{
    const int row = currentRow();
    if (row >= 0 && row < rows_ && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::dataSetChanged()
{
    beginResetModel();
    bindFields();
    const db::Query* query = openQuery();
    rows_ = query ? query->recordCount() : 0;
    endResetModel();
    emit contentsChanged();
    emit currentRecordMoved(currentRow());
}

void GridModel::dataSetScrolled(int)
{
    // The query may have read rows of its own while moving.
    syncRowCount();
    emit currentRecordMoved(currentRow());
}

void GridModel::recordChanged()
{
    syncRowCount();
    currentRowChanged();
    emit contentsChanged();
}

void GridModel::fieldChanged(db::Field&)
{
    currentRowChanged();
    emit contentsChanged();
}

} // namespace platform::ui
