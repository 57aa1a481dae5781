#pragma once

#include <QToolButton>

namespace platform::ui {

// A flat tool-bar button that never takes the focus: caption with an '&'
// mnemonic, a hint, the picture above the caption (a blank one until a
// glyph is set), bold navy text.
class SpeedButton : public QToolButton {
    Q_OBJECT

public:
    SpeedButton(const QString& name, const QString& caption, const QString& hint, QWidget* parent = nullptr);
};

} // namespace platform::ui
