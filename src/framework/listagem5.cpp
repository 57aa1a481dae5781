/*
 * Builds a printed listing from the columns of a grid. The constructor adjusts the inherited page
 * frame and adds the two bands; each CriaRelatorio then passes its grid to addColumns with the
 * rules of its kind. There every column becomes a title in the header band and a data text beneath
 * it in the detail band, placed from left to right. The first column to pass the right edge turns
 * the page to landscape, and those that still do not fit are taken out again.
 */
#include "framework/listagem5.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/band.h"
#include "platform/report/fonts.h"
#include "platform/report/imageitem.h"
#include "platform/report/shape.h"
#include "platform/report/textitems.h"
#include "platform/report/units.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"

#include <memory>

using platform::report::px;
namespace report = platform::report;
namespace db = platform::db;

namespace {

// Items are placed this far apart, the first this far from the band's edge.
constexpr double kColumnSpacing = 10;
constexpr double kFirstColumnLeft = 1;
// How far the footer's date and page items move when the page turns.
constexpr double kLandscapeShift = 328;

// A column whose field the query does not have counts as Unknown and so is aligned left.
db::FieldType typeOf(const db::Query& query, const QString& fieldName)
{
    const db::Field* field = query.findField(fieldName);
    return field != nullptr ? field->dataType() : db::FieldType::Unknown;
}

// A String column is aligned left in a plain grid and right in the two views; Integer and Float go
// right in all three, and types not named here go left.
Qt::Alignment alignmentFor(db::FieldType type, bool textsAndDatesRight)
{
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
        return Qt::AlignRight;
    case db::FieldType::String:
    case db::FieldType::DateTime:
        return textsAndDatesRight ? Qt::AlignRight : Qt::AlignLeft;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

TF_Listagem5::TF_Listagem5(QObject* owner)
    : TF_Relatorio_Default5(owner)
{
    setObjectName(QStringLiteral("F_Listagem5"));

    QRBand2->setHeight(px(66));
    QRImage1->setHeight(px(61));
    QRLabel1->setTop(px(40));
    QRShape2->setEnabled(false);

    QRBand4->frame().top = true;
    ShapeRodape->setEnabled(false);
    for (report::Item* item : {static_cast<report::Item*>(QRLabel4), static_cast<report::Item*>(QRLabel5),
                               static_cast<report::Item*>(QRSysData1), static_cast<report::Item*>(QRLabel6),
                               static_cast<report::Item*>(QRSysData2)})
        item->setTop(px(4));
    QRLabel5->setLeft(px(393));
    QRSysData1->setLeft(px(451));

    ColumnHeaderBand1 = QuickRep.addBand(report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), px(20));
    ColumnHeaderBand1->setBackground(QColor(0xC0, 0xC0, 0xC0));
    DetailBand1 = QuickRep.addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), px(17));
    DetailBand1->setBackground(Qt::white);
}

void TF_Listagem5::CriaRelatorio(PlainGrid Grid)
{
    addColumns(Grid.grid, Columns::All, RightAligned::Numbers);
}

void TF_Listagem5::CriaRelatorio(GridTableView cxGridTV)
{
    addColumns(cxGridTV.view, Columns::All, RightAligned::NumbersTextsAndDates);
}

void TF_Listagem5::CriaRelatorio(GridBandedView cxGridBDTV)
{
    addColumns(cxGridBDTV.view, Columns::VisibleOnly, RightAligned::NumbersTextsAndDates);
}

void TF_Listagem5::addColumns(const platform::ui::Grid* grid, Columns which, RightAligned rule)
{
    db::Query* data = grid != nullptr && grid->dataSource() != nullptr ? grid->dataSource()->dataSet() : nullptr;
    // Set even when null, so that a grid without data does not leave the report on an earlier data
    // set.
    QuickRep.setDataSet(data);
    if (data == nullptr)
        return;

    for (const platform::ui::GridColumn* column : grid->columns()) {
        if (which == Columns::VisibleOnly && !column->visible())
            continue;
        const Qt::Alignment alignment =
            alignmentFor(typeOf(*data, column->fieldName()), rule == RightAligned::NumbersTextsAndDates) |
            Qt::AlignVCenter;

        auto title = std::make_unique<report::Label>(QStringLiteral("QRLabel_") + column->objectName(),
                                                     QRectF(0, px(2), px(column->width()), px(16)), column->caption());
        title->setFont(report::reportFont(QStringLiteral("Arial"), 10, true));
        title->setAlignment(alignment);
        // The band decides the title's left edge as it takes it in, so the position can be read
        // only from the returned label, not from the rectangle given above.
        auto* label = static_cast<report::Label*>(
            ColumnHeaderBand1->addItemToRight(std::move(title), px(kColumnSpacing), px(kFirstColumnLeft)));

        // Takes its left edge and width from the placed title, which keeps the values under their
        // heading.
        auto* text = DetailBand1->add<report::DataText>(QStringLiteral("QRDBText_") + column->objectName(),
                                                        QRectF(label->left(), px(1), label->width(), px(15)),
                                                        column->fieldName());
        text->setAlignment(alignment);
        text->setDisplayFormat(column->displayFormat());

        // The page turns only from portrait, so this happens at most once, and the same column is
        // then measured again against the new width.
        if (text->right() > QuickRep.bandWidth() && QuickRep.orientation() == QPageLayout::Portrait)
            turnToLandscape();
        // Title and text go together, or a heading would stand without values. The loop continues,
        // so a narrower column further on is still tried; the page stays in landscape even if the
        // column that turned it is dropped.
        if (text->right() > QuickRep.bandWidth()) {
            DetailBand1->removeItem(text);
            ColumnHeaderBand1->removeItem(label);
        }
    }
}

void TF_Listagem5::turnToLandscape()
{
    QuickRep.setOrientation(QPageLayout::Landscape);
    // QRLabel5, set at 393 by the constructor, ends up at 393 + 328 = 721. QRLabel4 is not in the
    // list and keeps its place at any orientation.
    for (report::Item* item : {static_cast<report::Item*>(QRLabel5), static_cast<report::Item*>(QRSysData1),
                               static_cast<report::Item*>(QRLabel6), static_cast<report::Item*>(QRSysData2)})
        item->setLeft(item->left() + px(kLandscapeShift));
}
