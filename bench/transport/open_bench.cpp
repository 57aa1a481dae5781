// Opening the transport parameters editor over an existing record until its
// first tab is painted, and closing it, beside the same with a bare detail
// form, in one run on Qt's offscreen platform: the editor the list made and
// reuses (every opening after the first), a new editor's first opening
// (made beforehand, as the list makes it when it opens), and a new editor
// made and opened (both). The editor's own work (the companies, the second
// query, its tab tree) must stay small beside what any detail form costs.
#include "benchdatabase.h"

#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/parametrostransportadora.h"

#include "framework/detailgrid5.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using transport_bench::BenchDatabase;

double segundosDesde(Clock::time_point inicio)
{
    return std::chrono::duration<double>(Clock::now() - inicio).count();
}

// Edits the list's current record in the detail form until its first
// showing is painted, then closes it; returns the seconds it took.
double opens(framework::TF_DetailGrid5& detalhe, platform::db::Query& registro)
{
    const auto inicio = Clock::now();
    QTimer::singleShot(0, &detalhe, [&detalhe] {
        detalhe.repaint();
        detalhe.close();
    });
    detalhe.AlteraRegistro(registro);
    return segundosDesde(inicio);
}

enum Caso { Reusado, PrimeiraVez, FeitoEAberto };

void BM_OpenEditor(benchmark::State& state)
{
    const auto caso = static_cast<Caso>(state.range(0));
    BenchDatabase database;
    transport::TF_ParametrosTransportadora lista;
    lista.show();
    QCoreApplication::processEvents();
    platform::db::Query& registro = *lista.MainTable;
    if (registro.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != 1) {
        state.SkipWithError("company 1's record is not there");
        return;
    }
    framework::TF_DetailGrid5 reusado(&lista);
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        if (caso == Reusado) {
            ours += opens(*lista.F_ParametroTransportadoraDetalhe, registro);
            baseline += opens(reusado, registro);
            continue;
        }
        auto inicio = Clock::now();
        transport::TF_ParametroTransportadoraDetalhe editor(lista);
        const double feito = segundosDesde(inicio);
        ours += opens(editor, registro) + (caso == FeitoEAberto ? feito : 0);
        inicio = Clock::now();
        framework::TF_DetailGrid5 vazio(&lista);
        const double vazioFeito = segundosDesde(inicio);
        baseline += opens(vazio, registro) + (caso == FeitoEAberto ? vazioFeito : 0);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / iterations * 1e6;
    state.counters["detailgrid5_us"] = baseline / iterations * 1e6;
    state.counters["ours_vs_detailgrid5"] = ours / baseline;  // target <= 3
}
// 0: reused, 1: first opening, 2: made and opened.
BENCHMARK(BM_OpenEditor)->ArgName("case")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->Iterations(100);

} // namespace
