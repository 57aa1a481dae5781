#include "platform/ui/grid.h"

#include "platform/db/query.h"
#include "platform/db/valueconversion.h"
#include "platform/ui/bandedheader.h"
#include "platform/db/displayformat.h"
#include "platform/ui/griddelegate.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridfooter.h"
#include "platform/ui/gridmodel.h"
#include "platform/ui/gridtexts.h"
#include "platform/ui/gridview.h"
#include "platform/ui/guard.h"

#include <QEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::ui {

Grid::Grid(const QString& name, QWidget* parent)
    : QWidget(parent)
    , model_(new GridModel(this))
    , view_(new GridView(this))
    , header_(new BandedHeader([this](int logical) { return logical >= 0 && logical < static_cast<int>(columns_.size()) ? columns_[static_cast<std::size_t>(logical)]->band() : nullptr; }, view_))
    , delegate_(new GridDelegate(model_, this))
    , footer_(nullptr)
{
    qRegisterMetaType<GridColumn*>();
    setObjectName(name);
    view_->setObjectName(name + QStringLiteral("_View"));
    view_->setHorizontalHeader(header_);
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setWordWrap(false);
    view_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::SelectedClicked);
    // A fixed row height keeps a million rows as cheap as twenty: nothing
    // is measured, and only the shown cells are asked for.
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    header_->setSectionsClickable(true);
    header_->setHighlightSections(false);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    view_->viewport()->installEventFilter(this);
    showEmptyText(view_);

    footer_ = new GridFooter(
        header_, [this](int logical) { return summaryText(columns_[static_cast<std::size_t>(logical)]); },
        [this](int logical) {
            return (columns_[static_cast<std::size_t>(logical)]->alignment() & Qt::AlignHorizontal_Mask);
        },
        this);
    footer_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    setFocusProxy(view_);

    connectGuarded(header_, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (GridColumn* c = logical >= 0 && logical < static_cast<int>(columns_.size()) ? columns_[static_cast<std::size_t>(logical)] : nullptr)
            emit titleClick(c);
    });
    connectGuarded(view_, &QAbstractItemView::doubleClicked, this, [this] { emit doubleClick(); });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { viewRowChanged(current.row()); });
    connect(model_, &GridModel::currentRecordMoved, this, &Grid::selectCurrentRecord);
    connect(model_, &GridModel::contentsChanged, this, &Grid::summariesStale);
    connect(model_, &QAbstractItemModel::modelReset, this, &Grid::applyColumns);
}

Grid::~Grid()
{
    // The model leaves the data source before the view goes.
    model_->setDataSource(nullptr);
}

db::DataSource* Grid::dataSource() const
{
    return model_->dataSource();
}

void Grid::setDataSource(db::DataSource* source)
{
    model_->setDataSource(source);
    model_->dataSetChanged();
}

void Grid::setViewKind(GridViewKind kind)
{
    viewKind_ = kind;
    header_->setBanded(kind == GridViewKind::Banded);
}

GridBand* Grid::addBand(const QString& name, const QString& caption)
{
    auto* band = new GridBand(name, caption, this);
    bands_.push_back(band);
    connect(band, &GridBand::changed, header_->viewport(), qOverload<>(&QWidget::update));
    return band;
}

GridColumn* Grid::addColumn(const QString& name, const QString& fieldName, const QString& caption, int width,
                            GridBand* band)
{
    auto* column = new GridColumn(name, fieldName, caption, this);
    column->setWidth(width);
    column->setBand(band);
    columns_.push_back(column);
    connect(column, &GridColumn::changed, this, &Grid::columnChanged);
    // An insertion rather than a reset: the view then sets up the new
    // section only, not every section again for each column a screen adds.
    model_->appendColumn(column);
    applyColumns();
    return column;
}

GridColumn* Grid::columnByField(const QString& fieldName) const
{
    for (GridColumn* c : columns_)
        if (c->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

int Grid::indexOf(const GridColumn* column) const
{
    const auto it = std::find(columns_.begin(), columns_.end(), column);
    return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

bool Grid::readOnly() const
{
    return model_->readOnly();
}

void Grid::setReadOnly(bool on)
{
    model_->setReadOnly(on);
    view_->setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                              : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                    QAbstractItemView::SelectedClicked);
    view_->viewport()->update();
}

void Grid::setFitToWidth(bool on)
{
    fitToWidth_ = on;
    header_->setSectionResizeMode(on ? QHeaderView::Fixed : QHeaderView::Interactive);
    applyWidths();
}

GridColumn* Grid::focusedColumn() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? model_->column(current.column()) : nullptr;
}

void Grid::setFocusedColumn(GridColumn* column)
{
    const int c = indexOf(column);
    const int row = std::max(model_->currentRow(), 0);
    if (c >= 0 && row < model_->rowCount())
        view_->setCurrentIndex(model_->index(row, c));
}

void Grid::columnChanged()
{
    model_->columnsChanged();
    applyColumns();
}

void Grid::applyColumns()
{
    bool anySummary = false;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        view_->setColumnHidden(static_cast<int>(i), !columns_[i]->visible());
        anySummary = anySummary || columns_[i]->summaryKind() != SummaryKind::None;
    }
    footer_->setVisible(anySummary);
    applyWidths();
    fillPage();
    summariesStale();
    header_->viewport()->update();
}

void Grid::applyWidths()
{
    const int count = static_cast<int>(columns_.size());
    if (!fitToWidth_) {
        for (int i = 0; i < count; ++i)
            header_->resizeSection(i, columns_[static_cast<std::size_t>(i)]->width());
        return;
    }
    int total = 0;
    for (const GridColumn* c : columns_)
        if (c->visible())
            total += std::max(c->width(), 1);
    const int available = view_->viewport()->width();
    if (total <= 0 || available <= 0)
        return;
    // Each shown column gets its share; the last takes what rounding left over.
    int used = 0;
    int lastShown = -1;
    for (int i = 0; i < count; ++i) {
        const GridColumn* c = columns_[static_cast<std::size_t>(i)];
        if (!c->visible())
            continue;
        const int size = std::max(c->width(), 1) * available / total;
        header_->resizeSection(i, size);
        used += size;
        lastShown = i;
    }
    if (lastShown >= 0)
        header_->resizeSection(lastShown, header_->sectionSize(lastShown) + available - used);
}

int Grid::shownWidth(const GridColumn* column) const
{
    const int c = indexOf(column);
    return c < 0 || header_->isSectionHidden(c) ? 0 : header_->sectionSize(c);
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport() && event->type() == QEvent::Resize) {
        if (fitToWidth_)
            applyWidths();
        fillPage();
    }
    return QWidget::eventFilter(watched, event);
}

void Grid::fillPage()
{
    // The view asks for more rows only after its next layout pass; reading
    // them now lets the first paint show a full page.
    const int rowHeight = view_->verticalHeader()->defaultSectionSize();
    const int wanted = view_->viewport()->height() / std::max(rowHeight, 1) + 1;
    while (model_->rowCount() < wanted && model_->canFetchMore({})) {
        const int before = model_->rowCount();
        model_->fetchMore({});
        if (model_->rowCount() == before)
            break;
    }
}

void Grid::selectCurrentRecord(int row)
{
    if (following_)
        return;
    following_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        view_->selectionModel()->clearSelection();
    } else {
        int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : -1;
        if (column < 0)
            for (int i = 0; i < static_cast<int>(columns_.size()) && column < 0; ++i)
                if (columns_[static_cast<std::size_t>(i)]->visible())
                    column = i;
        if (column >= 0) {
            const QModelIndex index = model_->index(row, column);
            view_->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view_->scrollTo(index);
        }
    }
    following_ = false;
}

void Grid::viewRowChanged(int row)
{
    if (following_ || row < 0)
        return;
    following_ = true;
    // Moving may post an edit whose checks refuse it: the selection goes back to the record.
    guarded([&] { model_->moveTo(row); });
    following_ = false;
    if (model_->currentRow() != row)
        selectCurrentRecord(model_->currentRow());
}

void Grid::summariesStale()
{
    summariesStale_ = true;
    if (footer_->isVisible())
        footer_->update();
}

namespace {

struct Accumulator {
    int count = 0;
    double sum = 0;
    std::optional<double> min, max;

    void add(double v)
    {
        ++count;
        sum += v;
        min = min ? std::min(*min, v) : v;
        max = max ? std::max(*max, v) : v;
    }
};

} // namespace

void Grid::computeSummaries()
{
    summaries_.assign(columns_.size(), QString());
    summariesStale_ = false;
    db::Query* query = model_->dataSet();
    if (!query || !query->active())
        return;
    bool any = false;
    for (const GridColumn* c : columns_)
        any = any || c->summaryKind() != SummaryKind::None;
    if (!any)
        return;
    // A summary covers every row, not only those the view has asked for.
    if (!query->allFetched()) {
        query->fetchAll();
        model_->fetchMore({});
        summariesStale_ = false;
    }
    const db::FormatSettings& settings = db::displaySettings();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const GridColumn* c = columns_[i];
        if (c->summaryKind() == SummaryKind::None || !model_->field(static_cast<int>(i)))
            continue;
        Accumulator acc;
        for (int r = 0; r < query->recordCount(); ++r) {
            const QVariant v = model_->value(r, static_cast<int>(i));
            if (v.isNull())
                continue;
            if (c->summaryKind() == SummaryKind::Count) {
                ++acc.count;
                continue;
            }
            try {
                acc.add(db::variantToFloat(v));
            } catch (const std::exception&) {
                // A text that is no number does not count.
            }
        }
        std::optional<double> result;
        switch (c->summaryKind()) {
        case SummaryKind::Sum:
            result = acc.sum;
            break;
        case SummaryKind::Count:
            result = acc.count;
            break;
        case SummaryKind::Min:
            result = acc.min;
            break;
        case SummaryKind::Max:
            result = acc.max;
            break;
        case SummaryKind::Average:
            if (acc.count > 0)
                result = acc.sum / acc.count;
            break;
        case SummaryKind::None:
            break;
        }
        if (result)
            summaries_[i] = db::formatFloat(c->summaryFormat(), *result, settings);
    }
}

QString Grid::summaryText(const GridColumn* column)
{
    const int c = indexOf(column);
    if (c < 0 || column->summaryKind() == SummaryKind::None)
        return {};
    if (summariesStale_)
        computeSummaries();
    return summaries_[static_cast<std::size_t>(c)];
}

} // namespace platform::ui
