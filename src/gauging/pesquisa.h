#pragma once

#include <QStringList>
#include <QVariant>

namespace gauging {

// Opens the library's lookup dialog as every lookup of these screens does:
// the first column returned, the second searched with "Contendo", the
// search panel shown, no initial order. Null when the user chose nothing.
QVariant pesquisa(const QStringList& sql);

} // namespace gauging
