// Competences as typed, the last day of the month before one, and the
// decimals a value has.
#include "qtprinters.h"

#include "transport/taxtables/competencia.h"
#include "transport/taxtables/valoresimposto.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using transport::leCompetencia;

TEST(Competencia, TextsReadAsTheFirstDayOfTheMonth)
{
    // The month needs two digits and the year four, and a space on either side is refused, not
    // trimmed. The year has a floor of 1900: 12/1900 passes, while 12/1899 and 03/0024 are
    // refused.
    const struct {
        const char* texto;
        QDate esperado;  // invalid: refused
    } casos[] = {
        {"03/2024", QDate(2024, 3, 1)},
        {"12/1900", QDate(1900, 12, 1)},
        {"01/9999", QDate(9999, 1, 1)},
        {"13/2024", {}},
        {"00/2024", {}},
        {"2/24", {}},
        {"2/2024", {}},
        {"02/24", {}},
        {"03/0024", {}},
        {"12/1899", {}},
        {"ab/cdef", {}},
        {"março", {}},
        {"", {}},
        {"/", {}},
        {" 03/2024", {}},
        {"03/2024 ", {}},
        {"03-2024", {}},
        {"03/20245", {}},
    };
    for (const auto& c : casos) {
        // A refused text comes back as an empty optional, which turns into a null QDate and so
        // equals the {} of its row.
        const std::optional<QDate> lida = leCompetencia(QString::fromUtf8(c.texto));
        EXPECT_EQ(lida.value_or(QDate()), c.esperado) << c.texto;
    }
}

TEST(Competencia, LastDayOfThePreviousMonth)
{
    // 2000 divides by 400 and is a leap year, 2100 divides only by 100 and is not. The result may
    // fall before 1900, as 01/1900 gives 31/12/1899.
    const struct {
        const char* mesAno;
        const char* esperado;
    } casos[] = {
        {"03/2024", "29/02/2024"}, {"03/2023", "28/02/2023"}, {"01/2025", "31/12/2024"},
        {"05/2024", "30/04/2024"}, {"08/2024", "31/07/2024"}, {"10/2024", "30/09/2024"},
        {"03/2000", "29/02/2000"}, {"03/2100", "28/02/2100"}, {"01/1900", "31/12/1899"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(transport::ultimoDiaDoMesAnterior(QString::fromLatin1(c.mesAno)), QString::fromLatin1(c.esperado))
            << c.mesAno;
    // Month 13 throws here, whereas leCompetencia reports it by its return value.
    EXPECT_THROW(transport::ultimoDiaDoMesAnterior(QStringLiteral("13/2024")), std::invalid_argument);
}

TEST(Competencia, DecimalsOfAValue)
{
    // Binary noise must not count: 0.1 + 0.2 is held as 0.30000000000000004, yet has one decimal.
    const struct {
        double valor;
        int casas;
    } casos[] = {
        {0, 0},         {1500, 0},      {7.5, 1},         {1.25, 2},   {0.1 + 0.2, 1}, {1.2345, 4},
        {1.23456, 5},   {-2.5, 1},      {1e-05, 5},       {1.5e20, 0}, {9999999999999.99, 2},
        {2259.21, 2},   {12.345, 3},
    };
    for (const auto& c : casos)
        EXPECT_EQ(transport::casasDecimais(c.valor), c.casas) << c.valor;
}

} // namespace
