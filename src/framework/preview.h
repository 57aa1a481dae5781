#pragma once

#include "platform/ui/form.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;

namespace platform::report {
class Report;
class ReportViewer;
} // namespace platform::report

namespace platform::ui {
class PopupMenu;
class SpeedButton;
class TNumEdit;
class ToolBar;
} // namespace platform::ui

// The preview window of reports: the page in a viewer, paging with buttons
// and a page box, zoom choices, printing and saving as PDF. The report is
// generated when the page box first takes the focus during a showing, which
// is as soon as the window opens.
class TF_Preview : public platform::ui::Form {
    Q_OBJECT

public:
    explicit TF_Preview(QWidget* owner = nullptr);
    ~TF_Preview() override;

    // Attaches the report and shows the window modally; returns when it
    // closes. The report must outlive the window's use of it.
    void Execute(platform::report::Report& report);
    // The same without waiting, for a preview beside the screen.
    void Show(platform::report::Report& report);

    platform::ui::ToolBar* ToolBar1;
    platform::ui::SpeedButton* B_Sair;
    platform::ui::SpeedButton* B_Imprime;
    platform::ui::SpeedButton* B_SalvaPDF;
    QWidget* ToolButton1;
    QGroupBox* GroupBox1;
    platform::ui::SpeedButton* SpeedButton3;
    platform::ui::SpeedButton* SpeedButton4;
    platform::ui::TNumEdit* NumEdit1;
    platform::ui::SpeedButton* SpeedButton5;
    platform::ui::SpeedButton* SpeedButton6;
    QGroupBox* GroupBox2;
    QComboBox* AdrockComboBox1;
    platform::report::ReportViewer* ppViewer1;
    QLabel* L_Status;
    platform::ui::PopupMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* SalvaPDF1;
    QAction* N1;
    QAction* IrParaPagina1;
    QAction* Zoom1;
    QAction* N2;
    QAction* Sair1;

    // Whether the report was generated during the current showing.
    bool Executed = false;

signals:
    void closed();

protected:
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // True when the key was the page box's to handle.
    bool NumEdit1KeyDown(const QKeyEvent& key);
    void ppViewer1PageChange(int page);
    void ppViewer1StatusChange(const QString& text);
    void AdrockComboBox1Change();
    void B_ImprimeClick();
    void B_SalvaPDFClick();
    void B_SairClick();
    void IrParaPagina1Click();
    void Zoom1Click();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildMenu();
};
