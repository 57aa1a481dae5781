#include "platform/ui/griddelegate.h"

#include "platform/ui/celltextlayouts.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/imagelist.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>

namespace platform::ui {

GridDelegate::GridDelegate(GridModel* model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model_(model)
{
}

QRect GridDelegate::checkBoxRect(const QStyleOptionViewItem& option, const QWidget* widget)
{
    const QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton box;
    box.rect = option.rect;
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, widget);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, indicator.size(), option.rect);
}

namespace {

bool isCurrentCell(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return view && view->currentIndex() == index;
}

} // namespace

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!isCurrentCell(option, index)) {
        paintCell(painter, option, index);
        return;
    }
    // The current cell stands out of its selected row: painted as an
    // unselected cell inside a frame of the selection's colour, in place of
    // the style's faint focus outline.
    QStyleOptionViewItem current = option;
    current.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    // The view has already filled the whole selected row.
    painter->fillRect(option.rect, option.palette.brush(group, QPalette::Base));
    paintCell(painter, current, index);
    painter->save();
    painter->setPen(QPen(option.palette.color(group, QPalette::Highlight), currentFrameWidth, Qt::SolidLine,
                         Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    const int inset = currentFrameWidth / 2;
    painter->drawRect(option.rect.adjusted(inset, inset, -inset - 1, -inset - 1));
    painter->restore();
}

void GridDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn* column = model_->column(index.column());
    if (!column || (column->kind() != ColumnKind::CheckBox && column->kind() != ColumnKind::Picture)) {
        if (!paintTextCell(painter, option, index))
            QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and selection as for any cell, then the box or picture centred.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.features &= ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration);
    cell.icon = QIcon();
    cell.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (column->kind() == ColumnKind::CheckBox) {
        QStyleOptionButton box;
        box.rect = checkBoxRect(option, widget);
        box.state = option.state & QStyle::State_Enabled;
        box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        if (!(model_->flags(index) & Qt::ItemIsUserCheckable))
            box.state |= QStyle::State_ReadOnly;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
        return;
    }
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (icon.isNull())
        return;
    const ImageList* images = column->images();
    const QSize size = images != nullptr ? images->size() : option.decorationSize;
    const QRect place = QStyle::alignedRect(option.direction, column->alignment(), size, option.rect);
    icon.paint(painter, place);
}

bool GridDelegate::paintTextCell(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    // The style's item painting lays a cell's text out three times (to size
    // it, to elide it, to draw it) and asks the model for every role; a grid
    // cell is one line of text with its column's alignment, laid out once
    // (and kept for the next paints) and drawn as the style draws it.
    // Anything else goes to the style.
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const QStyle::State unusual = QStyle::State_HasFocus | QStyle::State_Editing;
    if ((option.state & unusual) || (option.features & QStyleOptionViewItem::WrapText) ||
        !option.showDecorationSelected || style->inherits("QStyleSheetStyle"))
        return false;
    const QString text = model_->text(index.row(), index.column());
    if (text.contains(u'\n') || text.contains(QChar::LineSeparator))
        return false;

    painter->save();
    painter->setClipRect(option.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    if (!text.isEmpty()) {
        QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(option.palette.color(
            group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
        const Qt::Alignment alignment = model_->column(index.column())->alignment();
        const CellTextLayouts::Line& line = CellTextLayouts::shared().line(
            text, option.font, option.fontMetrics, textRect.width(), QStyle::visualAlignment(option.direction, alignment),
            option.direction, option.textElideMode);
        const QRect place = QStyle::alignedRect(Qt::LayoutDirectionAuto, alignment & Qt::AlignVertical_Mask,
                                                line.size.toSize(), textRect);
        line.layout.draw(painter, QPointF(textRect.x(), place.top()));
    }
    painter->restore();
    return true;
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index)
{
    const GridColumn* column = model_->column(index.column());
    if (!column || column->kind() != ColumnKind::CheckBox)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (!(model->flags(index) & Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        return false;
    }
    if (!toggle)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn* column = model_->column(index.column());
    if (!column || column->kind() != ColumnKind::Lookup)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    for (const auto& [key, text] : column->lookupItems())
        combo->addItem(text, key);
    return combo;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString key = GridColumn::keyText(index.data(Qt::EditRole));
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i)
        if (GridColumn::keyText(combo->itemData(i)) == key)
            found = i;
    combo->setCurrentIndex(found);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        // Leaving a cell unchanged must not put the record into editing.
        const QByteArray property = editor->metaObject()->userProperty().name();
        const QVariant typed = editor->property(property.constData());
        if (typed.toString() != index.data(Qt::EditRole).toString())
            model->setData(index, typed, Qt::EditRole);
        return;
    }
    if (combo->currentIndex() < 0)
        return;
    if (GridColumn::keyText(combo->currentData()) != GridColumn::keyText(index.data(Qt::EditRole)))
        model->setData(index, combo->currentData(), Qt::EditRole);
}

} // namespace platform::ui
