#pragma once

// A small list and detail over a table of cities, as a screen of the system
// would derive them from the framework.
#include "framework/dbgrid.h"
#include "framework/detailgrid5.h"
#include "framework/entrygrid5.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/grid.h"

namespace demo {

class F_CidadeDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT

public:
    explicit F_CidadeDetalhe(platform::db::DataSource* source, QWidget* parent = nullptr);

    platform::ui::TDBEdit* edtCodigo;
    platform::ui::TDBEdit* edtNome;
    platform::ui::TDBEdit* edtUf;
    // A plain grid, which read-only mode locks, and a grid-suite grid, which it leaves.
    framework::TDBGrid* grdBairros;
    platform::ui::Grid* cxGridVizinhos;

    int shows = 0;
    // The OnCommit hook's own statement: a log row of the saved or deleted city.
    bool logOnCommit = true;
    // The row being deleted, as the list saw it before the delete.
    QVariant deletedCodigo;
    QVariant deletedNome;

protected:
    void FormShow(QObject* Sender) override;

private:
    void edtUfExit(QObject* Sender);
};

class F_Cidades : public framework::TF_EntryGrid5 {
    Q_OBJECT

public:
    explicit F_Cidades(QWidget* parent = nullptr);

    platform::ui::Grid* DBGrid1;
    F_CidadeDetalhe* F_Detalhe;
    // New rows get UF 'SP' (a default, so closing such a row asks to save).
    bool defaults = false;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
};

} // namespace demo
