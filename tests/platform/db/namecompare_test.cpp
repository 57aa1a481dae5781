// Names compared without case must order exactly as Qt's case-insensitive
// comparison does: the map of a query's fields relies on one consistent order,
// and a name found by one spelling must be found by any other.
#include "platform/db/namecompare.h"

#include <gtest/gtest.h>

namespace platform::db {
namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(NameCompare, OrdersAsQtsCaseInsensitiveComparison)
{
    const QString names[] = {
        QString(), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("AB_1"),
        QStringLiteral("ab_2"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("codigo_empresa"),
        QStringLiteral("CODIGO_EMPRESA2"), QStringLiteral("[\\]^_`"), QStringLiteral("Z"), QStringLiteral("z{"),
        QStringLiteral("DESCRIÇÃO"), QStringLiteral("descrição"), QStringLiteral("DESCRICAO"),
        QString::fromUtf16(u"\u212A"),  // the Kelvin sign folds to "k"
        QStringLiteral("k"), QStringLiteral("K1"), QStringLiteral("STRASSE"), QStringLiteral("straße"),
        QString::fromUtf16(u"\U0001D400x"), QStringLiteral("Ωmega"), QStringLiteral("ωMEGA"),
    };
    for (const QString& a : names)
        for (const QString& b : names)
            EXPECT_EQ(sign(compareNames(a, b)), sign(a.compare(b, Qt::CaseInsensitive)))
                << a.toStdString() << " / " << b.toStdString();
}

}  // namespace
}  // namespace platform::db
