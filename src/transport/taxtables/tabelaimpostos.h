#pragma once

#include "framework/entrygrid5.h"

#include <QDate>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace framework {
class TDBGrid;
}

namespace platform::ui {
class SpeedButton;
class TNumEdit;
}

namespace transport {

class TF_TabelaImpostosDetalhe;

// The tax tables: for each tax type, the values that apply from a competence
// month on, several rows of one competence being the brackets of a
// progressive table. A filter panel (period, tax type) above a read-only
// grid; new, change and delete go through the detail form the list creates.
// A new competence closes the earlier one of its tax type on the last day
// of the month before it, in the save's transaction.
class TF_TabelaImpostos : public framework::TF_EntryGrid5 {
    Q_OBJECT

public:
    explicit TF_TabelaImpostos(QWidget* parent = nullptr);
    ~TF_TabelaImpostos() override;

    QWidget* Panel1;
    QLabel* lblPeriodo;
    QLineEdit* edtDataInicial;
    QLineEdit* edtDataFinal;
    QLabel* lblImposto;
    // The tax-type filter, integral; 0 lists every type.
    platform::ui::TNumEdit* edtImposto;
    platform::ui::SpeedButton* btnImposto;
    QLabel* txtImposto;
    framework::TDBGrid* DBGrid1;
    // Created with the list and serving its every new, change and delete.
    std::unique_ptr<TF_TabelaImpostosDetalhe> F_TabelaImpostosDetalhe;

    // The workstation's clock: the period shown at first and a new row's competence.
    std::function<QDate()> dataEstacao = &QDate::currentDate;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void btnImpostoClick();
    // Shows the filtered tax type's name ("<Todos>" for 0); does not search.
    void edtImpostoExit(QObject* Sender);
    void DBGrid1DblClick();

    // The search: the rows of the filtered tax type in the period, from the
    // first day of its first month to the last day of its last month. A
    // period that is not two valid months says so and leaves the list closed.
    void Pesquisa();

    // "03/2024" gives "29/02/2024".
    QString ultimoDiaDoMesAnterior(const QString& MesAno) const;

protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
    void MainTableAfterOpen() override;

private:
    struct Filtro {
        double tipoImposto = 0;
        QDateTime inicio;
        QDateTime fim;
        bool operator==(const Filtro&) const = default;
    };
    // The filter as typed; a month/year that is not valid says so, takes the
    // focus to its box and stops.
    Filtro filtroDigitado();
    void aplicaFiltro(const Filtro& filtro);

    // One of the form's IDS_n texts, in its language.
    QString texto(const QString& id) const;

    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableBeforeDelete();

    // Set by a search, cleared when the window hides: a showing right after
    // a search of the same filter (the taxes tab runs one before it shows the
    // list) keeps those rows instead of reading them again.
    bool pesquisaRecente_ = false;
    Filtro filtroAplicado_;
};

} // namespace transport
