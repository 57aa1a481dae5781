/*
 * Shows rowCount_ records starting at top_, with one live panel of controls laid over the current
 * record's row and the other rows painted as likenesses of those controls. Dataset notices come in
 * through Link and mostly end in follow(), which settles top_, the scroll bar and the panel
 * together. Scrolling changes top_ alone and leaves the current record where it is, so the panel
 * may go out of view. Record numbers are zero-based here, and rows are counted from top_.
 */
#include "platform/ui/dbctrlgrid.h"

#include "platform/db/datalink.h"
#include "platform/db/displayformat.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/guard.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <algorithm>

namespace platform::ui {

// Notices that can change the record count or the current record go through follow(); a changed
// field value moves nothing, so a repaint is enough.
class DBCtrlGrid::Link : public db::DataLink {
public:
    explicit Link(DBCtrlGrid& grid)
        : grid_(grid)
    {
    }
    void dataSetChanged() override { grid_.follow(); }
    void dataSetScrolled(int) override { grid_.follow(); }
    void recordChanged() override { grid_.follow(); }
    void fieldChanged(db::Field&) override { grid_.update(); }

private:
    DBCtrlGrid& grid_;
};

DBCtrlGrid::DBCtrlGrid(const QString& name, QWidget* parent)
    : QWidget(parent)
    , link_(std::make_unique<Link>(*this))
    , scrollBar_(new QScrollBar(Qt::Vertical, this))
    , panel_(new QWidget(this))
{
    setObjectName(name);
    panel_->setObjectName(name + QStringLiteral("_Panel"));
    // A child widget fills no background of its own by default, so the grid's own painting would
    // show between the controls.
    panel_->setAutoFillBackground(true);
    panel_->hide();
    scrollBar_->setRange(0, 0);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        top_ = value;
        placePanel();
        update();
    });
}

DBCtrlGrid::~DBCtrlGrid()
{
    // Detached while the grid's members are still alive, because the link's callbacks run follow()
    // on them.
    link_->setDataSource(nullptr);
}

db::DataSource* DBCtrlGrid::dataSource() const
{
    return link_->dataSource();
}

void DBCtrlGrid::setDataSource(db::DataSource* source)
{
    link_->setDataSource(source);
    follow();
}

void DBCtrlGrid::setRowCount(int rows)
{
    rowCount_ = std::max(rows, 1);
    updateGeometry();
    follow();
}

void DBCtrlGrid::setPanelHeight(int height)
{
    // At least 1, since mousePressEvent() divides by this height.
    panelHeight_ = std::max(height, 1);
    updateGeometry();
    follow();
}

QSize DBCtrlGrid::sizeHint() const
{
    // right() is the last pixel inside, hence the + 1: controls ending at pixel 209 need 210
    // pixels beside the bar. Three rows of 72 give a height of 216.
    return {panel_->childrenRect().right() + 1 + scrollBar_->sizeHint().width(), rowCount_ * panelHeight_};
}

db::Query* DBCtrlGrid::openQuery() const
{
    db::Query* query = link_->dataSet();
    return query && query->active() ? query : nullptr;
}

int DBCtrlGrid::currentRecord() const
{
    const db::Query* query = openQuery();
    // recNo() counts from 1, so the first record becomes 0; -1 means that no query is open.
    return query ? query->recNo() - 1 : -1;
}

int DBCtrlGrid::rowOf(int record) const
{
    const int row = record - top_;
    return record >= 0 && row >= 0 && row < rowCount_ ? row : -1;
}

QRect DBCtrlGrid::rowRect(int row) const
{
    return {0, row * panelHeight_, width() - scrollBar_->width(), panelHeight_};
}

void DBCtrlGrid::follow()
{
    const db::Query* query = openQuery();
    const int records = query ? query->recordCount() : 0;
    const int current = currentRecord();
    // With 10 records, 3 rows, top_ 0 and current record 5, top becomes 5 - 3 + 1 = 3 and the rows
    // show records 3 to 5. The inner max keeps the upper bound at 0 when there are fewer records
    // than rows, as clamp needs bounds in order.
    int top = std::clamp(top_, 0, std::max(records - rowCount_, 0));
    if (current >= 0 && current < top)
        top = current;
    else if (current >= top + rowCount_)
        top = current - rowCount_ + 1;
    {
        // Without the blocker the bar's valueChanged handler would set top_ and place the panel
        // halfway through. The range goes in before the value, because the bar clamps the value to
        // the range it has at that moment.
        const QSignalBlocker quiet(scrollBar_);
        scrollBar_->setRange(0, std::max(records - rowCount_, 0));
        scrollBar_->setPageStep(rowCount_);
        scrollBar_->setValue(top);
    }
    top_ = top;
    placePanel();
    update();
}

void DBCtrlGrid::placePanel()
{
    const int row = rowOf(currentRecord());
    if (row < 0) {
        // Out of view the controls keep their record but cannot be reached.
        if (panel_->hasFocus() || panel_->isAncestorOf(focusWidget()))
            setFocus();
        panel_->hide();
        return;
    }
    panel_->setGeometry(rowRect(row));
    panel_->show();
}

void DBCtrlGrid::scrollTo(int top)
{
    // Going through the bar clamps top to the valid range, and its valueChanged handler then
    // updates top_, the panel and the painting.
    scrollBar_->setValue(top);
}

void DBCtrlGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int bar = scrollBar_->sizeHint().width();
    // The bar gets its width before placePanel(), since rowRect() subtracts that width from the
    // row.
    scrollBar_->setGeometry(width() - bar, 0, bar, height());
    placePanel();
}

void DBCtrlGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const db::Query* query = openQuery();
    if (!query)
        return;
    const int current = currentRecord();
    for (int row = 0; row < rowCount_; ++row) {
        const int record = top_ + row;
        if (record >= query->recordCount())
            break;
        const QRect r = rowRect(row);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        // The current record's row is left blank because the live panel lies over it.
        if (record != current)
            paintRecord(painter, record, r);
    }
}

void DBCtrlGrid::paintRecord(QPainter& painter, int record, const QRect& row) const
{
    const db::Query* query = openQuery();
    // Each data-aware control of the panel is drawn where it stands, with
    // this record's value of its field.
    for (QWidget* control : panel_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const auto* bound = dynamic_cast<const DataBound*>(control);
        // isHidden() is true only for a control hidden itself. isVisible() would be false for all
        // of them while the panel is out of view, and the rows would lose their controls.
        if (!bound || control->isHidden())
            continue;
        // The value is read by record number, so painting does not move the query. Without a bound
        // field the text stays empty, but the box is still drawn.
        const db::Field* field = query->findField(bound->dataField());
        QString text;
        if (field && field->isBound())
            text = db::formatValue(query->recordValue(record, field->index()), field->dataType(),
                                   field->displayFormat(), db::displaySettings());
        const QRect at = control->geometry().translated(row.topLeft());
        painter.save();
        painter.setFont(control->font());
        if (auto* combo = qobject_cast<const QComboBox*>(control)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.rect = at;
            option.currentText = text;
            // The style option copies the live control's state; without this each painted row
            // would seem to have the focus too.
            option.state &= ~QStyle::State_HasFocus;
            style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, combo);
            style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, combo);
        } else {
            QStyleOptionFrame option;
            option.initFrom(control);
            option.rect = at;
            option.lineWidth = 1;
            option.state &= ~QStyle::State_HasFocus;
            style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, control);
            painter.setPen(control->palette().color(QPalette::Text));
            painter.drawText(at.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        painter.restore();
    }
}

void DBCtrlGrid::mousePressEvent(QMouseEvent* event)
{
    db::Query* query = openQuery();
    // With rows of 72 pixels, a click at y 150 falls in row 2, which is record 5 when top_ is 3.
    const int row = event->position().toPoint().y() / panelHeight_;
    const int record = top_ + row;
    if (!query || row >= rowCount_ || record >= query->recordCount() || record == currentRecord()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Moving posts the current row; its checks may refuse and keep it.
    guarded([&] { query->moveBy(record - currentRecord()); });
}

void DBCtrlGrid::wheelEvent(QWheelEvent* event)
{
    // A turn of 120 away from the user gives 1 step and lowers top_ by one; the current record
    // stays.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        scrollTo(top_ - steps);
    event->accept();
}

} // namespace platform::ui
