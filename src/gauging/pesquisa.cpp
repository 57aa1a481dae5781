#include "gauging/pesquisa.h"

#include "framework/globaldialogs.h"

#include <stdexcept>

namespace gauging {

QVariant pesquisa(const QStringList& sql)
{
    if (!F_PesquisaGlobal5)
        throw std::logic_error("The lookup dialog is not created: the library has not started");
    return F_PesquisaGlobal5->Open(sql.join(QLatin1Char('\n')), 1, 2, 3, pgWordSearch, QString());
}

} // namespace gauging
