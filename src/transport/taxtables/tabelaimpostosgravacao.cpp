// The new row's defaults and the checks and closing of competences that run
// when the detail form saves or deletes a row of the tax tables.
#include "transport/taxtables/tabelaimpostos.h"

#include "transport/taxtables/competencia.h"
#include "transport/taxtables/controlesimposto.h"
#include "transport/taxtables/fechamentocompetencia.h"
#include "transport/taxtables/tabelaimpostosdetalhe.h"
#include "transport/taxtables/traducoes.h"
#include "transport/taxtables/valoresimposto.h"

#include "library/databaseroutines.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/translator.h"

#include <QLineEdit>

namespace transport {

namespace db = platform::db;
namespace ui = platform::ui;

// Fills a new row before the user sees it. The key is taken here and not at the save because
// MainTableBeforePost already passes it on to leave the row itself out of its search for the next
// competence.
void TF_TabelaImpostos::MainTableAfterInsert()
{
    MainTable->fieldByName(QStringLiteral("ID_TABELA_IMPOSTOS"))
        .setAsFloat(ProximoSequencial(QStringLiteral("KORVA_FIS.SQ_Tabela_Impostos")));
    for (const ValorImposto& v : valoresImposto())
        MainTable->fieldByName(QString::fromLatin1(v.coluna)).setAsFloat(0);
    // Only the box gets the default month; COMPETENCIA_INICIAL follows when the box is left or, at
    // the latest, in MainTableBeforePost.
    F_TabelaImpostosDetalhe->edtCompetencia->setText(textoCompetencia(dataEstacao()));
    MainTable->fieldByName(QStringLiteral("COMPETENCIA_FINAL")).clear();
}

// Checks the row, then settles its last day. The checks come first so that a refused row has not
// touched the validity of others. The code relies on recusa not returning: after a failed read of
// the month, `*competencia` would otherwise be taken from an empty optional.
void TF_TabelaImpostos::MainTableBeforePost()
{
    TF_TabelaImpostosDetalhe& detalhe = *F_TabelaImpostosDetalhe;
    const ui::Translator& textos = *detalhe.translator();
    const QString digitada = detalhe.edtCompetencia->text();
    if (mesAnoVazio(digitada))
        recusa(textos.string(ids::kSemCompetencia), detalhe.edtCompetencia);
    const std::optional<QDate> competencia = leCompetencia(digitada);
    if (!competencia)
        recusa(mensagemMesAnoInvalido(textos.string(ids::kMesAnoInvalido), textos.string(ids::kCompetenciaInvalida),
                                      digitada),
               detalhe.edtCompetencia);
    db::Field& inicio = MainTable->fieldByName(QStringLiteral("COMPETENCIA_INICIAL"));
    // The text in the box wins over what the row held, so a save made without leaving the box
    // still stores the typed month: 04/2024 becomes 01/04/2024 at midnight.
    inicio.setAsDateTime(QDateTime(*competencia, QTime(0, 0)));

    const db::Field& tipo = MainTable->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    if (tipo.isNull())
        recusa(textos.string(ids::kSemTipo), detalhe.DBEdit2);
    QVariant descricao;
    RetornaValorCampo(QStringLiteral("KORVA_FIS.TIPO_IMPOSTO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CODIGO_TIPO_IMPOSTO"), descricao, tipo.value());
    if (descricao.isNull())
        recusa(textos.string(ids::kTipoInvalido), detalhe.DBEdit2);

    // The refusal carries the value it concerns, and its column leads back to the box to show.
    if (const std::optional<RecusaValor> recusado = confereValores(*MainTable, textos))
        recusa(recusado->mensagem, detalhe.editDoValor(QString::fromLatin1(recusado->valor->coluna)));

    // A row not yet in the database: also one whose earlier save failed
    // after its post, which is back in edit with no row as fetched.
    const bool novo = MainTable->state() == db::DataSetState::Insert
                      || MainTable->fieldByName(QStringLiteral("ID_TABELA_IMPOSTOS")).oldValue().isNull();
    db::Field& final = MainTable->fieldByName(QStringLiteral("COMPETENCIA_FINAL"));
    const db::Field& id = MainTable->fieldByName(QStringLiteral("ID_TABELA_IMPOSTOS"));
    if (novo) {
        fechaCompetenciasAnteriores(tipo.value(), *competencia);
        const std::optional<QDate> fim = fimDaCompetencia(tipo.value(), *competencia, id.value());
        // No end found is stored as Null, which stands for a row still in force.
        final.setValue(fim ? QVariant(QDateTime(*fim, QTime(0, 0))) : QVariant());
        return;
    }
    // The old values are needed here: `inicio` was overwritten above with the typed month and no
    // longer tells where the row came from.
    const QVariant anterior = inicio.oldValue();
    const QVariant tipoAnterior = tipo.oldValue();
    if (anterior.isNull() || tipoAnterior.isNull())
        return;
    // A change of rate or limits alone ends here: a row fetched as 01/04/2024 and saved with
    // 04/2024 and the same type keeps its last day, and no other row is touched.
    if (tipoAnterior.toLongLong() == tipo.asInteger() && anterior.toDateTime().date() == *competencia)
        return;
    const std::optional<QDate> fim = mudaCompetencia(id.oldValue(), tipoAnterior, anterior.toDateTime().date(),
                                                     final.oldValue(), tipo.value(), *competencia);
    final.setValue(fim ? QVariant(QDateTime(*fim, QTime(0, 0))) : QVariant());
}

// Lets the earlier rows take over the time the deleted row covered. It runs while the row is still
// in the table, so its key goes along to keep it from counting as another row of the same month.
void TF_TabelaImpostos::MainTableBeforeDelete()
{
    // Runs in the delete's transaction: a failure rolls both back.
    const db::Field& inicio = MainTable->fieldByName(QStringLiteral("COMPETENCIA_INICIAL"));
    // Without a first month there is nothing that earlier rows could have been closed against.
    if (inicio.isNull())
        return;
    reabreCompetenciasAnteriores(MainTable->fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).value(),
                                 inicio.asDateTime().date(),
                                 MainTable->fieldByName(QStringLiteral("COMPETENCIA_FINAL")).value(),
                                 MainTable->fieldByName(QStringLiteral("ID_TABELA_IMPOSTOS")).value());
}

} // namespace transport
