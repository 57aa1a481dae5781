#include "transport/taxtables/fechamentocompetencia.h"

#include "transport/taxtables/competencia.h"
#include "transport/taxtables/tabelaimpostossql.h"

#include "library/databasealias.h"
#include "platform/db/query.h"

namespace transport {

namespace db = platform::db;

namespace {

QDateTime meiaNoite(const QDate& dia)
{
    return QDateTime(dia, QTime(0, 0));
}

// The closing date of the competences before `competencia`.
QDate vesperaDaCompetencia(const QDate& competencia)
{
    return QDate::fromString(ultimoDiaDoMesAnterior(textoCompetencia(competencia)), QStringLiteral("dd/MM/yyyy"));
}

// A last day that may be Null (in force): the parameter must know it is a
// date before it is given no value.
void defineFim(db::Query& query, const QVariant& fim)
{
    db::Param& data = query.paramByName(QStringLiteral("DATA"));
    data.setDataType(db::FieldType::DateTime);
    data.setValue(fim);
}

} // namespace

std::int64_t fechaCompetenciasAnteriores(const QVariant& tipoImposto, const QDate& competencia)
{
    db::Query fechamento(kDatabaseAlias);
    fechamento.setSql(fechaCompetenciasAnterioresSql());
    fechamento.paramByName(QStringLiteral("DATA")).setValue(meiaNoite(vesperaDaCompetencia(competencia)));
    fechamento.paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(tipoImposto);
    fechamento.paramByName(QStringLiteral("COMPETENCIA_INICIAL")).setValue(meiaNoite(competencia));
    return fechamento.execute();
}

std::optional<QDate> fimDaCompetencia(const QVariant& tipoImposto, const QDate& competencia, const QVariant& id)
{
    db::Query proxima(kDatabaseAlias);
    proxima.setSql(proximaCompetenciaSql());
    proxima.paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(tipoImposto);
    proxima.paramByName(QStringLiteral("COMPETENCIA_INICIAL")).setValue(meiaNoite(competencia));
    proxima.paramByName(QStringLiteral("ID_TABELA_IMPOSTOS")).setValue(id);
    proxima.open();
    const db::Field& inicio = proxima.field(0);
    if (proxima.isEmpty() || inicio.isNull())
        return std::nullopt;
    return inicio.asDateTime().date().addDays(-1);
}

std::int64_t reabreCompetenciasAnteriores(const QVariant& tipoImposto, const QDate& competencia, const QVariant& fim,
                                          const QVariant& id)
{
    db::Query reabertura(kDatabaseAlias);
    reabertura.setSql(reabreCompetenciasAnterioresSql());
    defineFim(reabertura, fim);
    reabertura.paramByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setValue(tipoImposto);
    reabertura.paramByName(QStringLiteral("COMPETENCIA_INICIAL")).setValue(meiaNoite(competencia));
    reabertura.paramByName(QStringLiteral("COMPETENCIA_FINAL")).setValue(meiaNoite(competencia.addDays(-1)));
    reabertura.paramByName(QStringLiteral("ID_TABELA_IMPOSTOS")).setValue(id);
    return reabertura.execute();
}

std::optional<QDate> mudaCompetencia(const QVariant& id, const QVariant& tipoAntigo, const QDate& antiga,
                                     const QVariant& fimAntigo, const QVariant& tipoImposto, const QDate& competencia)
{
    reabreCompetenciasAnteriores(tipoAntigo, antiga, fimAntigo, id);
    // Closes the row itself too when it comes from an earlier month of the
    // same type; its own last day is written next.
    fechaCompetenciasAnteriores(tipoImposto, competencia);
    const std::optional<QDate> fim = fimDaCompetencia(tipoImposto, competencia, id);
    // The row's own statement never writes its last day: the closing does.
    db::Query proprio(kDatabaseAlias);
    proprio.setSql(defineFimDaCompetenciaSql());
    defineFim(proprio, fim ? QVariant(meiaNoite(*fim)) : QVariant());
    proprio.paramByName(QStringLiteral("ID_TABELA_IMPOSTOS")).setValue(id);
    proprio.execute();
    return fim;
}

} // namespace transport
