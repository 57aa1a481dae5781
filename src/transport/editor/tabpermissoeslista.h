#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "framework/dbgrid.h"

class QAction;
class QVBoxLayout;
class QWidget;

namespace platform::db {
class DataSource;
class Query;
class UpdateSql;
}

namespace platform::ui {
class PopupMenu;
class SpeedButton;
}

namespace transport {

class TF_ParametroTransportadoraDetalhe;

// A per-company list of the parameters record whose rows are written to the
// database at once, row by row, independently of the record: the users
// granted a permission (with their 0/1 flags) and the commission-deductible
// accounts. An include offers the candidates in the lookup dialog, inserts
// the chosen one with its key from the list's sequence and writes it; an
// exclude asks and deletes the current row; a flag ticked in the grid is
// written when posted. A write the database refuses is rolled back and
// leaves nothing behind: the list is read again and the error is reported.
// Every list is this class with its definition.
class ListaImediata : public QObject {
    Q_OBJECT

public:
    enum class TipoColuna { Texto, Marca, Oculta };
    // The row's key comes from the sequence when the row is inserted, or
    // just before a new row is first written.
    enum class MomentoChave { NaInsercao, AntesDeGravar };
    // What the modify statement writes: nothing (rows never change in
    // place), only the flag columns, or every written column.
    enum class Modificacao { Nenhuma, SoMarcas, Todas };

    struct Coluna {
        const char* campo;
        const char* titulo = "";
        TipoColuna tipo = TipoColuna::Texto;
        int padrao = 0;          // a flag's value on a new row
        int banda = -1;          // index into `bandas`; -1 none
        bool gravada = true;     // a column of the table, written by insert and modify
    };

    struct Botao {
        const char* nome;
        const char* dica = "";
    };

    struct Definicao {
        const char* grade;                 // component name of the grid
        QString tabela;                    // the table written
        QString chave;                     // its key column...
        QString sequencia;                 // ...filled from this sequence
        MomentoChave momentoChave = MomentoChave::AntesDeGravar;
        // The SELECT; empty: the key, CODIGO_EMPRESA and the columns from
        // the table, `WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA`.
        QString sql;
        std::vector<Coluna> colunas;       // after the key and the company
        std::vector<const char*> bandas;   // captions of a banded grid
        Modificacao modificacao = Modificacao::Nenhuma;
        Botao inclui;
        Botao exclui;
        // The grid's context menu with "&Adiciona" and "&Exclui"; null: none.
        const char* menu = nullptr;
        const char* itemAdiciona = nullptr;
        const char* itemExclui = nullptr;

        // Include: the lookup's SELECT for the record's company (a number),
        // the search column and operator preselected.
        std::function<QString(const QString& empresa)> pesquisa;
        int campoPesquisa = 2;
        int operadorPesquisa = 1;          // "Iniciado"
        // Save the parameters record first and put it back into edit.
        bool gravaAntes = false;
        // Refuse a user whose entity is inactive.
        bool verificaAtivo = false;
        // Fills the new row from the value chosen; default: USUARIO.
        std::function<void(platform::db::Query&, const QVariant&)> preenche;
        // Read the list again after an include (after an exclude).
        bool releAposIncluir = false;
        bool releAposExcluir = false;
    };

    ListaImediata(TF_ParametroTransportadoraDetalhe& editor, Definicao definicao, QObject* pai);
    ~ListaImediata() override;

    platform::db::Query& consulta() const { return *consulta_; }
    platform::db::DataSource& fonte() const { return *fonte_; }

    // The grid, its buttons beside it and its menu, made as children of
    // `pai` and laid out in `layout`.
    void constroi(QWidget* pai, QVBoxLayout* layout);
    bool construida() const { return grade != nullptr; }

    framework::TDBGrid* grade = nullptr;
    platform::ui::SpeedButton* botaoInclui = nullptr;
    platform::ui::SpeedButton* botaoExclui = nullptr;
    platform::ui::PopupMenu* menu = nullptr;

    // Closes and opens the list for the company.
    void reabre(double empresa);
    void inclui();
    void exclui();
    // Posts a row still being edited (written at once).
    void posta();
    void fecha();
    // Read-only: no include, exclude or flag change; otherwise as built.
    void trava(bool somenteLeitura);

private:
    void novaLinha(platform::db::Query& q);
    void antesDeGravar(platform::db::Query& q);
    void gravaImediato();
    void releDepoisDeFalha();
    bool usuarioAtivo(const QVariant& usuario) const;

    TF_ParametroTransportadoraDetalhe& editor_;
    Definicao definicao_;
    std::unique_ptr<platform::db::Query> consulta_;
    std::unique_ptr<platform::db::UpdateSql> atualizacao_;
    std::unique_ptr<platform::db::DataSource> fonte_;
    double empresa_ = 0;
    QAction* itemAdiciona_ = nullptr;
    QAction* itemExclui_ = nullptr;
    // The grid, a child of its page, may go before the list.
    QPointer<framework::TDBGrid> gradeViva_;
};

// The user lookups of the permission lists: active employees with a user
// name, without those already in `tabela` for the company (form A), for any
// company (form A without company), or form B (blank names left out, ordered).
enum class FormaPesquisaUsuario { A, ASemEmpresa, B };
std::function<QString(const QString&)> pesquisaUsuarios(FormaPesquisaUsuario forma, const QString& tabela);

}  // namespace transport
