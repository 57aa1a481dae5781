#pragma once

#include "framework/detailgrid5.h"

#include <memory>
#include <vector>

class QTabWidget;

namespace platform::db {
class DataSource;
class Query;
}

namespace platform::ui {
class TDBLookupComboBox;
}

namespace transport {

class TF_ParametrosTransportadora;
class AbaParametros;
class AbaCTe;
class AbaImpostos;
class AbaPermissoes;
class AbaViagemCTeFrota;
class AbaFechamentoViagem;
class AbaDocumentos;
class AbaCCe;
class AbaDespesaSeguro;
class AbaPedido;
class AbaIntegracao;

// The editor of one company's transport parameters: the list's current row
// of MainTable, spread over ten tabs, and the company's side lists that hang
// off it. It has no query of its own for the record: its controls are bound
// to the list's DS_MainTable and DS_MainTable2. The company is chosen in the
// header for a new record and fixed for an existing one. The integration
// columns of MainTable2 are stored apart: when another tab is chosen after
// "Integração", and after "Grava".
class TF_ParametroTransportadoraDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT

public:
    explicit TF_ParametroTransportadoraDetalhe(TF_ParametrosTransportadora& lista);
    ~TF_ParametroTransportadoraDetalhe() override;

    std::unique_ptr<platform::db::Query> Q_Empresa;
    std::unique_ptr<platform::db::DataSource> DS_Empresa;

    platform::ui::TDBLookupComboBox* DBLookupComboBox1;
    QTabWidget* pgcParametros;
    // The tab sheets, in tab order.
    AbaCTe* tabCTe;
    AbaImpostos* tbsImpostos;
    AbaPermissoes* tbsUsuarios;
    AbaViagemCTeFrota* tabParametrosPedidoFrota;
    AbaFechamentoViagem* tabFechamentoViagem;
    AbaDocumentos* tabDocumentos;
    AbaCCe* TbsCCeGeral;
    AbaDespesaSeguro* tabDespesaSeguro;
    AbaPedido* tabPedido;
    AbaIntegracao* TbS_Integracao;

    TF_ParametrosTransportadora& lista() const { return lista_; }
    const std::vector<AbaParametros*>& abas() const { return abas_; }
    // The record's company as a number; 0 while a new record has none.
    double empresa() const;

    // Stores the integration columns: MainTable2 posted and applied in a
    // transaction (the one open, or its own) and committed; on failure
    // rolled back and MainTable2 left in edit with what was typed.
    void gravaIntegracao();

    // Shows a page as the program does, not the user: the page control's
    // change handler does not run.
    static void mostraPagina(QTabWidget* paginas, QWidget* pagina);

    void pgcParametrosChange();
    void DBLookupComboBox1CloseUp();

    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;

protected:
    void FormShow(QObject* Sender) override;
    void FormClose(bool& CanClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Every tab the editor asks on show, company change, save and close, in
    // tab order.
    std::vector<AbaParametros*> abas_;

private:
    // After the record's save: integration typed while the record had no
    // stored row is carried onto its row, then MainTable2 is stored if edited.
    void gravaIntegracaoPendente();
    void levaIntegracaoAoRegistro();

    TF_ParametrosTransportadora& lista_;
};

}  // namespace transport
