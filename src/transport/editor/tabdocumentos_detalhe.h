#pragma once

#include "framework/detailgrid5.h"

namespace platform::ui {
class TDBText;
}

namespace transport {

class AbaDocumentos;
class TF_ParametroTransportadoraDetalhe;
class CampoPesquisa;

// One client's declaration model, a row of the "Documentos" tab's
// Q_Documentos, edited in place: the controls are bound to the tab's
// dsDocumentos. "Grava" posts the row (the tab's before-post checks) and
// stores it at once in a transaction of its own.
class TF_ParametrosTransportesDocumentos : public framework::TF_DetailGrid5 {
    Q_OBJECT

public:
    // Made by the tab; a window of the editor's.
    TF_ParametrosTransportesDocumentos(AbaDocumentos& aba, TF_ParametroTransportadoraDetalhe& editor);
    ~TF_ParametrosTransportesDocumentos() override;

    platform::ui::TDBText* txtCodigo;
    CampoPesquisa* cliente;   // edtCliente, btnCliente, txtCliente
    CampoPesquisa* documento; // edtDocumento, btnDocumento, txtDocumento

    // The refusals of the row, each with its message, the focus back on its
    // field and the silent abort.
    [[noreturn]] void recusaCliente();
    [[noreturn]] void recusaClienteInativo();
    [[noreturn]] void recusaModelo();

private:
    void edtClienteExit();
    QString empresaSql() const;
    QString grupoSql() const;

    AbaDocumentos& aba_;
    TF_ParametroTransportadoraDetalhe& editor_;
};

}  // namespace transport
