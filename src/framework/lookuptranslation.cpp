/*
 * Builds a table of caption and hint texts keyed by component name and hands it to a Translator
 * for one dialog. The shared rows are fixed; those for Pesquisar1 and Localizar1 are chosen from
 * the caption the component has at the time of the call. A dialog therefore has to set its object
 * name and those captions before it calls translateLookupDialog.
 */
#include "framework/lookuptranslation.h"

#include "platform/ui/translationtable.h"
#include "platform/ui/translator.h"

#include <QWidget>

namespace framework {

namespace {

using platform::ui::TranslationTable;
using platform::ui::Translations;

// Rows name components that only some of the dialogs have; each dialog
// takes those it finds.
TranslationTable lookupTexts(const QString& formName)
{
    TranslationTable table;
    // The form's own row is keyed by its object name, since that differs from dialog to dialog.
    // The texts in a row run Portuguese, Spanish, English, and a new row has to keep that order.
    table.caption({formName}, {"Pesquisa ", "Búsqueda ", "Search "})
        .caption({"B_OK"}, {"&OK", "&OK", "&OK"})
        .caption({"B_Cancela"}, {"&Cancela", "&Cancelar", "&Cancel"})
        .caption({"B_Localiza"}, {"&Localizar", "&Buscar", "&Find"})
        .hint({"B_Localiza"}, {"Localiza um registro", "Busca un registro", "Finds a record"})
        .caption({"B_Pesquisa"}, {"&Pesquisar", "&Buscar", "&Search"})
        .caption({"RadioMaiuscula"}, {"&Maiúsculas", "&Mayúsculas", "&Upper case"})
        .caption({"RadioMinuscula"}, {"Mi&núsculas", "Mi&núsculas", "Lo&wer case"})
        .caption({"RadioIdentico"}, {"&Idêntico", "&Idéntico", "&Exact"})
        .caption({"Label1"}, {"Modo de Pesquisa:", "Modo de búsqueda:", "Search mode:"})
        .caption({"RadioConteudo"}, {"Conteúdo", "Contenido", "Contains"})
        .hint({"RadioConteudo"},
              {"Considera o conteúdo do campo para executar a pesquisa",
               "Considera el contenido del campo para realizar la búsqueda",
               "Searches anywhere in the field"})
        .caption({"RadioIniciado"}, {"Iniciado por", "Comienza por", "Starts with"})
        .hint({"RadioIniciado"},
              {"Considera o início do campo para executar a pesquisa",
               "Considera el inicio del campo para realizar la búsqueda", "Searches the start of the field"})
        .caption({"RadioFinalizado"}, {"Finalizado por", "Termina en", "Ends with"})
        .hint({"RadioFinalizado"},
              {"Considera o final do campo para executar a pesquisa",
               "Considera el final del campo para realizar la búsqueda", "Searches the end of the field"})
        .caption({"OK1"}, {"OK", "OK", "OK"})
        .caption({"Cancela1"}, {"Cancela", "Cancelar", "Cancel"});
    return table;
}

} // namespace

void translateLookupDialog(QWidget& dialog)
{
    TranslationTable table = lookupTexts(dialog.objectName());
    // The search item of the form's menu and of the search panel's menu
    // keep the caption each dialog gave them.
    const auto* pesquisar = dialog.findChild<QObject*>(QStringLiteral("Pesquisar1"));
    const auto* localizar = dialog.findChild<QObject*>(QStringLiteral("Localizar1"));
    // Picks the row by exact comparison, ampersand included, so "Localizar" without a mnemonic
    // gets translations without one. Any caption other than the two Localizar forms, an empty one
    // too, falls through to the Pesquisar texts.
    const auto translated = [](const QString& caption) -> Translations {
        if (caption == QLatin1String("&Localizar"))
            return {"&Localizar", "&Buscar", "&Find"};
        if (caption == QLatin1String("Localizar"))
            return {"Localizar", "Buscar", "Find"};
        return {"&Pesquisar", "&Buscar", "&Search"};
    };
    // findChild gives null when the dialog has no such component; then there is no caption to read
    // and no row is added for it.
    if (pesquisar)
        table.caption({"Pesquisar1"}, translated(pesquisar->property("text").toString()));
    if (localizar)
        table.caption({"Localizar1"}, translated(localizar->property("text").toString()));
    new platform::ui::Translator(&dialog, table);
}

} // namespace framework
