#pragma once

#include "transport/editor/abaparametros.h"

#include <memory>

namespace platform::db {
class DataSource;
class Query;
class UpdateSql;
}

namespace platform::ui {
class Grid;
class PopupMenu;
class TDBLookupComboBox;
}

namespace transport {

class BotoesSubLista;
class TF_ParametrosTransportesDocumentos;

// "Documentos": the document group, its contract and stay models, and the declaration model per
// client. The per-client rows are written at once, row by row, by the sub-detail form; the group
// cannot change while such rows exist.
class AbaDocumentos : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaDocumentos(TF_ParametroTransportadoraDetalhe& editor);
    ~AbaDocumentos() override;

    std::unique_ptr<platform::db::Query> Q_GrupoDocumentos;
    std::unique_ptr<platform::db::DataSource> dsGrupoDocumentos;
    std::unique_ptr<platform::db::Query> Q_Contrato;
    std::unique_ptr<platform::db::DataSource> dsContrato;
    std::unique_ptr<platform::db::Query> Q_Estadia;
    std::unique_ptr<platform::db::DataSource> dsEstadia;
    std::unique_ptr<platform::db::UpdateSql> updDocumentos;
    std::unique_ptr<platform::db::Query> Q_Documentos;
    std::unique_ptr<platform::db::DataSource> dsDocumentos;

    platform::ui::TDBLookupComboBox* cmbGrupoDocumentos = nullptr;
    platform::ui::TDBLookupComboBox* cmbDocumentosPrestacaoServicos = nullptr;
    platform::ui::TDBLookupComboBox* cmbDocumentosEstadia = nullptr;
    platform::ui::Grid* cxGridDocumentos = nullptr;
    platform::ui::PopupMenu* PopupMenu5 = nullptr;
    BotoesSubLista* botoesDocumentos = nullptr;

    TF_ParametrosTransportesDocumentos& F_ParametrosTransportesDocumentos() const { return *documentos_; }

    void reabreListas(double empresa) override;
    void aplicaTravas() override;

    // The group chosen: both model lists follow it.
    void cmbGrupoDocumentosCloseUp();
    // The models of the record's group, each list after a "Nenhum" row.
    void reabreModelos();

protected:
    void constroiConteudo() override;

private:
    void Q_DocumentosAfterInsert();
    void Q_DocumentosBeforePost();
    bool permiteDocumento();
    void travaGrupo();

    std::unique_ptr<TF_ParametrosTransportesDocumentos> documentos_;
};

}  // namespace transport
