#pragma once

#include "platform/ui/globalform5.h"

class QAction;

namespace platform::ui {

class PopupMenu;
class SpeedButton;

// A plain screen with an exit button, Esc to close and Enter moving to the
// next control. Descendants may extend the handlers and call them first.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    SpeedButton* B_Sair;
    PopupMenu* PopupMenu3;
    QAction* Sair1;

    virtual void B_SairClick();
    virtual void Sair1Click();

protected:
    void FormCreate() override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
};

} // namespace platform::ui
