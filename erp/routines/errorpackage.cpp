#include "errorpackage.h"

#include "sessionsql.h"

#include <QRegularExpression>

namespace erp {

namespace oradb = platform::oradb;

namespace {

// The user message for `text`: the first "ORA-nnnnn" code in it selects the
// row of KORVA.MENSAGEM_ERRO with the longest code that begins it ("ORA-20"
// covers every application error). With EXIBE_TEXTO_ORIGINAL = 1 the
// database's own words (the rest of that line) follow on a second line.
// Texts without a known code are shown as they are.
QVariant mensagemErro(oradb::RoutineContext& ctx, const QVariantList& args)
{
    const QVariant arg = args.value(0);
    if (!arg.isValid() || arg.isNull())
        return {};
    const QString text = arg.toString();
    static const QRegularExpression code(QStringLiteral("ORA-\\d{5}"));
    const QRegularExpressionMatch match = code.match(text);
    if (!match.hasMatch())
        return text;
    const QString found = match.captured();
    const QVariantList row = sessionRow(ctx,
                                        QStringLiteral("SELECT MENSAGEM, EXIBE_TEXTO_ORIGINAL FROM KORVA.MENSAGEM_ERRO"
                                                       " WHERE CODIGO = SUBSTR(?, 1, LENGTH(CODIGO))"
                                                       " ORDER BY LENGTH(CODIGO) DESC"),
                                        {found});
    if (row.isEmpty())
        return text;
    QString message = row.value(0).toString();
    if (row.value(1).toInt() == 1) {
        qsizetype start = match.capturedEnd();
        if (text.mid(start, 2) == QLatin1String(": "))
            start += 2;
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QString original = text.mid(start, end - start).trimmed();
        if (!original.isEmpty())
            message += QLatin1Char('\n') + original;
    }
    return message;
}

}  // namespace

void registerErrorPackage(oradb::RoutineRegistry& routines)
{
    routines.addFunction(QStringLiteral("KORVA.PKG_ERRO.MENSAGEM_ERRO"), oradb::OraType::text(4000), mensagemErro);
}

}  // namespace erp
