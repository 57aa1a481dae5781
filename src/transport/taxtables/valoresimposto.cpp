/*
 * Describes the editable values of a tax row in one table and checks a row against it. The detail
 * form builds its boxes from the same entries, so a limit or a column changed here reaches both
 * the form and the save.
 */
#include "transport/taxtables/valoresimposto.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/translator.h"
#include "transport/taxtables/traducoes.h"

#include <cmath>

namespace transport {

// The digits before the decimal separator are precision less scale: 9 - 4 = 5 for rates, 15 - 2 =
// 13 for amounts. The vector is static, so pointers to its entries, as in RecusaValor, stay valid.
const std::vector<ValorImposto>& valoresImposto()
{
    // The columns' precision in the ERP: rates NUMBER(9,4), amounts NUMBER(15,2).
    static const std::vector<ValorImposto> valores{
        {"ALIQUOTA", "Alíquota", "Alíquota", false, "DBEdit1", 4, 5, true},
        {"PERCENTUAL_BASE", "% Base Cálculo", "% Base Cálculo", false, "edtBaseCalculo", 4, 5, false},
        {"BASE_PJ_DE", "Base Pessoa Jurídica: De", "Base Pessoa Jurídica: De", false, "DBEdit3", 2, 13, true},
        {"BASE_PJ_ATE", "Base Pessoa Jurídica: Até", "Até", true, "DBEdit4", 2, 13, true},
        {"BASE_PF_DE", "Base Pessoa Física: De", "Base Pessoa Física: De", false, "DBEdit5", 2, 13, true},
        {"BASE_PF_ATE", "Base Pessoa Física: Até", "Até", true, "DBEdit6", 2, 13, true},
        {"PARCELA_DEDUZIR", "Parcela Deduzir", "Parcela Deduzir", false, "DBEdit7", 2, 13, true},
        {"TETO", "Teto", "Teto", false, "DBEdit8", 2, 13, true},
        {"VALOR_MINIMO", "Valor Mínimo", "Valor Mínimo", false, "edtValorMinimo", 2, 13, true},
    };
    return valores;
}

int casasDecimais(double valor)
{
    QString texto = QString::number(std::fabs(valor), 'g', 15);
    int expoente = 0;
    if (const qsizetype e = texto.indexOf(QLatin1Char('e')); e >= 0) {
        expoente = texto.mid(e + 1).toInt();
        texto.truncate(e);
    }
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    const int fracao = ponto < 0 ? 0 : static_cast<int>(texto.size() - ponto - 1);
    return std::max(0, fracao - expoente);
}

std::optional<RecusaValor> confereValores(const platform::db::Query& query, const platform::ui::Translator& textos)
{
    for (const ValorImposto& v : valoresImposto()) {
        const platform::db::Field& campo = query.fieldByName(QString::fromLatin1(v.coluna));
        if (campo.isNull())
            continue;
        const double valor = campo.asFloat();
        const QString rotulo = textos.string(QString::fromLatin1(v.coluna));
        if (valor < 0)
            return RecusaValor{&v, textos.string(ids::kNegativo).arg(rotulo)};
        if (casasDecimais(valor) > v.casas)
            return RecusaValor{&v, textos.string(ids::kCasasDecimais).arg(rotulo).arg(v.casas)};
        if (valor >= std::pow(10.0, v.inteiros))
            return RecusaValor{&v, textos.string(ids::kDigitosInteiros).arg(rotulo).arg(v.inteiros)};
    }
    return std::nullopt;
}

} // namespace transport
