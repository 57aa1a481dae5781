// The tax tables over 10,000 competences (100 tax types, 100 months each, the
// last one in force), in one run on Qt's offscreen platform: opening the list
// as the taxes tab does and painting it, and entering one more competence
// through the detail form, each beside the statements the screen sends run
// directly through the dataset layer, and beside those statements with bare
// widgets drawing what the screen draws (a grid of the list's size, a window
// of the detail's boxes).
#include "transport/taxtables/abretabelaimpostos.h"
#include "transport/taxtables/competencia.h"
#include "transport/taxtables/tabelaimpostos.h"
#include "transport/taxtables/tabelaimpostosdetalhe.h"
#include "transport/taxtables/tabelaimpostossql.h"

#include "database/demodatabase.h"

#include "library/databaseroutines.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/oradb/engineconnection.h"
#include "platform/oradb/sqlitefile.h"
#include "platform/db/datasource.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/numedit.h"
#include "platform/ui/speedbutton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "widgetbenchmarks.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

namespace db = platform::db;
namespace oradb = platform::oradb;

constexpr int kTipos = 100;
constexpr int kMeses = 100;
constexpr int kTipo = 1;  // the tax type the tab opens and the new competence's

// The first month of the generated competences: the last one is this month.
QDate primeiroMes()
{
    const QDate hoje = QDate::currentDate();
    return QDate(hoje.year(), hoje.month(), 1).addMonths(-(kMeses - 1));
}

// The new competence: the month after the last one.
QDate novaCompetencia()
{
    return primeiroMes().addMonths(kMeses);
}

// The last competence of the tax type, which the new one closes.
qint64 idEmVigor()
{
    return 100000 + kTipo * kMeses + (kMeses - 1);
}

QDateTime meiaNoite(const QDate& dia)
{
    return QDateTime(dia, QTime(0, 0));
}

// The ERP's schema in a database file with the competences, under "Data_Base".
class BenchDatabase {
public:
    static BenchDatabase& instance()
    {
        static BenchDatabase database;
        return database;
    }

    // Takes out what an entry wrote: the new row, and the closing of the one in force.
    void desfazEntrada()
    {
        connection_->execute({QStringLiteral("DELETE FROM KORVA_FIS.TABELA_IMPOSTOS WHERE ID_TABELA_IMPOSTOS < 100000"), {}});
        connection_->execute({QStringLiteral("UPDATE KORVA_FIS.TABELA_IMPOSTOS SET COMPETENCIA_FINAL = NULL"
                                             " WHERE ID_TABELA_IMPOSTOS = ?"),
                              {idEmVigor()}});
    }

private:
    BenchDatabase()
        : connection_(std::make_shared<oradb::EngineConnection>(dir_.filePath(QStringLiteral("taxtables.db")),
                                                                QStringLiteral("KORVA"), erp::erpRoutineRegistry(),
                                                                oradb::OpenMode::Create))
        , database_(QStringLiteral("Data_Base"))
    {
        erp::createSchema(*connection_);
        connection_->startTransaction();
        for (int t = 1; t <= kTipos; ++t) {
            connection_->execute({QStringLiteral("INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO)"
                                                 " VALUES (?, ?)"),
                                  {t, QStringLiteral("IMPOSTO %1").arg(t)}});
            for (int m = 0; m < kMeses; ++m) {
                const QDate inicio = primeiroMes().addMonths(m);
                connection_->execute(
                    {QStringLiteral("INSERT INTO KORVA_FIS.TABELA_IMPOSTOS (ID_TABELA_IMPOSTOS, CODIGO_TIPO_IMPOSTO,"
                                    " ALIQUOTA, BASE_PJ_DE, BASE_PJ_ATE, BASE_PF_DE, BASE_PF_ATE, PARCELA_DEDUZIR, TETO,"
                                    " VALOR_MINIMO, PERCENTUAL_BASE, COMPETENCIA_INICIAL, COMPETENCIA_FINAL)"
                                    " VALUES (?, ?, ?, 0, 0, 0, 9999999.99, 0, 0, 0, 10, ?, ?)"),
                     {100000 + t * kMeses + m, t, m % 28, meiaNoite(inicio),
                      m + 1 < kMeses ? QVariant(meiaNoite(inicio.addMonths(1).addDays(-1))) : QVariant()}});
            }
        }
        connection_->commit();
        handle_ = db::registerConnection(connection_);
        database_.attach(handle_);
    }

    QTemporaryDir dir_;
    std::shared_ptr<oradb::EngineConnection> connection_;
    db::ConnectionHandle handle_{};
    db::Database database_;
};

// Runs `passo` once `janela` is on the screen and has painted.
void quandoNaTela(QWidget& janela, std::function<void()> passo)
{
    auto* espera = new QTimer(&janela);
    espera->setInterval(0);
    QObject::connect(espera, &QTimer::timeout, &janela, [&janela, espera, passo = std::move(passo)] {
        const QWindow* w = janela.windowHandle();
        if (!w || !w->isVisible())
            return;
        espera->stop();
        espera->deleteLater();
        QCoreApplication::processEvents();  // painted, with its first page of rows
        passo();
    });
    espera->start();
}

transport::TF_TabelaImpostos& lista()
{
    static transport::TF_TabelaImpostos* form = [] {
        auto* f = new transport::TF_TabelaImpostos();
        f->resize(800, 600);
        return f;
    }();
    return *form;
}

// --- opening ------------------------------------------------------------------

void BM_OpenTaxTables(benchmark::State& state)
{
    BenchDatabase::instance();
    transport::TF_TabelaImpostos& form = lista();
    int linhas = 0;
    for (auto _ : state) {
        quandoNaTela(form, [&] {
            linhas = form.MainTable->recordCount();
            form.close();
        });
        transport::AbreTabelaImpostos(form, kTipo);
    }
    state.counters["rows_fetched"] = linhas;
}
BENCHMARK(BM_OpenTaxTables)->Unit(benchmark::kMillisecond);

void leDireitos()
{
    db::Query direitos(QStringLiteral("Data_Base"));
    direitos.setSqlText(QStringLiteral("SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, "
                                       "NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
                                       "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"));
    direitos.open();
}

QVariant nomeDoTipo(qint64 tipo)
{
    QVariant nome;
    RetornaValorCampo(QStringLiteral("KORVA_FIS.TIPO_IMPOSTO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CODIGO_TIPO_IMPOSTO"), nome, tipo);
    return nome;
}

// Opens the list's query of a tax type over a year: its first row set.
int consultaLista(db::Query& q, qint64 tipo, int ano)
{
    q.close();
    q.setSql(transport::tabelaImpostosSql());
    q.paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setAsFloat(static_cast<double>(tipo));
    q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDateTime(meiaNoite(QDate(ano, 1, 1)));
    q.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(meiaNoite(QDate(ano, 12, 31)));
    q.open();
    return q.recordCount();
}

// The statements of that opening: the server's clock, the tax type's name,
// the rights, the list's query on the server's year.
int abreDireto(db::Query& q, qint64 tipo)
{
    const int ano = DataHoraServidor().date().year();
    benchmark::DoNotOptimize(nomeDoTipo(tipo));
    leDireitos();
    return consultaLista(q, tipo, ano);
}

void BM_OpenTaxTablesDirect(benchmark::State& state)
{
    BenchDatabase::instance();
    int linhas = 0;
    for (auto _ : state) {
        db::Query q(QStringLiteral("Data_Base"));
        linhas = abreDireto(q, kTipo);
    }
    state.counters["rows_fetched"] = linhas;
}
BENCHMARK(BM_OpenTaxTablesDirect)->Unit(benchmark::kMillisecond);

// A bare grid with the list's columns, made once as the list is.
struct GradeNua {
    GradeNua()
        : fonte(&query)
        , grade(QStringLiteral("DBGrid1"), nullptr)
    {
        for (const char* campo : {"COMPETENCIA", "CODIGO_TIPO_IMPOSTO", "DESCRICAO", "ALIQUOTA", "PARCELA_DEDUZIR", "TETO"})
            grade.addColumn(QString::fromLatin1(campo), QString::fromLatin1(campo), QString::fromLatin1(campo), 90);
        grade.setDataSource(&fonte);
        grade.resize(800, 600);
    }
    db::Query query{QStringLiteral("Data_Base")};
    db::DataSource fonte;
    platform::ui::Grid grade;
};

// The same statements, their rows shown in a bare grid of the list's size and painted.
void BM_OpenTaxTablesBareGrid(benchmark::State& state)
{
    BenchDatabase::instance();
    GradeNua nua;
    int linhas = 0;
    for (auto _ : state) {
        linhas = abreDireto(nua.query, kTipo);
        nua.grade.show();
        QCoreApplication::processEvents();
        nua.grade.hide();
    }
    state.counters["rows_fetched"] = linhas;
}
BENCHMARK(BM_OpenTaxTablesBareGrid)->Unit(benchmark::kMillisecond);

// --- entering one more ------------------------------------------------------------

// New, the competence, the tax type (its name found as the box is left), the
// rate, save; the list searches again.
void BM_EnterCompetence(benchmark::State& state)
{
    BenchDatabase& banco = BenchDatabase::instance();
    transport::TF_TabelaImpostos& form = lista();
    form.show();
    transport::TF_TabelaImpostosDetalhe& detalhe = *form.F_TabelaImpostosDetalhe;
    form.edtImposto->setValue(kTipo);
    form.Pesquisa();
    const QString competencia = transport::textoCompetencia(novaCompetencia());
    for (auto _ : state) {
        quandoNaTela(detalhe, [&] {
            detalhe.edtCompetencia->setText(competencia);
            form.MainTable->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setAsInteger(kTipo);
            detalhe.DBEdit2Exit(detalhe.DBEdit2);
            form.MainTable->fieldByName(QStringLiteral("ALIQUOTA")).setAsFloat(5);
            detalhe.B_Grava->click();
        });
        form.B_Novo->click();
        state.PauseTiming();
        if (detalhe.isVisible() || !form.MainTable->active())
            state.SkipWithError("the competence was not saved");
        banco.desfazEntrada();
        state.ResumeTiming();
    }
    form.close();
}
BENCHMARK(BM_EnterCompetence)->Unit(benchmark::kMillisecond);

// The statements of that entry: the rights, the key, the type's name (as the
// box is left and again in the checks), the closing of the competence in
// force, the new one's end, the row, the commit, and the list's query again.
void entraDireto(db::Query& lista)
{
    db::Database& database = *db::Database::find(QStringLiteral("Data_Base"));
    leDireitos();
    const double id = ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_Tabela_Impostos"));
    benchmark::DoNotOptimize(nomeDoTipo(kTipo));
    database.startTransaction();
    benchmark::DoNotOptimize(nomeDoTipo(kTipo));
    db::Query fecha(QStringLiteral("Data_Base"));
    fecha.setSql(transport::fechaCompetenciasAnterioresSql());
    fecha.paramByName(QStringLiteral("DATA")).setValue(meiaNoite(novaCompetencia().addDays(-1)));
    fecha.paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(kTipo);
    fecha.paramByName(QStringLiteral("COMPETENCIA_INICIAL")).setValue(meiaNoite(novaCompetencia()));
    fecha.execute();
    db::Query proxima(QStringLiteral("Data_Base"));
    proxima.setSql(transport::proximaCompetenciaSql());
    proxima.paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(kTipo);
    proxima.paramByName(QStringLiteral("COMPETENCIA_INICIAL")).setValue(meiaNoite(novaCompetencia()));
    proxima.paramByName(QStringLiteral("ID_TABELA_IMPOSTOS")).setValue(id);
    proxima.open();
    db::Query insere(QStringLiteral("Data_Base"));
    insere.setSql(transport::tabelaImpostosInsertSql());
    const QVariant zero(0);
    for (const char* nomeParametro : {"ALIQUOTA", "BASE_PJ_DE", "BASE_PJ_ATE", "BASE_PF_DE", "BASE_PF_ATE",
                                      "PARCELA_DEDUZIR", "TETO", "VALOR_MINIMO", "PERCENTUAL_BASE"})
        insere.paramByName(QString::fromLatin1(nomeParametro)).setValue(zero);
    insere.paramByName(QStringLiteral("ID_TABELA_IMPOSTOS")).setValue(id);
    insere.paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(kTipo);
    insere.paramByName(QStringLiteral("ALIQUOTA")).setValue(5);
    insere.paramByName(QStringLiteral("COMPETENCIA_INICIAL")).setValue(meiaNoite(novaCompetencia()));
    insere.paramByName(QStringLiteral("COMPETENCIA_FINAL")).setValue(QVariant());
    insere.execute();
    database.commit();
    benchmark::DoNotOptimize(consultaLista(lista, kTipo, QDate::currentDate().year()));
}

void BM_EnterCompetenceDirect(benchmark::State& state)
{
    BenchDatabase& banco = BenchDatabase::instance();
    for (auto _ : state) {
        db::Query lista(QStringLiteral("Data_Base"));
        entraDireto(lista);
        state.PauseTiming();
        banco.desfazEntrada();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterCompetenceDirect)->Unit(benchmark::kMillisecond);

// A bare window of the detail's boxes, made once as the detail is.
struct EditorNu : QWidget {
    EditorNu()
    {
        auto* grade = new QGridLayout(this);
        for (int i = 0; i < 11; ++i) {
            grade->addWidget(new QLabel(QStringLiteral("Campo %1").arg(i), this), i, 0);
            caixas.push_back(new QLineEdit(this));
            grade->addWidget(caixas.back(), i, 1);
        }
    }
    std::vector<QLineEdit*> caixas;
};

// The same statements, with a bare window of the detail's boxes shown,
// painted and filled, and the refreshed rows painted in a bare grid.
void BM_EnterCompetenceBareWidgets(benchmark::State& state)
{
    BenchDatabase& banco = BenchDatabase::instance();
    GradeNua nua;
    consultaLista(nua.query, kTipo, QDate::currentDate().year());
    nua.grade.show();
    EditorNu editor;
    for (auto _ : state) {
        editor.show();
        QCoreApplication::processEvents();
        for (QLineEdit* caixa : editor.caixas)
            caixa->setText(QStringLiteral("5"));
        editor.hide();
        entraDireto(nua.query);
        QCoreApplication::processEvents();
        state.PauseTiming();
        banco.desfazEntrada();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterCompetenceBareWidgets)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    WidgetBenchmarks benchmarks(argc, argv);
    platform::ui::Application library;
    library.setFormatSettings(db::FormatSettings{});
    return benchmarks.run();
}
