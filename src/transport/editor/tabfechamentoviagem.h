#pragma once

#include "transport/editor/abaparametros.h"

#include <memory>

class QGroupBox;
class QTabWidget;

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
class TDBCheckBox;
class TDBRadioGroup;
}

namespace transport {

class BotoesSubLista;
class ListaImediata;
class TF_ParametrosTransportadoraDetalheContaDespesa;

// "Fechamento Viagem": trip closing: expense accounts that deduct from a
// trip's result, the commission base, and the automatic deduction of the
// driver's commission with its deductible accounts and allowed users. The
// three lists are written at once; the switches are columns of the record.
class AbaFechamentoViagem : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaFechamentoViagem(TF_ParametroTransportadoraDetalhe& editor);
    ~AbaFechamentoViagem() override;

    QGroupBox* grpDeducaoComissao;
    QWidget* Pnl_ContaUsuario;
    QTabWidget* PgcContaContabeisUsuario;
    QWidget* TbSControleComissao;
    QWidget* TbSPermissaoUsuario;

    std::unique_ptr<platform::db::Query> Q_TipoDespesa;
    std::unique_ptr<platform::db::DataSource> DS_TipoDespesa;
    std::unique_ptr<platform::db::Query> Q_ContasDespesa;
    std::unique_ptr<platform::db::UpdateSql> UPD_ContasDespesa;
    std::unique_ptr<platform::db::DataSource> DS_ContasDespesa;
    ListaImediata* Q_ContaDedutivaComissao;
    ListaImediata* Q_PermissaoUsuario;
    std::unique_ptr<TF_ParametrosTransportadoraDetalheContaDespesa> F_ParametrosTransportadoraDetalheContaDespesa;

    // Built with the tab's controls.
    platform::ui::TDBRadioGroup* rdgBaseCalculoComissao = nullptr;
    platform::ui::TDBCheckBox* DBChkUtilizaPlanejamentoViagem = nullptr;
    platform::ui::TDBCheckBox* DBChkWorkFlowFechamentoViagem = nullptr;
    platform::ui::TDBCheckBox* DBCkBComissoaMotorista = nullptr;
    framework::TDBGrid* cxGridContasDespesa = nullptr;
    BotoesSubLista* botoesContasDespesa = nullptr;
    platform::ui::PopupMenu* PopupMenuContasDespesa = nullptr;

    void reabreListas(double empresa) override;
    void aplicaTravas() override;
    void postaListas() override;
    void fechaListas() override;

protected:
    void constroiConteudo() override;

private:
    QWidget* constroiFaixa();
    QWidget* constroiContasDespesa();
    // A type changed in the grid is written when the row is posted.
    void Q_ContasDespesaAfterPost();
    void Q_ContasDespesaBeforePost(platform::db::Query& q);
};

}  // namespace transport
