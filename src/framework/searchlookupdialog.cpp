/*
 * Runs a modal lookup over a SELECT given by the caller. openLookup wraps and opens the statement,
 * sets up the search panel for the style, shows the dialog and returns the chosen row's column.
 * While the dialog is up, a search or a click on a column title rewrites the text now held in
 * Query and opens it again, so each works on what the earlier ones left rather than on the
 * caller's SELECT.
 */
#include "framework/searchlookupdialog.h"

#include "framework/clausemarkers.h"

#include "platform/ui/grid.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/waitcursor.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using framework::lookup::SearchCase;
using framework::lookup::SearchOperator;

namespace {

bool isRowId(const QString& fieldName)
{
    return fieldName.toUpper() == QLatin1String("ROWID");
}

QRadioButton* radio(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Closes the lookup query on every way out of Open: between calls it is closed.
struct QueryCloser {
    // Held by reference: the query belongs to the dialog and is only closed here, when an
    // exception leaves openLookup as well.
    platform::db::Query& query;
    ~QueryCloser() { query.close(); }
};

} // namespace

// The base is constructed first, so Panel1 exists by the time the combo boxes and radio buttons
// are made its children. Sharing that parent also makes the three radio buttons exclude one
// another.
TSearchLookupDialog::TSearchLookupDialog(const Variant& variant, QWidget* parent)
    : TLookupDialog(variant.name, variant.searchItemCaption, parent)
    , ComboBox1(new QComboBox(Panel1))
    , ComboBox2(new QComboBox(Panel1))
    , RadioMaiuscula(radio(QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"), Panel1))
    , RadioMinuscula(radio(QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"), Panel1))
    , RadioIdentico(radio(QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"), Panel1))
    , operators_(variant.operators)
    , hideRowId_(variant.hideRowId)
{
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Each entry carries its operator as item data, so searchOperator does not depend on the
    // caption or the position.
    for (SearchOperator op : operators_)
        ComboBox2->addItem(framework::lookup::operatorCaption(op), static_cast<int>(op));
    RadioMaiuscula->setChecked(true);
}

SearchOperator TSearchLookupDialog::searchOperator() const
{
    // The fallback to front() needs a variant with at least one operator.
    const QVariant op = ComboBox2->currentData();
    // No operator selected (an operator position beyond the list): the list's first.
    return op.isValid() ? static_cast<SearchOperator>(op.toInt()) : operators_.front();
}

SearchCase TSearchLookupDialog::searchCase() const
{
    if (RadioMinuscula->isChecked())
        return SearchCase::Minusculas;
    if (RadioIdentico->isChecked())
        return SearchCase::Identico;
    return SearchCase::Maiusculas;
}

QVariant TSearchLookupDialog::openLookup(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                         pgStyle Style, const QString& OrderField)
{
    // Declared before the query opens, so it is destroyed after the return value has been built:
    // columnValue still reads from an open query.
    const QueryCloser closer{Query};
    Query.close();
    Query.setSql(framework::lookup::lookupStatement(SQL, OrderField));
    {
        // The inner block ends the wait cursor before the dialog is shown.
        const platform::ui::WaitCursor wait(platform::ui::WaitCursorKind::SqlWait);
        Query.open();
    }

    const bool wordSearch = Style == pgWordSearch;
    searchButton()->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Pesquisar1->setEnabled(wordSearch);
    Tag = wordSearch ? 1 : 0;
    if (wordSearch) {
        ComboBox1->clear();
        int rowId = -1;
        for (int i = 0; i < Query.fieldCount(); ++i) {
            const QString& name = Query.field(i).fieldName();
            ComboBox1->addItem(name);
            if (hideRowId_ && isRowId(name))
                rowId = i;
        }
        // Positions count every column, ROWID included; the selection stays
        // on its name when ROWID leaves the list.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // With the fields ROWID, CODIGO and NOME and a DefaultField of 3, index 2 selects NOME;
        // taking out entry 0 moves the selection to index 1, still NOME. Removing ROWID before
        // selecting would have made position 3 miss.
        if (rowId >= 0)
            ComboBox1->removeItem(rowId);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }

    // A dialog that is not confirmed gives an invalid QVariant, which callers can tell from a
    // chosen value.
    return showModal() ? columnValue(ResultField) : QVariant();
}

void TSearchLookupDialog::search()
{
    const platform::ui::WaitCursor wait(platform::ui::WaitCursorKind::SqlWait);
    const QString line =
        framework::lookup::searchLine(ComboBox1->currentText(), searchOperator(), searchCase(), Word_Search->text());
    Query.setSql(framework::clauses::replaceFilter(Query.sql(), {line}));
    Query.open();
}

void TSearchLookupDialog::DBGrid1TitleClick(platform::ui::GridColumn* column)
{
    const platform::ui::WaitCursor wait(platform::ui::WaitCursorKind::SqlWait);
    Query.setSql(framework::clauses::orderedByField(Query.sql(), column->fieldName(), {},
                                                    framework::clauses::WhereMarkerRule::WhenTextHasNone));
    Query.open();
}

void TSearchLookupDialog::QueryAfterOpen()
{
    TLookupDialog::QueryAfterOpen();
    if (!hideRowId_)
        return;
    // Only the grid column is hidden; ROWID remains a field of the query.
    for (platform::ui::GridColumn* column : DBGrid1->columns())
        if (column->visible() && isRowId(column->fieldName()))
            column->setVisible(false);
}
