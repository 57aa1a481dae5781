#pragma once

#include <QWidget>

#include <functional>

class QHeaderView;

namespace platform::ui {

// The footer row under a grid's rows: each summary text under its column,
// following the columns' widths and the horizontal scroll.
class GridFooter : public QWidget {
    Q_OBJECT

public:
    using TextOf = std::function<QString(int logicalIndex)>;
    using AlignmentOf = std::function<Qt::Alignment(int logicalIndex)>;

    GridFooter(QHeaderView* header, TextOf textOf, AlignmentOf alignmentOf, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHeaderView* header_;
    TextOf textOf_;
    AlignmentOf alignmentOf_;
};

} // namespace platform::ui
