#pragma once

#include "platform/db/datalink.h"
#include "platform/ui/imagelist.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform::ui {

class GridBand;

enum class ColumnKind { Text, CheckBox, Lookup, Picture };
enum class SummaryKind { None, Sum, Count, Min, Max, Average };
// The order a column's rows are shown in, as its title shows it.
enum class SortOrder { None, Ascending, Descending };

// One column of a grid: the field it shows, its title, width, visibility
// and alignment, how it shows the value (text, check box, looked-up text,
// picture) and the footer summary under it. Its caption is the "text"
// property and its footer format the "summaryFormat" one, so a form's
// translation table reaches both by the column's name.
class GridColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ caption WRITE setCaption)
    Q_PROPERTY(QString summaryFormat READ summaryFormat WRITE setSummaryFormat)

public:
    GridColumn(const QString& name, const QString& fieldName, const QString& caption, QObject* parent);

    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    int width() const { return width_; }
    void setWidth(int width);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    // The title sits as the column's content does unless a screen says otherwise.
    Qt::Alignment headerAlignment() const
    {
        return headerAlignment_.value_or((alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    }
    void setHeaderAlignment(Qt::Alignment alignment);
    // A read-only column refuses edits even in an editable grid.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    // The column's own number format (as ",0.00"); the field's when empty.
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format);
    GridBand* band() const { return band_; }
    void setBand(GridBand* band);
    // Kept per column and shown as an arrow in its title; whoever orders the
    // rows sets it, the grid itself never re-sorts them.
    SortOrder sortOrder() const { return sortOrder_; }
    void setSortOrder(SortOrder order);

    ColumnKind kind() const { return kind_; }

    // A check box storing one value when ticked and another when not; a
    // change is posted at once.
    void setCheckBox(const QVariant& valueChecked = 1, const QVariant& valueUnchecked = 0);
    const QVariant& valueChecked() const { return valueChecked_; }
    const QVariant& valueUnchecked() const { return valueUnchecked_; }

    // Shows the text paired with the field's value; editing offers the texts
    // and writes the key.
    void setLookupItems(const std::vector<std::pair<QVariant, QString>>& items);
    // The pairs come from a list source: its key field and the field shown.
    void setLookupSource(db::DataSource* source, const QString& keyField, const QString& listField);
    // The pairs to choose from, read again from the list source each time.
    std::vector<std::pair<QVariant, QString>> lookupItems() const;
    std::optional<QString> lookupText(const QVariant& key) const;

    // The field's value picks a picture of the list: the value itself is the
    // index unless a map from values to indexes is given.
    void setPicture(ImageList* images, const std::map<qint64, int>& indexOfValue = {});
    ImageList* images() const { return images_; }
    int imageIndex(const QVariant& value) const;

    // A footer summary of the column's field over every row, shown with
    // the format (as "Total:,0"); the grid reads every row to compute it.
    void setSummary(SummaryKind kind, const QString& format = {});
    SummaryKind summaryKind() const { return summaryKind_; }
    const QString& summaryFormat() const { return summaryFormat_; }
    // Another format (another language) for the same summary.
    void setSummaryFormat(const QString& format);

    // Lookup and key texts compare numbers by value: 1 and 1.0 are one key.
    static QString keyText(const QVariant& value);

signals:
    // Something the grid shows changed.
    void changed();

private:
    // Forgets the looked-up texts when the list source opens, closes or changes.
    class LookupLink : public db::DataLink {
    public:
        explicit LookupLink(GridColumn& column) : column_(column) {}
        void dataSetChanged() override { column_.lookupChanged(); }
        void recordChanged() override { column_.lookupChanged(); }

    private:
        GridColumn& column_;
    };

    void lookupChanged();
    void rebuildLookup() const;

    QString fieldName_;
    QString caption_;
    int width_ = 64;
    bool visible_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<Qt::Alignment> headerAlignment_;
    bool readOnly_ = false;
    QString displayFormat_;
    QPointer<GridBand> band_;
    SortOrder sortOrder_ = SortOrder::None;
    ColumnKind kind_ = ColumnKind::Text;
    QVariant valueChecked_ = 1;
    QVariant valueUnchecked_ = 0;
    std::vector<std::pair<QVariant, QString>> lookupItems_;
    LookupLink lookupLink_{*this};
    QString lookupKeyField_;
    QString lookupListField_;
    mutable QHash<QString, QString> lookupTexts_;
    mutable bool lookupBuilt_ = false;
    QPointer<ImageList> images_;
    std::map<qint64, int> imageIndexOfValue_;
    SummaryKind summaryKind_ = SummaryKind::None;
    QString summaryFormat_;
};

// A header over adjacent columns of a banded view; an empty caption leaves
// the band's cell blank.
class GridBand : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ caption WRITE setCaption)

public:
    GridBand(const QString& name, const QString& caption, QObject* parent);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

signals:
    void changed();

private:
    QString caption_;
};

} // namespace platform::ui
