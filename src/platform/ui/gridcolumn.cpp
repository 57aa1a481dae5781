#include "platform/ui/gridcolumn.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/imagelist.h"

#include <cmath>

namespace platform::ui {

GridColumn::GridColumn(const QString& name, const QString& fieldName, const QString& caption, QObject* parent)
    : QObject(parent)
    , fieldName_(fieldName)
    , caption_(caption)
{
    setObjectName(name);
}

void GridColumn::setFieldName(const QString& name)
{
    fieldName_ = name;
    emit changed();
}

void GridColumn::setCaption(const QString& caption)
{
    caption_ = caption;
    emit changed();
}

void GridColumn::setWidth(int width)
{
    width_ = width;
    emit changed();
}

void GridColumn::setVisible(bool visible)
{
    visible_ = visible;
    emit changed();
}

void GridColumn::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    emit changed();
}

void GridColumn::setHeaderAlignment(Qt::Alignment alignment)
{
    headerAlignment_ = alignment;
    emit changed();
}

void GridColumn::setDisplayFormat(const QString& format)
{
    displayFormat_ = format;
    emit changed();
}

void GridColumn::setBand(GridBand* band)
{
    band_ = band;
    emit changed();
}

void GridColumn::setSortOrder(SortOrder order)
{
    if (order == sortOrder_)
        return;
    sortOrder_ = order;
    emit changed();
}

void GridColumn::setCheckBox(const QVariant& valueChecked, const QVariant& valueUnchecked)
{
    kind_ = ColumnKind::CheckBox;
    valueChecked_ = valueChecked;
    valueUnchecked_ = valueUnchecked;
    emit changed();
}

void GridColumn::setLookupItems(const std::vector<std::pair<QVariant, QString>>& items)
{
    kind_ = ColumnKind::Lookup;
    lookupLink_.setDataSource(nullptr);
    lookupItems_ = items;
    lookupChanged();
}

void GridColumn::setLookupSource(db::DataSource* source, const QString& keyField, const QString& listField)
{
    kind_ = ColumnKind::Lookup;
    lookupItems_.clear();
    lookupKeyField_ = keyField;
    lookupListField_ = listField;
    lookupLink_.setDataSource(source);
    lookupChanged();
}

std::vector<std::pair<QVariant, QString>> GridColumn::lookupItems() const
{
    db::Query* query = lookupLink_.dataSet();
    if (!query)
        return lookupItems_;
    std::vector<std::pair<QVariant, QString>> items;
    // Read while painting: a closed list or a field it lacks shows no texts
    // rather than throwing through the view.
    const db::Field* key = query->active() ? query->findField(lookupKeyField_) : nullptr;
    const db::Field* shown = query->active() ? query->findField(lookupListField_) : nullptr;
    if (!key || !shown)
        return items;
    query->fetchAll();
    for (int r = 0; r < query->recordCount(); ++r)
        items.emplace_back(query->recordValue(r, key->index()), query->recordValue(r, shown->index()).toString());
    return items;
}

void GridColumn::lookupChanged()
{
    lookupBuilt_ = false;
    lookupTexts_.clear();
    emit changed();
}

void GridColumn::rebuildLookup() const
{
    lookupTexts_.clear();
    for (const auto& [key, text] : lookupItems())
        lookupTexts_.insert(keyText(key), text);
    lookupBuilt_ = true;
}

std::optional<QString> GridColumn::lookupText(const QVariant& key) const
{
    if (key.isNull())
        return std::nullopt;
    if (!lookupBuilt_)
        rebuildLookup();
    const auto it = lookupTexts_.constFind(keyText(key));
    if (it == lookupTexts_.cend())
        return std::nullopt;
    return *it;
}

void GridColumn::setPicture(ImageList* images, const std::map<qint64, int>& indexOfValue)
{
    kind_ = ColumnKind::Picture;
    images_ = images;
    imageIndexOfValue_ = indexOfValue;
    emit changed();
}

int GridColumn::imageIndex(const QVariant& value) const
{
    if (value.isNull())
        return -1;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || number != std::floor(number))
        return -1;
    const auto v = static_cast<qint64>(number);
    if (imageIndexOfValue_.empty())
        return static_cast<int>(v);
    const auto it = imageIndexOfValue_.find(v);
    return it == imageIndexOfValue_.end() ? -1 : it->second;
}

void GridColumn::setSummary(SummaryKind kind, const QString& format)
{
    summaryKind_ = kind;
    summaryFormat_ = format;
    emit changed();
}

void GridColumn::setSummaryFormat(const QString& format)
{
    summaryFormat_ = format;
    emit changed();
}

QString GridColumn::keyText(const QVariant& value)
{
    if (value.isNull())
        return {};
    const auto type = value.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = value.toDouble();
        if (d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    return value.toString();
}

GridBand::GridBand(const QString& name, const QString& caption, QObject* parent)
    : QObject(parent)
    , caption_(caption)
{
    setObjectName(name);
}

void GridBand::setCaption(const QString& caption)
{
    caption_ = caption;
    emit changed();
}

} // namespace platform::ui
