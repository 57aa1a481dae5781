#pragma once

#include "platform/report/item.h"

#include <QColor>
#include <QFont>

namespace platform::db {
class Field;
}

namespace platform::report {

// How a text item looks.
struct TextStyle {
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    // A transparent item lets what is under it show; otherwise its
    // rectangle is filled with the background first.
    bool transparent = true;
    QColor background = Qt::white;
    bool wordWrap = false;

    TextStyle();
};

// A text printed in its rectangle, clipped to it. With automatic sizing
// the width follows the text; a stretching item grows downwards (and its
// band with it) to hold every line of its wrapped text.
class TextItem : public Item {
public:
    TextItem(QString name, const QRectF& geometry);

    TextStyle& style() { return style_; }
    const TextStyle& style() const { return style_; }
    void setFont(const QFont& font) { style_.font = font; }
    void setAlignment(Qt::Alignment alignment) { style_.alignment = alignment; }

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }
    bool stretch() const { return stretch_; }
    // Stretching implies word wrap.
    void setStretch(bool on);

    // The text for the record and page being printed.
    virtual QString text(const PaintContext& context) const = 0;

    double neededHeight(const PaintContext& context) const override;
    void paint(const PaintContext& context, const QRectF& rect) const override;

protected:
    double placedWidth(const PaintContext& context) const override;
    Qt::Alignment horizontalAlignment() const override { return style_.alignment & Qt::AlignHorizontal_Mask; }

private:
    TextStyle style_;
    bool autoSize_ = false;
    bool stretch_ = false;
};

// A fixed text.
class Label : public TextItem {
public:
    Label(QString name, const QRectF& geometry, QString caption = {});

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

    QString text(const PaintContext& context) const override;

private:
    QString caption_;
};

// A field of the report's data, shown through the item's display format or,
// when it has none, the field's.
class DataText : public TextItem {
public:
    DataText(QString name, const QRectF& geometry, QString fieldName);

    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name) { fieldName_ = name; }
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }

    void prepare(const Report& report) override;
    QString text(const PaintContext& context) const override;

private:
    QString fieldName_;
    QString displayFormat_;
    const db::Field* field_ = nullptr;
};

enum class SystemDataKind { Date, Time, DateTime, PageNumber, PageCount, PageOfPages };

// What the report knows of itself: the date and time of issue (the same on
// every page), the page number, the page count, or "page n of m".
class SystemData : public TextItem {
public:
    SystemData(QString name, const QRectF& geometry, SystemDataKind kind);

    SystemDataKind kind() const { return kind_; }

    bool needsPageCount() const override;
    QString text(const PaintContext& context) const override;

private:
    SystemDataKind kind_;
};

} // namespace platform::report
