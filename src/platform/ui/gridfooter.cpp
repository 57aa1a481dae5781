#include "platform/ui/gridfooter.h"

#include <QHeaderView>
#include <QPainter>

namespace platform::ui {

GridFooter::GridFooter(QHeaderView* header, TextOf textOf, AlignmentOf alignmentOf, QWidget* parent)
    : QWidget(parent)
    , header_(header)
    , textOf_(std::move(textOf))
    , alignmentOf_(std::move(alignmentOf))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(header_, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(header_, &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
    connect(header_, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
}

QSize GridFooter::sizeHint() const
{
    return {0, fontMetrics().height() + 8};
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().color(QPalette::WindowText));
    // The header's viewport starts where the rows do.
    const int offset = header_->mapTo(parentWidget(), QPoint(0, 0)).x() - pos().x();
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (header_->isSectionHidden(logical))
            continue;
        const QString text = textOf_(logical);
        if (text.isEmpty())
            continue;
        const QRect cell(offset + header_->sectionViewportPosition(logical), 0, header_->sectionSize(logical), height());
        painter.drawText(cell.adjusted(3, 1, -3, 0), static_cast<int>(alignmentOf_(logical) | Qt::AlignVCenter), text);
    }
}

} // namespace platform::ui
