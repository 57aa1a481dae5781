#pragma once

#include "platform/ui/form.h"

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

    Panel* Panel_ToolBar;
    Panel* Panel_TopToolBar;
    ToolBar* ToolBar1;
    Panel* Panel_Separator_1;
    Bevel* Bevel_Panel;

private:
    QWidget* clientArea_;
};

} // namespace platform::ui
