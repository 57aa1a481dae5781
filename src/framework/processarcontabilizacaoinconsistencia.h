#pragma once

#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/singleform5.h"

#include <QString>

namespace platform::report {
class Label;
}

namespace platform::ui {
class Grid;
class SpeedButton;
} // namespace platform::ui

// The accounting inconsistencies a failed on-line posting recorded, listed
// for the user after the error dialog took the error. Created anew for each
// such error and released at the end of it.
class TF_ProcessarContabilizacaoInconsistencia : public platform::ui::TF_Single_Form5 {
    Q_OBJECT

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // The company and the period the printed list is headed with.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    platform::ui::SpeedButton* B_Imprime;
    platform::db::Query Q_Inconsistencia;
    platform::db::DataSource DS_Inconsistencia;
    platform::ui::Grid* cxGrid1;

    // The printed list, over the grid's rows; its two header labels take
    // the company and the period as it starts.
    platform::report::Report Relatorio;
    platform::report::Label* pplbEmpresa;
    platform::report::Label* pplbPeriodo;

    // Sends the report to the printer the user chooses.
    void B_ImprimeClick();

protected:
    // The base form's step, then the company and period of the report.
    void FormCreate() override;
    void RelatorioBeforePrint();
};

// The form while an accounting error is being shown; null otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
