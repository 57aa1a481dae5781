#pragma once

#include "transport/editor/abaparametros.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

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
// stored record), and ICMS "000" closes its reduction and ST rates. The tab is built when first
// shown; until then the checks of a showing keep the locks on stand-ins, which the edits take
// when they are made.
class AbaDespesaSeguro : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaDespesaSeguro(TF_ParametroTransportadoraDetalhe& editor);
    ~AbaDespesaSeguro() override;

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
    // A warehouse of another company is not kept for the one just chosen.
    void empresaAlterada() override;

protected:
    void constroiConteudo() override;

private:
    // The rates whose locks the tax situations set.
    enum Aliquota { Pis, Cofins, Icms, Ipi };

    // A tax situation checked, its description filled and its rates locked;
    // false when it is refused (its message shown, if it has one).
    bool situacaoPisCofins(const QString& cst);
    bool situacaoIcms(const QString& cst);
    bool situacaoIpi(const QString& cst);
    // The exit checks of the tax situations and CFOPs.
    std::function<void(CampoPesquisa&)> verificaSituacao(bool (AbaDespesaSeguro::*situacao)(const QString&));
    void verificaCfop(CampoPesquisa& campo, bool foraEstado);
    // A refused tax situation: this tab, the focus in its code, the silent abort.
    [[noreturn]] void recusaSituacao(CampoPesquisa& campo);
    // ICMS "000" closes the reduction and ST rates at 0; any other opens them.
    void regraIcms000(const QString& cst);
    void travaReducoesIcms(bool travadas);
    // The rate's edit, or its stand-in while the tab is not built.
    CaixaAliquota caixa(Aliquota aliquota) const;
    void preencheDescricao(const char* colunaDescricao, const QString& tabela, const QString& coluna,
                           const QString& chave, const QString& codigo, const QString& condicao = {});

    std::array<std::unique_ptr<QWidget>, 4> substitutos_;
    std::optional<bool> icmsIntegral_;
};

}  // namespace transport
