#pragma once

#include <QStyledItemDelegate>

namespace platform::ui {

class GridModel;

// Paints and edits a grid's cells by the kind of their column: a centred
// check box toggled by a click, a picture, a drop-down list of looked-up
// texts, or a plain edit. The current cell is framed and left unselected,
// so it stands out of its selected row.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    GridDelegate(GridModel* model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The check box's place in a cell.
    static QRect checkBoxRect(const QStyleOptionViewItem& option, const QWidget* widget);

    // The width of the current cell's frame.
    static constexpr int currentFrameWidth = 2;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Paints a cell of one line of text; false where the style must paint it.
    bool paintTextCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    GridModel* model_;
};

} // namespace platform::ui
