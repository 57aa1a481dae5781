#pragma once

#include "transport/editor/abaparametros.h"

#include <utility>
#include <vector>

class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace platform::ui {
class SpeedButton;
class TDBCheckBox;
class TDBMemo;
class TDBNumEdit;
}

namespace transport {

class CampoPesquisa;
class QuadroTarifasSaque;

// "CTe": the CT-e settings: issuing, financial instructions with the withdrawal fees, the
// observation text, invoicing and the cold chain. The tab writes nothing itself: its fields
// are columns of the record (the components those of MainTable2). "Geral" is built with the
// tab, every other page when first shown; the members of its controls are null until then.
class AbaCTe : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaCTe(TF_ParametroTransportadoraDetalhe& editor);

    QTabWidget* pgcCTe;
    QWidget* tabGeralCTe;
    QWidget* tabFinanceiroCTe;
    QWidget* TabSheet4;
    QWidget* tabFaturamento;
    QWidget* tbControleFrio;

    // The page "Financeiro" stacks its rows in this layout; what follows
    // them (the withdrawal fees) is added below.
    QVBoxLayout* layoutFinanceiro() const;

    // "Geral"
    platform::ui::TDBCheckBox* ckbValidaSeguroMotorista = nullptr;
    QLabel* Label36 = nullptr;
    platform::ui::TDBNumEdit* edtDiasAlertaVectoSeguro = nullptr;
    CampoPesquisa* edtEmitente = nullptr;
    CampoPesquisa* edtComponenteGRIS = nullptr;
    CampoPesquisa* edtComponenteICMS = nullptr;
    CampoPesquisa* edtComponentePedagio = nullptr;
    CampoPesquisa* edtContaContabilCliente = nullptr;
    // "Financeiro"
    CampoPesquisa* edtInstCobranca = nullptr;
    CampoPesquisa* edtOcorrenciaSeguro = nullptr;
    CampoPesquisa* edtOcorrenciaPedagio = nullptr;
    CampoPesquisa* edtInstrucaoDescSub = nullptr;
    CampoPesquisa* edtInstrucaoAbatimento = nullptr;
    CampoPesquisa* edtTipoBaixaCancelamentoCartaFrete = nullptr;
    // "Observações Gerais"
    platform::ui::TDBMemo* mmObservacaoCTe = nullptr;
    platform::ui::SpeedButton* bAdicionaVariavelDados = nullptr;
    // "Faturamento"
    CampoPesquisa* edtContaDevolucao = nullptr;
    // "Controle de Frio"
    platform::ui::TDBCheckBox* chkUtilizaControleTemp = nullptr;
    platform::ui::TDBNumEdit* edtTempResfIni = nullptr;
    platform::ui::TDBNumEdit* edtTempResfFim = nullptr;
    platform::ui::TDBNumEdit* edtTempCongMIIni = nullptr;
    platform::ui::TDBNumEdit* edtTempCongMIFim = nullptr;
    platform::ui::TDBNumEdit* edtTempCongMEIni = nullptr;
    platform::ui::TDBNumEdit* edtTempCongMEFim = nullptr;

    // "Tarifas de Saque e Transferência", at the bottom of "Financeiro".
    QuadroTarifasSaque* Tarifas;

    void aplicaTravas() override;
    void reabreListas(double empresa) override;
    // A driver-refund account the new company may not use is not kept.
    void empresaAlterada() override;

    // The insurance-alert rule: the box and its days open only for a new record.
    void ckbValidaSeguroMotoristaClick();
    void Label36Click();
    // The cold-chain rule: the six temperatures open only with the box ticked.
    void chkUtilizaControleTempClick();
    // Inserts a substitution field at the memo's caret.
    void bAdicionaVariavelDadosClick();

protected:
    void constroiConteudo() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each page but "Geral" is built when first shown.
    void constroiPagina(QWidget* pagina);

    void constroiGeral();
    void constroiFinanceiro();
    void constroiObservacao();
    void constroiFaturamento();
    void constroiControleFrio();

    std::vector<std::pair<QWidget*, void (AbaCTe::*)()>> paginasPendentes_;
};

}  // namespace transport
