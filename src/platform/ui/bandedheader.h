#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>

#include <functional>

namespace platform::ui {

class GridBand;

// The column header of a grid. In the banded view it has two rows: the
// bands above, each spanning its adjacent columns, and the column titles
// below; only the titles take clicks.
class BandedHeader : public QHeaderView {
    Q_OBJECT

public:
    using BandOf = std::function<GridBand*(int logicalIndex)>;

    BandedHeader(BandOf bandOf, QWidget* parent);

    bool banded() const { return banded_; }
    void setBanded(bool on);

    // The band's cell in viewport coordinates: from the left edge of its
    // first shown column to the right edge of its last; empty when none of
    // its columns is shown.
    QRect bandRect(const GridBand* band) const;
    // The title cell of a column, below the band row when banded.
    QRect titleRect(int logicalIndex) const;

    QSize sizeHint() const override;

protected:
    // The header measures every title again each time a column is added or
    // changed; a title's size depends only on its text while the header's
    // font and style stay, so it is measured once.
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // Each title shows its column's own sort order, not the view's single indicator.
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int bandRowHeight() const;
    void paintBand(QPainter& painter, const QRect& rect, const QString& caption) const;

    BandOf bandOf_;
    bool banded_ = false;
    // What the kept sizes were measured with.
    struct TitleSizes {
        QFont font;
        const QStyle* style = nullptr;
        bool withIndicator = false;
        QHash<QString, QSize> ofText;
    };
    mutable TitleSizes titleSizes_;
};

} // namespace platform::ui
