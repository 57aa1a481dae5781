#include "platform/ui/gridtexts.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>

namespace platform::ui {

namespace {

GridTexts& currentTexts()
{
    static GridTexts texts;
    return texts;
}

// A label across the top of the view's viewport, following its size, the
// model's row count and the kit's texts.
class EmptyTextLabel : public QLabel {
public:
    explicit EmptyTextLabel(QAbstractItemView* view)
        : QLabel(view->viewport())
        , view_(view)
    {
        setObjectName(view->objectName() + QStringLiteral("_EmptyText"));
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setForegroundRole(QPalette::PlaceholderText);
        setMargin(6);
        view->viewport()->installEventFilter(this);
        connect(&GridTextsNotifier::instance(), &GridTextsNotifier::changed, this, &EmptyTextLabel::refresh);
        if (QAbstractItemModel* model = view->model()) {
            connect(model, &QAbstractItemModel::modelReset, this, &EmptyTextLabel::refresh);
            connect(model, &QAbstractItemModel::rowsInserted, this, &EmptyTextLabel::refresh);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &EmptyTextLabel::refresh);
            connect(model, &QAbstractItemModel::layoutChanged, this, &EmptyTextLabel::refresh);
        }
        refresh();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(0, 0, view_->viewport()->width(), sizeHint().height());
        return QLabel::eventFilter(watched, event);
    }

private:
    void refresh()
    {
        setText(gridTexts().emptyText);
        setGeometry(0, 0, view_->viewport()->width(), sizeHint().height());
        const QAbstractItemModel* model = view_->model();
        setVisible(model && model->rowCount() == 0 && !text().isEmpty());
    }

    QAbstractItemView* view_;
};

} // namespace

const GridTexts& gridTexts()
{
    return currentTexts();
}

void setGridTexts(const GridTexts& texts)
{
    currentTexts() = texts;
    emit GridTextsNotifier::instance().changed();
}

GridTextsNotifier& GridTextsNotifier::instance()
{
    static GridTextsNotifier notifier;
    return notifier;
}

void showEmptyText(QAbstractItemView* view)
{
    new EmptyTextLabel(view);
}

} // namespace platform::ui
