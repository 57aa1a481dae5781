#pragma once

#include "transport/editor/abaparametros.h"

namespace platform::ui {
class TDBNumEdit;
class TDBSpinEdit;
}

namespace transport {

class CampoPesquisa;
struct CaixaAliquota;

// "Despesa Seguro (Fatura)": how the insurance expense of the freight is entered as an incoming
// invoice with a payable title. The rate edits follow the tax situations: the checks of the
// three situations open or close them (on leaving a situation, choosing one, and showing a
// stored record), and ICMS "000" closes its reduction and ST rates.
class AbaDespesaSeguro : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaDespesaSeguro(TF_ParametroTransportadoraDetalhe& editor);

    CampoPesquisa* edtCategoriaEntradaDespesaSeguro = nullptr;
    CampoPesquisa* edtTipoMovimentacaoNFDespesaSeguro = nullptr;
    CampoPesquisa* edtAlmoxarifadorDespesaSeguro = nullptr;
    CampoPesquisa* edtMaterialDespesaSeguro = nullptr;
    CampoPesquisa* edtContaContabilDespesaSeguro = nullptr;
    platform::ui::TDBSpinEdit* edtQtdeDiasVencimentoTituloPagarDespesaSeguro = nullptr;
    CampoPesquisa* edtCSTPisConfinsDespesaSeguro = nullptr;
    platform::ui::TDBNumEdit* edtAliquotaPisDespesaSeguro = nullptr;
    platform::ui::TDBNumEdit* edtAliquotaCofinsDespesaSeguro = nullptr;
    CampoPesquisa* edtCSTICMSDespesaSeguro = nullptr;
    platform::ui::TDBNumEdit* edtAliquotaICMSDespesaSeguro = nullptr;
    platform::ui::TDBNumEdit* edtAliquotaReducaoICMSDespesaSeguro = nullptr;
    platform::ui::TDBNumEdit* edtAliquotaSTICMSDespesaSeguro = nullptr;
    platform::ui::TDBNumEdit* edtAliquotaReducaoSTICMSDespesaSeguro = nullptr;
    CampoPesquisa* edtCSTIPIDespesaSeguro = nullptr;
    platform::ui::TDBNumEdit* edtAliquotaIPIDespesaSeguro = nullptr;
    CampoPesquisa* edtCFOPDentroDespesaSeguro = nullptr;
    CampoPesquisa* edtCFOPForaDespesaSeguro = nullptr;

    // The stored tax situations fill their descriptions and set the rate locks.
    void verificaRegistro() override;

protected:
    void constroiConteudo() override;

private:
    // The exit checks of the tax situations and CFOPs.
    void verificaPisCofins(CampoPesquisa& campo);
    void verificaIcms(CampoPesquisa& campo);
    void verificaIpi(CampoPesquisa& campo);
    void verificaCfop(CampoPesquisa& campo, bool foraEstado);
    // A refused tax situation: this tab, the focus in its code, the silent abort.
    [[noreturn]] void recusaSituacao(CampoPesquisa& campo);
    // ICMS "000" closes the reduction and ST rates at 0; any other opens them.
    void regraIcms000(const QString& cst);
    CaixaAliquota caixa(const char* coluna, QWidget* controle) const;
    void preencheDescricao(CampoPesquisa& campo, const QString& tabela, const QString& coluna, const QString& chave,
                           const QString& condicao = {});
};

}  // namespace transport
