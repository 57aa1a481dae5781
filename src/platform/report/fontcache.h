#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>

class QPaintDevice;

namespace platform::report {

// A report font as one device draws it: the font at the device's
// resolution, its glyphs and its line measures in device pixels.
struct DeviceFont {
    QFont font;
    QRawFont glyphs;
    double ascent = 0;
    double descent = 0;
    double height = 0;
};

// The fonts of one page being painted, made once per font rather than once
// per text: a listing paints the same three fonts thousands of times.
class FontCache {
public:
    FontCache(const QPaintDevice& device, double scale);

    // Fonts are told apart by where they live (an item's style), which
    // stays put while a page is painted and costs nothing to compare.
    const DeviceFont& get(const QFont& font);

private:
    const QPaintDevice& device_;
    double scale_;
    QHash<const QFont*, DeviceFont> fonts_;
};

} // namespace platform::report
