#pragma once

#include <QCache>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

namespace platform::ui {

// One-line cell texts laid out for drawing, kept for the whole process.
// Shaping a text is most of what painting a grid cell costs, and a grid
// paints the same texts again and again: on every repaint and scroll back,
// in each row that shows the same value, each time a screen is opened again.
// A text is laid out once for its font, width, alignment and direction; the
// oldest are dropped past a few thousand.
class CellTextLayouts {
public:
    struct Line {
        // What is drawn: the text, or the text cut with an ellipsis where it does not fit.
        QTextLayout layout;
        // The bounding size of the whole text, which places the line in its cell.
        QSizeF size;
    };

    static CellTextLayouts& shared();

    const Line& line(const QString& text, const QFont& font, const QFontMetrics& metrics, int width,
                     Qt::Alignment alignment, Qt::LayoutDirection direction, Qt::TextElideMode elide);

    void clear() { lines_.clear(); }
    qsizetype size() const { return lines_.size(); }

    static constexpr qsizetype maxLines = 4096;

private:
    struct Key {
        QString text;
        QFont font;
        int width;
        int alignment;
        int direction;
        int elide;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.text, key.font, key.width, key.alignment, key.direction, key.elide);
    }

    QCache<Key, Line> lines_{maxLines};
};

} // namespace platform::ui
