#include "fleetroutines.h"

#include "sessionsql.h"

namespace erp {

namespace oradb = platform::oradb;

void registerFleetRoutines(oradb::RoutineRegistry& routines)
{
    // "DESCRICAO - MARCA MODELO - PLACA", leaving out what the vehicle lacks;
    // Null for an unknown code.
    routines.addFunction(
        QStringLiteral("KORVA_FRO.DESCRICAO_EQUIPAMENTO"), oradb::OraType::text(200),
        [](oradb::RoutineContext& ctx, const QVariantList& args) {
            const QVariant codigo = args.value(0);
            if (!codigo.isValid() || codigo.isNull())
                return QVariant();
            const QVariantList row = sessionRow(ctx,
                                                QStringLiteral("SELECT DESCRICAO, MARCA, MODELO, NUMERO_PLACA"
                                                               " FROM KORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = ?"),
                                                {codigo});
            if (row.isEmpty())
                return QVariant();
            const QString veiculo =
                QStringList{row.value(1).toString().trimmed(), row.value(2).toString().trimmed()}.join(QLatin1Char(' ')).trimmed();
            QStringList parts{row.value(0).toString().trimmed()};
            if (!veiculo.isEmpty())
                parts << veiculo;
            if (!row.value(3).toString().trimmed().isEmpty())
                parts << row.value(3).toString().trimmed();
            return QVariant(parts.join(QStringLiteral(" - ")));
        });
}

}  // namespace erp
