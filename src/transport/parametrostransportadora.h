#pragma once

#include "framework/entrygrid5.h"
#include "transport/validacaoparametros.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace platform::ui {
class Application;
}

namespace framework {
class TDBGrid;
class TF_DetailGrid5;
}

namespace transport {

// The transport parameters screen: the companies whose parameters record
// the user may see, and the detail editor that creates, changes and deletes
// a company's record. The record is the list's current row of `MainTable`;
// `MainTable2` carries the integration and CT-e component settings of the
// same row, which the editor saves apart.
class TF_ParametrosTransportadora : public framework::TF_EntryGrid5 {
    Q_OBJECT

public:
    // `referencia`, when given, holds this window from its creation on, before
    // the detail editor that reaches the list through it is made.
    explicit TF_ParametrosTransportadora(QPointer<QWidget>* referencia = nullptr, QWidget* parent = nullptr);
    ~TF_ParametrosTransportadora() override;

    framework::TDBGrid* DBGrid1;
    std::unique_ptr<platform::db::UpdateSql> UPD_MainTable2;
    std::unique_ptr<platform::db::Query> MainTable2;
    std::unique_ptr<platform::db::DataSource> DS_MainTable2;
    // Made on the first new, change or delete (see `detalhe`), then serving
    // every one of them for the life of this window.
    std::unique_ptr<framework::TF_DetailGrid5> F_ParametroTransportadoraDetalhe;
    framework::TF_DetailGrid5& detalhe();

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void DBGrid1DblClick();

    // The checks of tax situations and CFOPs, also run by the editor's
    // insurance expense tab.
    bool validaCFOPEntrada(const QVariant& CFOP, const QString& msg);
    bool validaDadosICMS(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquota);
    bool validaDadosIPI(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquota);
    bool validaDadosPISCofins(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquotaPIS,
                              const CaixaAliquota& DBEdtAliquotaCofins);
    // The check that stopped the last save, with the editor control it names.
    const std::optional<Recusa>& ultimaRecusa() const { return validacao_.ultimaRecusa(); }

protected:
    void FormShow() override;
    void MainTableAfterOpen() override;

private:
    void MainTableAfterInsert();
    void MainTableBeforePost();
    // The detail editor's control of that component name, if it shows one.
    QWidget* controleDoDetalhe(const QString& nome) const;

    ValidacaoParametros validacao_;
};

// Creates the screen for the export, owned by the application object, with
// the library-wide reference set before the screen creates its editor.
QWidget* CriaF_ParametrosTransportadora(platform::ui::Application& owner, QPointer<QWidget>& referencia);

}  // namespace transport
