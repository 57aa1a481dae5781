/*
 * Runs a word search over a SELECT the caller has put in Query. Open shows the dialog modally,
 * FormShow opens the query, and a search writes the pattern into the WordSearch parameter and
 * reopens it. The SQL text is rewritten on a title click, which changes the ordering and keeps the
 * parameter values. On OK the accepted row is copied into Results before the query closes, and
 * GetResults reads from that copy afterwards.
 */
#include "framework/pesquisaglobal.h"

#include "framework/lookuptranslation.h"
#include "framework/toggledordering.h"

#include "platform/db/params.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/silentabort.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace ui = platform::ui;

namespace {

QRadioButton* radio(const QString& name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : TLookupDialog(QStringLiteral("F_PesquisaGlobal"), QStringLiteral("&Pesquisar"), parent)
    , Label1(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1))
    , RadioConteudo(radio(QStringLiteral("RadioConteudo"), QStringLiteral("Conteúdo"),
                          QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"), Panel1))
    , RadioIniciado(radio(QStringLiteral("RadioIniciado"), QStringLiteral("Iniciado por"),
                          QStringLiteral("Considera o início do campo para executar a pesquisa"), Panel1))
    , RadioFinalizado(radio(QStringLiteral("RadioFinalizado"), QStringLiteral("Finalizado por"),
                            QStringLiteral("Considera o final do campo para executar a pesquisa"), Panel1))
    , B_Pesquisa(new ui::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), {}, Panel1))
{
    resize(426, 336);
    setCentered(true);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioConteudo->setChecked(true);
    B_Pesquisa->setToolButtonStyle(Qt::ToolButtonTextOnly);

    Panel1->setFixedHeight(62);
    auto* modes = new QHBoxLayout;
    modes->addWidget(Label1);
    modes->addWidget(RadioConteudo);
    modes->addWidget(RadioIniciado);
    modes->addWidget(RadioFinalizado);
    modes->addStretch(1);
    auto* text = new QHBoxLayout;
    text->addWidget(Word_Search, 1);
    text->addWidget(B_Pesquisa);
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(4, 4, 4, 4);
    panel->addLayout(modes);
    panel->addLayout(text);

    Localizar1->setText(QStringLiteral("&Localizar"));
    PopupMenu2->attachTo(Panel1);
    ui::connectGuarded(B_Pesquisa, &QAbstractButton::clicked, this, &TF_PesquisaGlobal::B_PesquisaClick);
    // Comes after Localizar1 got its caption, because the translation is chosen by reading that
    // caption.
    framework::translateLookupDialog(*this);
}

QVariant TF_PesquisaGlobal::Open()
{
    // Closes the query on every way out, an exception included. Its destructor runs after the
    // return value is made, so the row can still be read below.
    struct QueryCloser {
        platform::db::Query& query;
        ~QueryCloser() { query.close(); }
    } closer{Query};
    if (!showModal())
        return {};
    std::vector<QVariant> row;
    for (int i = 1; Query.active() && i <= Query.fieldCount(); ++i)
        row.push_back(columnValue(i));
    // Read before Results is replaced: should this throw, the row of the previous Open stays.
    const QVariant result = columnValue(ResultField);
    Results = std::move(row);
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Index 1 is Results[0]. With three columns 1 to 3 are accepted and 0 or 4 throws; while
    // Results is empty every index does.
    if (index < 1 || index > static_cast<int>(Results.size()))
        throw std::out_of_range("GetResults: no result " + std::to_string(index));
    return Results[static_cast<std::size_t>(index - 1)];
}

void TF_PesquisaGlobal::setWordSearchParameter()
{
    // The column the caller's condition compares is upper-cased by the
    // database, every letter of it: so is the text.
    const QString text = Word_Search->text().toUpper().trimmed();
    const QString percent = QStringLiteral("%");
    // For silva this gives %SILVA%, or SILVA% and %SILVA in the other two modes. Empty text leaves
    // just wildcards, which match any value but null.
    QString pattern = percent + text + percent;
    if (RadioIniciado->isChecked())
        pattern = text + percent;
    else if (RadioFinalizado->isChecked())
        pattern = percent + text;
    Query.paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    const ui::WaitCursor wait(ui::WaitCursorKind::SqlWait);
    setWordSearchParameter();
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // Filled from the box just cleared, so the first list is opened with a pattern of
        // wildcards alone. It has to precede the open below, which runs with this value.
        setWordSearchParameter();
    } else {
        DBGrid1->setFocus();
    }
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(ui::GridColumn* column)
{
    std::optional<ui::WaitCursor> wait(std::in_place, ui::WaitCursorKind::SqlWait);
    // Text and parameter values are copied before anything changes, so a failed ordering can be
    // undone.
    const QStringList keptSql = Query.sql();
    const platform::db::Params keptParams = Query.params();
    // Puts the values back by name after the text was set; a name the current text lacks is
    // skipped.
    const auto restoreParams = [&] {
        for (int i = 0; i < keptParams.count(); ++i)
            if (platform::db::Param* param = Query.params().findParam(keptParams[i].name()))
                *param = keptParams[i];
    };

    QString text;
    for (const QString& line : keptSql)
        text += line + QLatin1Char('\n');
    try {
        Query.setSql({framework::lookup::toggledOrdering(text, column->fieldName())});
        restoreParams();
        Query.close();
        Query.open();
    } catch (const ui::SilentAbort&) {
        // Already a silent stop: it passes on with no message box.
        throw;
    } catch (const std::exception&) {
        // Ends the wait cursor before the message box waits for the user; the reopening below has
        // its own.
        wait.reset();
        ui::messageBox(QStringLiteral("Erro no filtro!"), ui::MessageKind::Error, ui::Buttons::Ok);
        Query.setSql(keptSql);
        restoreParams();
        Query.close();
        const ui::WaitCursor reopening(ui::WaitCursorKind::SqlWait);
        Query.open();
        // The former text is open again and the user has been told, so the action stops here
        // without a second message.
        throw ui::SilentAbort();
    }
}
