#pragma once

#include "transport/editor/abaparametros.h"

#include <memory>

namespace framework {
class TDBGrid;
}

namespace platform::db {
class DataSource;
class Query;
class UpdateSql;
}

namespace platform::ui {
class PopupMenu;
}

namespace transport {

class BotoesSubLista;
class TF_ParametrosTransportadoraDetalheCategoriaFrota;

// "Viagem CTe Frota": the CT-e category of own-fleet orders per other
// company of the parameters company, each row edited in its own form and
// stored when that form saves.
class AbaViagemCTeFrota : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaViagemCTeFrota(TF_ParametroTransportadoraDetalhe& editor);
    ~AbaViagemCTeFrota() override;

    std::unique_ptr<platform::db::Query> Q_ParametrosPedidoFrota;
    std::unique_ptr<platform::db::UpdateSql> updParametrosPedidoFrota;
    std::unique_ptr<platform::db::DataSource> DS_ParametrosPedidoFrota;
    std::unique_ptr<TF_ParametrosTransportadoraDetalheCategoriaFrota> F_ParametrosTransportadoraDetalheCategoriaFrota;

    // Built with the tab's controls.
    framework::TDBGrid* cxGridViagemCTeFrota = nullptr;
    BotoesSubLista* botoes = nullptr;
    platform::ui::PopupMenu* PopupMenuViagemCTeFrota = nullptr;

    void reabreListas(double empresa) override;
    void empresaAlterada() override;
    // No change in the read-only mode.
    void aplicaTravas() override;

protected:
    void constroiConteudo() override;

private:
    void Q_ParametrosPedidoFrotaAfterInsert(platform::db::Query& q);
};

}  // namespace transport
