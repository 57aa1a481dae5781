#pragma once

#include "platform/ui/form.h"

class QColor;
class QVBoxLayout;

namespace platform::ui {

class Bevel;
class Panel;
class ToolBar;

// The visual template of the library's plain screens: a white tool-bar
// strip across the top of the window. Descendants put their controls in
// the client area below the strip.
class TF_Global_Form5 : public Form {
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QWidget* clientArea() const { return clientArea_; }

    Panel* Panel_ToolBar = nullptr;
    Panel* Panel_TopToolBar = nullptr;
    ToolBar* ToolBar1 = nullptr;
    Panel* Panel_Separator_1 = nullptr;
    Bevel* Bevel_Panel = nullptr;

protected:
    // For a descendant whose window text is not white: set here, before any
    // child exists, rather than changed again over the finished tree.
    TF_Global_Form5(QWidget* parent, const QColor& windowText);

private:
    QWidget* clientArea_ = nullptr;
};

} // namespace platform::ui
