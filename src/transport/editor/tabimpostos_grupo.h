#pragma once

#include "transport/editor/campopesquisa.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;

namespace platform::db {
class DataSource;
class Query;
}

namespace platform::ui {
class SpeedButton;
}

namespace framework {
class TDBGrid;
}

namespace transport {

class TF_TabelaImpostos;

// A lookup field of the taxes tab on a column of the record (`registro`),
// with a plain button; the caller adds its search and check.
CampoPesquisa::Definicao definicaoCampoImposto(const char* edicao, const char* botao, const char* descricao,
                                               platform::db::DataSource* registro, const char* coluna,
                                               const char* colunaDescricao);

// One column of a value-table grid: formatted as text by the SELECT.
struct ColunaValorImposto {
    const char* campo;      // result column
    const char* titulo;     // caption
    const char* expressao;  // the SELECT's expression for it
};

// A tax withheld from hired carriers on the "Terceiros" page: its tax type
// (a lookup field on the record's column), the type's name and a read-only
// grid of the type's value tables, with the button that opens the tax
// tables for that type.
struct DefinicaoGrupoImposto {
    const char* titulo;          // "IRRF"
    const char* grupo;           // component names
    const char* edicao;
    const char* botao;
    const char* rotulo;
    const char* consulta;
    const char* grade;
    const char* botaoCadastro;
    const char* dicaCadastro;
    const char* coluna;          // the record's tax-type column
    std::vector<ColunaValorImposto> colunas;
};

// IRRF, INSS and SEST/SENAT, stacked in this order.
const std::vector<DefinicaoGrupoImposto>& gruposImposto();

// The value tables of a tax type (the parameter codigo_tipo_imposto; 0
// lists every type), most recent competence first.
QStringList valoresImpostoSql(const std::vector<ColunaValorImposto>& colunas);

class GrupoImposto : public QObject {
    Q_OBJECT

public:
    // `tabelas` gives the tax-table list, made when first asked for.
    GrupoImposto(const DefinicaoGrupoImposto& definicao, platform::db::DataSource* registro,
                 std::function<TF_TabelaImpostos&()> tabelas, QWidget* pai);
    ~GrupoImposto() override;

    QGroupBox* const caixa;
    CampoPesquisa* const campo;
    QLabel* const rotulo;
    const std::unique_ptr<platform::db::Query> consulta;
    const std::unique_ptr<platform::db::DataSource> fonte;
    framework::TDBGrid* const grade;
    platform::ui::SpeedButton* const botaoCadastro;

    // The record's tax type as an integer; Null reads as 0.
    qint64 tipoImposto() const;
    // The type's name in the label ("<Todos>" for 0, empty for an unknown
    // type) and the grid reread for it.
    void atualiza();
    // The tax tables opened for this group's type; afterwards the group is
    // refreshed, so that what was entered there shows.
    void abreCadastro();
    void fecha();

private:
    platform::db::DataSource* registro_;
    QString coluna_;
    std::function<TF_TabelaImpostos&()> tabelas_;
};

}  // namespace transport
