#pragma once

#include <QObject>
#include <QString>

class QAbstractItemView;

namespace platform::ui {

// The texts every grid shows of its own, as opposed to the captions and
// values a screen gives it. They are the same for every grid of the process;
// a localizer replaces them as a whole.
struct GridTexts {
    // Shown across an empty grid.
    QString emptyText = QStringLiteral("<Nenhum dado para exibir>");
};

const GridTexts& gridTexts();
// Replaces the texts; every grid shows the new ones at once.
void setGridTexts(const GridTexts& texts);

// Tells the grids that the texts changed.
class GridTextsNotifier : public QObject {
    Q_OBJECT

public:
    static GridTextsNotifier& instance();

signals:
    void changed();
};

// The empty-grid text over an item view: shown while its model has no rows,
// transparent to the mouse.
void showEmptyText(QAbstractItemView* view);

} // namespace platform::ui
