#pragma once

#include "transport/editor/abaparametros.h"

#include <QPointer>

#include <vector>

class QTabWidget;

namespace platform::ui {
class TDBEdit;
}

namespace transport {

class CampoPesquisa;
class GrupoImposto;
class TF_TabelaImpostos;

// "Impostos": the taxes withheld from hired carriers ("Terceiros": a tax
// type and its value tables for IRRF, INSS and SEST/SENAT, and the payables
// instructions that post them) and the company's own taxes on freight
// letters ("Empresa": PIS/COFINS credits, INSS, IPI and ICMS). Every field
// is a column of the record; the tab writes nothing itself. The value
// tables open the tax tables, made once, on first use, and kept with the editor.
class AbaImpostos : public AbaParametros {
    Q_OBJECT

public:
    explicit AbaImpostos(TF_ParametroTransportadoraDetalhe& editor);
    ~AbaImpostos() override;

    QTabWidget* pgImpostos;
    QWidget* tbTerceiros;
    QWidget* tbEmpresa;

    // "Terceiros", built with the tab's controls.
    std::vector<GrupoImposto*> grupos;  // IRRF, INSS, SEST/SENAT
    CampoPesquisa* ocorrenciaIrrf = nullptr;
    CampoPesquisa* ocorrenciaInss = nullptr;
    CampoPesquisa* ocorrenciaSestSenat = nullptr;

    // "Empresa".
    platform::ui::TDBEdit* dbEdtAliqPisPJ = nullptr;
    platform::ui::TDBEdit* dbEdtAliqCofPJ = nullptr;
    CampoPesquisa* cstPisCofinsPJ = nullptr;
    platform::ui::TDBEdit* dbEdtAliqInss = nullptr;
    platform::ui::TDBEdit* dbEdtAliqPisPF = nullptr;
    platform::ui::TDBEdit* dbEdtAliqCofPF = nullptr;
    CampoPesquisa* cstPisCofinsPF = nullptr;
    platform::ui::TDBEdit* edtIPICartaFreteAliquota = nullptr;
    CampoPesquisa* cstIpi = nullptr;
    platform::ui::TDBEdit* edtICMSCartaFreteAliquota = nullptr;
    platform::ui::TDBEdit* edtICMSCartaFreteReducao = nullptr;
    CampoPesquisa* cstIcms = nullptr;

    // The tax-table list, made on first use.
    TF_TabelaImpostos& tabelaImpostos();

    // Refreshes the three tax groups (`tbsImpostosShow`).
    void atualizaGrupos();

    void aplicaTravas() override;
    void postaListas() override;
    void fechaListas() override;

protected:
    void constroiConteudo() override;
    void showEvent(QShowEvent* event) override;

private:
    void constroiTerceiros();
    void constroiEmpresa();
    // The exit checks of the freight letter's IPI and ICMS situations.
    void verificaCstIpi(CampoPesquisa& campo);
    void verificaCstIcms(CampoPesquisa& campo);
    // Locks from the situation's attributes, values left alone.
    void travaIpi(double tipoTributacao, double aliquotaZero);
    void travaIcms(double tipoTributacao, double tipoReducao);
    // Refuses a typed code or rate that its column cannot take, and a tax
    // type that does not exist, before the record is saved.
    void confereDigitados();
    // Brings the control's page to the front, so that it can take the focus.
    void mostraControle(QWidget* controle);

    // The edits whose typing reaches a numeric column: what messages call
    // them, and whether they hold a rate.
    struct Digitavel {
        platform::ui::TDBEdit* caixa;
        QString rotulo;
        bool taxa;
    };
    std::vector<Digitavel> digitaveis_;

    QPointer<TF_TabelaImpostos> F_TabelaImpostos;
};

}  // namespace transport
