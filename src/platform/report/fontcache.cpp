/*
 * Builds each device font on first request and keeps it under the address of the report font,
 * which must stay alive and unchanged while the cache is in use.
 */
#include "platform/report/fontcache.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace platform::report {

FontCache::FontCache(const QPaintDevice& device, double scale)
    : device_(device)
    , scale_(scale)
{
}

const DeviceFont& FontCache::get(const QFont& font)
{
    auto found = fonts_.find(&font);
    if (found != fonts_.end())
        return *found;
    QFont scaled = font;
    if (scale_ != 1)
        scaled.setPointSizeF(font.pointSizeF() * scale_);
    DeviceFont entry;
    entry.font = QFont(scaled, &device_);
    entry.glyphs = QRawFont::fromFont(entry.font);
    const QFontMetricsF metrics(entry.font, &device_);
    entry.ascent = metrics.ascent();
    entry.descent = metrics.descent();
    entry.height = metrics.height();
    // The reference is for use before the next call: another insert may move the entries of the
    // hash.
    return *fonts_.insert(&font, entry);
}

} // namespace platform::report
