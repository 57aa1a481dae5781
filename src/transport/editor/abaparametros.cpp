#include "transport/editor/abaparametros.h"

#include "transport/editor/parametrotransportadoradetalhe.h"

#include "platform/ui/guard.h"

#include <QLayout>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace transport {

AbaParametros::AbaParametros(TF_ParametroTransportadoraDetalhe& editor, const char* nome, const char* titulo)
    : editor_(editor)
    , titulo_(QString::fromUtf8(titulo))
{
    setObjectName(QString::fromLatin1(nome));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
}

AbaParametros::~AbaParametros() = default;

void AbaParametros::constroi()
{
    if (construida_)
        return;
    construida_ = true;
    constroiConteudo();
    if (const std::optional<double> empresa = std::exchange(empresaPendente_, std::nullopt))
        reabreListas(*empresa);
    if (isVisible())
        mostraConstruidos(this);
    if (editor_.isVisible())
        aplicaTravas();
}

void AbaParametros::reabreListasAoMostrar()
{
    if (construida_)
        reabreListas(editor_.empresa());
    else
        empresaPendente_ = editor_.empresa();
}

void AbaParametros::mostraConstruidos(QWidget* pagina)
{
    // Controls made on a page that is showing would show, laid out, only at
    // the next turn of the event loop, and those made inside a control
    // already shown not at all: they show with it now, as those made before
    // it was shown do. Pop-up windows (lists, menus) are not shown.
    for (QWidget* controle : pagina->findChildren<QWidget*>())
        if (!controle->isWindow() && !controle->testAttribute(Qt::WA_WState_ExplicitShowHide))
            controle->show();
    if (QLayout* layout = pagina->layout())
        layout->activate();
    for (QWidget* controle : pagina->findChildren<QWidget*>())
        if (QLayout* layout = controle->layout())
            layout->activate();
}

QTabWidget* AbaParametros::paginas(const char* nome)
{
    auto* controle = new QTabWidget(this);
    controle->setObjectName(QString::fromLatin1(nome));
    layout()->addWidget(controle);
    return controle;
}

QWidget* AbaParametros::pagina(QTabWidget* paginas, const char* nome, const char* titulo)
{
    auto* folha = new QWidget(paginas);
    folha->setObjectName(QString::fromLatin1(nome));
    new QVBoxLayout(folha);
    paginas->addTab(folha, QString::fromUtf8(titulo));
    return folha;
}

void AbaParametros::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!construida_)
        platform::ui::guarded([this] { constroi(); });
}

}  // namespace transport
