#pragma once

#include "transport/editor/abaparametros.h"

class QTabWidget;

namespace platform::ui {
class TDBCheckBox;
}

namespace transport {

class ListaImediata;

// "Permissões": the company's lists of users granted a permission in other
// screens, each written at once as it changes. Two of them (the tabs of the
// order and trip screens) are switched on by columns of the record.
class AbaPermissoes : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaPermissoes(TF_ParametroTransportadoraDetalhe& editor);
    ~AbaPermissoes() override;

    QTabWidget* PageControl2;
    QWidget* tab2ViaDocumentos;
    QWidget* tabCteSubstituto;
    QWidget* TabSheet2;
    QWidget* TbsCCE;
    QWidget* tabFechamentoPedido;
    QWidget* tbPermissaoViagem;
    QWidget* tabAlterarKMPortaria;
    QWidget* tabPermissaoFechamentoViagem;
    QWidget* TabSheet3;
    QWidget* TBS_OrdemCarregamento;

    // The lists, named after their queries, in page order.
    ListaImediata* qryUsuario;
    ListaImediata* Q_UsuarioCTeSubstituto;
    ListaImediata* Q_ParametrosUsuarioTransferencia;
    ListaImediata* Q_ParametrosUsuarioCCE_CTE;
    ListaImediata* Q_UsuarioFechamentoPedido;
    ListaImediata* Q_PermissaoAbaPedido;
    ListaImediata* Q_PermissaoAbaViagem;
    ListaImediata* Q_UsuarioAlterarKMPortaria;
    ListaImediata* Q_UsuarioFechamentoViagem;
    ListaImediata* Q_MetaCombustivel;
    ListaImediata* Q_PermissaoOrdemCarregamento;

    // Built with the tab's controls.
    platform::ui::TDBCheckBox* DBChkPermissaoAbaPedidoCTe = nullptr;
    QWidget* pnlPermissaoPedidoClient = nullptr;
    platform::ui::TDBCheckBox* DBChkPermissaoAbaViagem = nullptr;
    QWidget* pnlPermissaoViagemClient = nullptr;

    void reabreListas(double empresa) override;
    void aplicaTravas() override;
    void postaListas() override;
    void fechaListas() override;

protected:
    void constroiConteudo() override;

private:
    std::vector<ListaImediata*> listas() const;
    // A switch of the record and the area it enables.
    platform::ui::TDBCheckBox* chave(const char* nome, const char* titulo, const char* coluna, QWidget* area,
                                     QWidget* pai);
    bool ligado(const char* coluna) const;
};

}  // namespace transport
