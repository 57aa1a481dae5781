#include "platform/report/textitems.h"

#include "platform/report/datapipeline.h"
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"

#include "platform/db/displayformat.h"
#include "platform/db/field.h"
#include "platform/db/formatsettings.h"

#include <QPainter>

#include <utility>

namespace platform::report {

TextStyle::TextStyle()
    : font(reportFont(QStringLiteral("Arial"), 10))
{
}

TextItem::TextItem(QString name, const QRectF& geometry)
    : Item(std::move(name), geometry)
{
}

void TextItem::setStretch(bool on)
{
    stretch_ = on;
    if (on)
        style_.wordWrap = true;
}

double TextItem::placedWidth(const PaintContext& context) const
{
    if (!autoSize_)
        return width();
    return textWidth(style_.font, text(context));
}

double TextItem::neededHeight(const PaintContext& context) const
{
    if (!stretch_)
        return height();
    return std::max(height(), wrappedTextHeight(style_.font, text(context), width()));
}

void TextItem::paint(const PaintContext& context, const QRectF& rect) const
{
    const QString content = text(context);
    QPainter& painter = *context.painter;
    const QRectF device = context.toDevice(rect);
    if (!style_.transparent)
        painter.fillRect(device, style_.background);
    if (content.isEmpty())
        return;
    if (context.fontScale == 1) {
        painter.setFont(style_.font);
    } else {
        QFont scaled = style_.font;
        scaled.setPointSizeF(scaled.pointSizeF() * context.fontScale);
        painter.setFont(scaled);
    }
    painter.setPen(style_.color);
    const int flags = static_cast<int>(style_.alignment) | (style_.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(device, flags, content);
}

Label::Label(QString name, const QRectF& geometry, QString caption)
    : TextItem(std::move(name), geometry)
    , caption_(std::move(caption))
{
}

QString Label::text(const PaintContext&) const
{
    return caption_;
}

DataText::DataText(QString name, const QRectF& geometry, QString fieldName)
    : TextItem(std::move(name), geometry)
    , fieldName_(std::move(fieldName))
{
}

void DataText::prepare(const Report& report)
{
    field_ = nullptr;
    if (fieldName_.isEmpty())
        return;
    field_ = &report.pipeline().field(fieldName_, name());
}

QString DataText::text(const PaintContext& context) const
{
    if (field_ == nullptr || context.pipeline == nullptr)
        return {};
    return context.pipeline->displayText(context.record, *field_, displayFormat_);
}

SystemData::SystemData(QString name, const QRectF& geometry, SystemDataKind kind)
    : TextItem(std::move(name), geometry)
    , kind_(kind)
    , pageOfPages_(QStringLiteral("Página %1 de %2"))
{
}

bool SystemData::needsPageCount() const
{
    return kind_ == SystemDataKind::PageCount || kind_ == SystemDataKind::PageOfPages;
}

QString SystemData::text(const PaintContext& context) const
{
    const db::FormatSettings& settings = db::displaySettings();
    switch (kind_) {
    case SystemDataKind::Date:
        return db::formatDate(settings.shortDateFormat, context.issued.date(), settings);
    case SystemDataKind::Time:
        return db::formatDateTime(QStringLiteral("hh:nn:ss"), context.issued, settings);
    case SystemDataKind::DateTime:
        return db::formatDateTime(settings.shortDateFormat + QStringLiteral(" hh:nn:ss"), context.issued, settings);
    case SystemDataKind::PageNumber:
        return QString::number(context.pageNumber);
    case SystemDataKind::PageCount:
        return QString::number(context.pageCount);
    case SystemDataKind::PageOfPages:
        return pageOfPages_.arg(context.pageNumber).arg(context.pageCount);
    }
    return {};
}

} // namespace platform::report
