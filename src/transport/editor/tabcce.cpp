/*
 * Builds the tab around one memo in a titled group box and binds it to a column of the list's
 * record, so the text travels with that record and the tab has no load or save code.
 */
#include "transport/editor/tabcce.h"

#include "transport/editor/parametrotransportadoradetalhe.h"
#include "transport/parametrostransportadora.h"

#include "platform/db/datasource.h"
#include "platform/ui/dbcontrols.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace transport {

AbaCCe::AbaCCe(TF_ParametroTransportadoraDetalhe& editor)
    : AbaParametros(editor, "TbsCCeGeral", "CCE")
{
}

void AbaCCe::constroiConteudo()
{
    auto* quadro = new QGroupBox(QStringLiteral("Condição de Uso de Carta de Correção Eletrônica para CTe"), this);
    quadro->setObjectName(QStringLiteral("gbCondicaoUsoCTE_CCE"));
    MemoCondicaoUsoCTE_CCE = new platform::ui::TDBMemo(QStringLiteral("MemoCondicaoUsoCTE_CCE"), quadro);
    MemoCondicaoUsoCTE_CCE->setToolTip(QStringLiteral("Condição de uso de Carta de Correção Eletrônica para CTe"));
    // The list keeps ownership of the data source and the memo only borrows the pointer, so the
    // list must outlive this tab.
    MemoCondicaoUsoCTE_CCE->setDataSource(editor().lista().DS_MainTable.get());
    MemoCondicaoUsoCTE_CCE->setDataField(QStringLiteral("CTE_CCE_CONDICAO_USO"));
    (new QVBoxLayout(quadro))->addWidget(MemoCondicaoUsoCTE_CCE);
    layout()->addWidget(quadro);
}

}  // namespace transport
