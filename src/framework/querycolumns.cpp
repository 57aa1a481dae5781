/*
 * Fits a grid's columns to the fields of the open query behind it. showQueryFields first adds the
 * columns that are lacking, then walks them by position, so column i shows field i and takes its
 * width and alignment from that field's type. The helpers above it only compute; the grid is
 * changed in showQueryFields alone, and its setters run just where a value differs, so a repeated
 * call on an unchanged query has nothing to set.
 */
#include "framework/querycolumns.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"

#include <QFontMetrics>

#include <algorithm>

namespace framework {

namespace {

namespace db = platform::db;
namespace ui = platform::ui;

bool isNumber(db::FieldType type)
{
    return type == db::FieldType::Integer || type == db::FieldType::Float;
}

// Characters a value of the field usually takes.
int typicalChars(const db::Field& field)
{
    switch (field.dataType()) {
    case db::FieldType::String:
        return field.size() > 0 ? field.size() : 20;
    case db::FieldType::Integer:
    case db::FieldType::Float:
        // A precision of 8 counts as 10 characters; a number field without one counts as 12.
        return field.columnInfo().precision > 0 ? field.columnInfo().precision + 2 : 12;
    case db::FieldType::DateTime:
        return 10;
    case db::FieldType::Blob:
    case db::FieldType::Memo:
    case db::FieldType::Unknown:
        break;
    }
    return 20;
}

int columnWidth(const ui::Grid& grid, const db::Field& field)
{
    // A long text column would push the others out of sight: it gets a
    // generous width and the user widens it when needed.
    constexpr int kMaxWidth = 320;
    const QFontMetrics metrics(grid.font());
    QFont bold = grid.font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(field.fieldName()) + 12;
    const int values = metrics.averageCharWidth() * typicalChars(field) + 8;
    // With an average character of 7 pixels, a String field of size 10 needs 78 pixels and keeps
    // them unless its title is wider; one of size 200 would need 1408 and is cut to 320.
    return std::clamp(std::max(title, values), 24, kMaxWidth);
}

} // namespace

void showQueryFields(ui::Grid& grid)
{
    const db::DataSource* source = grid.dataSource();
    const db::Query* query = source ? source->dataSet() : nullptr;
    if (!query || !query->active())
        return;
    const int fields = query->fieldCount();
    while (static_cast<int>(grid.columns().size()) < fields) {
        const QString name = grid.objectName() + QStringLiteral("Column") + QString::number(grid.columns().size() + 1);
        grid.addColumn(name, {}, {});
    }
    for (int i = 0; i < static_cast<int>(grid.columns().size()); ++i) {
        ui::GridColumn* column = grid.columns()[static_cast<std::size_t>(i)];
        // Surplus columns are hidden rather than removed, so a later statement with more fields
        // finds them here and shows them again.
        if (i >= fields) {
            if (column->visible())
                column->setVisible(false);
            continue;
        }
        const db::Field& field = query->field(i);
        // The caption is rewritten only when the column changes field: one set elsewhere survives
        // as long as the field name stays the same.
        if (column->fieldName() != field.fieldName()) {
            column->setFieldName(field.fieldName());
            column->setCaption(field.fieldName());
        }
        const int width = columnWidth(grid, field);
        if (column->width() != width)
            column->setWidth(width);
        const Qt::Alignment alignment =
            (isNumber(field.dataType()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        if (column->alignment() != alignment)
            column->setAlignment(alignment);
        if (!column->visible())
            column->setVisible(true);
    }
}

} // namespace framework
