// Saving a changed transport parameters record, in one run on Qt's offscreen
// platform: through the list's detail form (the checks before a save with
// their lookups, the update of every written column, the transaction)
// beside the raw update of the same columns on the same row, each in a
// transaction of its own: sent as one statement to the engine, and straight
// to SQLite prepared once (the floor: no engine, no statement to prepare).
// On an in-memory ERP stand-in with its demo data, so that the figures are
// the work, not the disk.
#include "transport/parametrosregistro.h"
#include "transport/parametrostransportadora.h"

#include "benchdatabase.h"

#include "framework/detailgrid5.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"


#include <benchmark/benchmark.h>

#include "widgetbenchmarks.h"
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace platform;
using transport_bench::BenchDatabase;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The columns a save writes.
QStringList writtenColumns()
{
    QStringList columns;
    for (const transport::ColunaParametros& c : transport::colunasParametros())
        if (transport::gravadaNaAlteracao(c))
            columns << QString::fromLatin1(c.nome);
    return columns;
}

// The update of the written columns of company 1's row straight on SQLite,
// with the row's own values bound and one text changed.
class RawUpdate {
public:
    explicit RawUpdate(sqlite3* db)
        : db_(db)
    {
        const QStringList columns = writtenColumns();
        changed_ = static_cast<int>(columns.indexOf(QStringLiteral("CTE_OBSERVACAO")));
        sqlite3_stmt* read = nullptr;
        const QByteArray select = (QStringLiteral("select \"") + columns.join(QStringLiteral("\", \"")) +
                                   QStringLiteral("\" from \"KORVA_VEN.PARAMETROS\" where \"CODIGO_EMPRESA\" = 1"))
                                      .toUtf8();
        sqlite3_prepare_v2(db_, select.constData(), -1, &read, nullptr);
        if (sqlite3_step(read) == SQLITE_ROW)
            for (int i = 0; i < static_cast<int>(columns.size()); ++i)
                values_.push_back(sqlite3_value_dup(sqlite3_column_value(read, i)));
        sqlite3_finalize(read);
        QStringList sets;
        for (qsizetype i = 0; i < columns.size(); ++i)
            sets << QStringLiteral("\"%1\" = ?%2").arg(columns[i]).arg(i + 1);
        const QByteArray update = (QStringLiteral("update \"KORVA_VEN.PARAMETROS\" set ") + sets.join(QStringLiteral(", ")) +
                                   QStringLiteral(" where \"CODIGO_EMPRESA\" = ?%1").arg(columns.size() + 1))
                                      .toUtf8();
        sqlite3_prepare_v2(db_, update.constData(), -1, &update_, nullptr);
    }
    ~RawUpdate()
    {
        sqlite3_finalize(update_);
        for (sqlite3_value* v : values_)
            sqlite3_value_free(v);
    }
    bool ready() const { return update_ && !values_.empty() && changed_ >= 0; }
    int columns() const { return static_cast<int>(values_.size()); }

    bool run(const QByteArray& text)
    {
        sqlite3_exec(db_, "begin", nullptr, nullptr, nullptr);
        for (int i = 0; i < static_cast<int>(values_.size()); ++i) {
            if (i == changed_)
                sqlite3_bind_text(update_, i + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_value(update_, i + 1, values_[static_cast<std::size_t>(i)]);
        }
        sqlite3_bind_int64(update_, static_cast<int>(values_.size()) + 1, 1);
        const bool done = sqlite3_step(update_) == SQLITE_DONE && sqlite3_changes(db_) == 1;
        sqlite3_reset(update_);
        sqlite3_exec(db_, "commit", nullptr, nullptr, nullptr);
        return done;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* update_ = nullptr;
    std::vector<sqlite3_value*> values_;
    int changed_ = -1;
};

// The same update as one statement sent to the engine, with the row's own
// values read once and one text changed.
class EngineUpdate {
public:
    explicit EngineUpdate(oradb::EngineConnection& engine)
        : engine_(engine)
    {
        const QStringList columns = writtenColumns();
        changed_ = columns.indexOf(QStringLiteral("CTE_OBSERVACAO"));
        db::Query read(QStringLiteral("Data_Base"));
        read.setSqlText(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" from korva_ven.parametros where codigo_empresa = 1"));
        read.open();
        for (int i = 0; !read.isEmpty() && i < read.fieldCount(); ++i)
            statement_.values << read.field(i).value();
        statement_.values << 1;
        statement_.text = QStringLiteral("UPDATE KORVA_VEN.PARAMETROS SET ") + columns.join(QStringLiteral(" = ?, ")) +
                          QStringLiteral(" = ? WHERE CODIGO_EMPRESA = ?");
    }
    bool run(const QString& text)
    {
        statement_.values[changed_] = text;
        engine_.startTransaction();
        const bool done = engine_.execute(statement_) == 1;
        engine_.commit();
        return done;
    }

private:
    oradb::EngineConnection& engine_;
    db::SqlStatement statement_;
    qsizetype changed_ = -1;
};

void BM_SaveChangedRecord(benchmark::State& state)
{
    BenchDatabase database;
    transport::TF_ParametrosTransportadora lista;
    lista.show();
    QCoreApplication::processEvents();
    db::Query& registro = *lista.MainTable;
    framework::TF_DetailGrid5& detalhe = *lista.F_ParametroTransportadoraDetalhe;
    detalhe.MainTable = &registro;
    db::Field& observacao = registro.fieldByName(QStringLiteral("CTE_OBSERVACAO"));
    RawUpdate raw(database.raw());
    EngineUpdate engine(database.engine());
    if (!raw.ready() || registro.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != 1) {
        state.SkipWithError("company 1's record is not there");
        return;
    }

    double ours = 0, engineUpdate = 0, baseline = 0;
    int n = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("Observação %1").arg(++n);
        auto start = Clock::now();
        registro.edit();
        observacao.setValue(text);
        detalhe.Grava();
        ours += secondsSince(start);

        start = Clock::now();
        if (!engine.run(text))
            state.SkipWithError("engine update failed");
        engineUpdate += secondsSince(start);

        start = Clock::now();
        if (!raw.run(text.toUtf8()))
            state.SkipWithError("raw update failed");
        baseline += secondsSince(start);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["columns"] = raw.columns();
    state.counters["ours_us"] = ours / iterations * 1e6;
    state.counters["engine_update_us"] = engineUpdate / iterations * 1e6;
    state.counters["sqlite_update_us"] = baseline / iterations * 1e6;
    state.counters["ours_vs_engine_update"] = ours / engineUpdate;  // target <= 5
    state.counters["ours_vs_sqlite_update"] = ours / baseline;
}
BENCHMARK(BM_SaveChangedRecord)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace

int main(int argc, char** argv)
{
    WidgetBenchmarks benchmarks(argc, argv);
    ui::Application library;
    library.setFormatSettings(db::FormatSettings{});
    return benchmarks.run();
}
