#pragma once

#include "transport/editor/abaparametros.h"

#include <memory>

namespace platform::db {
class DataSource;
class Query;
}

namespace platform::ui {
class SpeedButton;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
}

namespace transport {

// "Integração": the integration partner's FTP connection, kept in the
// columns of MainTable2 and stored apart from the record, and a test of it.
class AbaIntegracao : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaIntegracao(TF_ParametroTransportadoraDetalhe& editor);
    ~AbaIntegracao() override;

    std::unique_ptr<platform::db::Query> Q_Encriptacao;
    std::unique_ptr<platform::db::DataSource> DS_Encriptacao;

    platform::ui::TDBEdit* DBE_Endereco = nullptr;
    platform::ui::TDBEdit* DBE_Usuario = nullptr;
    platform::ui::TDBEdit* DBE_Senha = nullptr;
    platform::ui::TDBCheckBox* DBCkB_PortaPadrao = nullptr;
    platform::ui::TDBEdit* DBE_PortaPadrao = nullptr;
    platform::ui::TDBLookupComboBox* DBLookupComboBox2 = nullptr;
    platform::ui::TDBEdit* DBE_ReceberPasta = nullptr;
    platform::ui::TDBEdit* DBE_EnviarPasta = nullptr;
    platform::ui::SpeedButton* SpeedButton1 = nullptr;

    void reabreListas(double empresa) override;
    void aplicaTravas() override;

    // "Porta Padrão": the own port is typed only while the box is unticked.
    void DBCkB_PortaPadraoClick();
    // "Testar Conexão": stores what was typed, then logs in to the server.
    void SpeedButton1Click();

protected:
    void constroiConteudo() override;

private:
    void exigeTexto(platform::ui::TDBEdit* edicao, const QString& mensagem);
    void travaPorta(bool portaPadrao);
};

}  // namespace transport
