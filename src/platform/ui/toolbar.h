#pragma once

#include <QFrame>

class QHBoxLayout;

namespace platform::ui {

class SpeedButton;

// A plain coloured panel; forms build their tool-bar strips from panels.
class Panel : public QFrame {
    Q_OBJECT

public:
    Panel(const QString& name, QWidget* parent, const QColor& color = Qt::white);
};

// A bevel: a line under a strip, dark over light.
class Bevel : public QFrame {
    Q_OBJECT

public:
    Bevel(const QString& name, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A row of speed buttons and separators, left to right in the order added,
// as tall as its buttons need (glyph above caption, in any language) and
// at least the given button height.
class ToolBar : public QFrame {
    Q_OBJECT

public:
    ToolBar(const QString& name, QWidget* parent, int buttonWidth = 70, int buttonHeight = 26);

    SpeedButton* addButton(SpeedButton* button);
    // A gap of the given width (a separator or a divider), named like any component.
    QWidget* addSeparator(const QString& name, int width);
    QWidget* addWidget(QWidget* widget);

    int buttonWidth() const { return buttonWidth_; }
    int buttonHeight() const { return buttonHeight_; }

private:
    QHBoxLayout* layout_;
    int buttonWidth_;
    int buttonHeight_;
};

} // namespace platform::ui
