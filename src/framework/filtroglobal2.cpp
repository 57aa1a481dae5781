/*
 * Runs the criteria dialog and turns its rows into the filter of a list's query. Filtro saves the
 * list's column names, parameter values and statement, then shows the dialog. OK goes through
 * triedStatement, which reads the rows, has them written as SQL lines and opens the result on
 * QryTeste. A statement that opened there is kept in tried_ and, once the dialog has closed, goes
 * to applyFilter, which puts it into the list or restores the old one on failure. mTable_,
 * working_, tried_ and ParametersValues last for one Filtro call; the rows in Q_Criterio outlive
 * it.
 */
#include "framework/filtroglobal2.h"

#include "framework/clausemarkers.h"
#include "framework/criteriatable.h"
#include "framework/filtercriteria.h"
#include "library/databasealias.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbctrlgrid.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/toolbar.h"

#include <QEvent>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace framework {

namespace db = platform::db;
namespace ui = platform::ui;

namespace {

const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");
const QString kDataInvalida = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");

constexpr int kRows = 8;
constexpr int kRowHeight = 29;

// Where each control of a criteria row stands: left and width.
struct Place {
    int left;
    int width;
};
// The places run from left to right without overlap: 4 + 48 = 52, where kCampo starts, and 52 +
// 192 = 244, where kOperador starts. Widening one means moving all that follow; the column titles
// and the grid's width are taken from these values too.
constexpr Place kConector{4, 48};
constexpr Place kCampo{52, 192};
constexpr Place kOperador{244, 105};
constexpr Place kValor1{350, 114};
constexpr Place kValor2{466, 114};

template <class Control>
Control* rowControl(Control* control, const Place& place, db::DataSource* source, const char* field)
{
    control->setGeometry(place.left, 4, place.width, 21);
    control->setDataSource(source);
    control->setDataField(QString::fromLatin1(field));
    QFont bold = control->font();
    bold.setBold(true);
    control->setFont(bold);
    QPalette navy = control->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 128));
    navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    control->setPalette(navy);
    return control;
}

QLabel* headerLabel(const QString& text, int left, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->move(left, 0);
    return label;
}


// Gives the parameters the saved values by position, skipping those the
// caller had never set.
void setParameters(db::Query& query, const db::Query& from, const QVariantList& values)
{
    // The shortest of the three lists sets the limit, so a statement with fewer parameters than
    // were saved takes only the first ones: three saved values against two parameters fill
    // positions 0 and 1.
    const int count = std::min({query.params().count(), from.params().count(), static_cast<int>(values.size())});
    for (int i = 0; i < count; ++i)
        if (from.params()[i].isBound())
            query.params()[i].setValue(values.at(i));
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent)
    : QDialog(parent)
    , ToolBar1(new ui::ToolBar(QStringLiteral("ToolBar1"), this, 70, 26))
    , B_OK(new ui::SpeedButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {}, ToolBar1))
    , B_Cancela(new ui::SpeedButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {}, ToolBar1))
    , Label_Titulo(new QLabel(QStringLiteral("Critério de Seleção"), this))
    , DBNavigator1(new QWidget(this))
    , nbInsert(new QToolButton(DBNavigator1))
    , nbDelete(new QToolButton(DBNavigator1))
    , DBCtrlGrid1(new ui::DBCtrlGrid(QStringLiteral("DBCtrlGrid1"), this))
    , Upd_Criterio(std::make_unique<db::UpdateSql>())
    , Q_Criterio(std::make_unique<db::Query>())
    , DS_Criterio(std::make_unique<db::DataSource>(Q_Criterio.get()))
    , QryTeste(std::make_unique<db::Query>(kDatabaseAlias))
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowTitle(QStringLiteral("Filtro"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    criteria::setUp(*Q_Criterio, *Upd_Criterio);
    // Set before the query is first opened, so that no row can be inserted without its defaults.
    Q_Criterio->events().afterInsert = [this](db::Query&) { Q_CriterioAfterInsert(); };

    ToolBar1->addButton(B_OK);
    ToolBar1->addButton(B_Cancela);
    ToolBar1->setFixedHeight(29);

    QFont bold = Label_Titulo->font();
    bold.setBold(true);
    Label_Titulo->setFont(bold);
    Label_Titulo->setObjectName(QStringLiteral("Label_Titulo"));

    // Column titles over the row controls, the navigator at the right end.
    auto* titles = new QWidget(this);
    headerLabel(QStringLiteral("Campo"), kCampo.left, titles);
    headerLabel(QStringLiteral("Operador"), kOperador.left, titles);
    headerLabel(QStringLiteral("Valor"), kValor1.left, titles);
    titles->setFixedHeight(titles->childrenRect().height());
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    nbInsert->setObjectName(QStringLiteral("nbInsert"));
    nbInsert->setText(QStringLiteral("+"));
    nbInsert->setToolTip(QStringLiteral("Inserir registro"));
    nbDelete->setObjectName(QStringLiteral("nbDelete"));
    nbDelete->setText(QStringLiteral("-"));
    nbDelete->setToolTip(QStringLiteral("Excluir registro"));
    auto* navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->addWidget(nbInsert);
    navigator->addWidget(nbDelete);

    DBCtrlGrid1->setRowCount(kRows);
    DBCtrlGrid1->setPanelHeight(kRowHeight);
    DBCtrlGrid1->setDataSource(DS_Criterio.get());
    QWidget* panel = DBCtrlGrid1->panel();
    DBComboBox3 = rowControl(new ui::TDBComboBox(QStringLiteral("DBComboBox3"), panel), kConector, DS_Criterio.get(), "CONECTOR");
    DBComboBox1 = rowControl(new ui::TDBComboBox(QStringLiteral("DBComboBox1"), panel), kCampo, DS_Criterio.get(), "CAMPO");
    DBComboBox2 = rowControl(new ui::TDBComboBox(QStringLiteral("DBComboBox2"), panel), kOperador, DS_Criterio.get(), "OPERADOR");
    DBEdit1 = rowControl(new ui::TDBEdit(QStringLiteral("DBEdit1"), panel), kValor1, DS_Criterio.get(), "VALOR1");
    DBEdit2 = rowControl(new ui::TDBEdit(QStringLiteral("DBEdit2"), panel), kValor2, DS_Criterio.get(), "VALOR2");
    DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox2->addItems(filter::operadores());
    // Matches the default operator, IGUAL, which takes one value; the event filters installed next
    // decide again at each click or focus.
    allowValue(DBEdit2, false);
    DBEdit1->installEventFilter(this);
    DBEdit2->installEventFilter(this);
    // 466 + 114 + 24 = 604 wide and 8 * 29 = 232 high, so that all the row panels show at once.
    DBCtrlGrid1->setFixedSize(kValor2.left + kValor2.width + 24, kRows * kRowHeight);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 4, 4, 0);
    header->addWidget(Label_Titulo);
    header->addStretch(1);
    header->addWidget(DBNavigator1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(ToolBar1);
    layout->addLayout(header);
    layout->addWidget(titles);
    layout->addWidget(DBCtrlGrid1);
    // The dialog takes the size its layout asks for and cannot be resized, which suits the fixed
    // places of the row controls.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::connectGuarded(B_OK, &QAbstractButton::clicked, this, &TF_FiltroGlobal2::B_OK1Click);
    ui::connectGuarded(B_Cancela, &QAbstractButton::clicked, this, &TF_FiltroGlobal2::B_Cancela1Click);
    ui::connectGuarded(DBComboBox2, &QComboBox::activated, this, &TF_FiltroGlobal2::DBComboBox2Change);
    ui::connectGuarded(nbInsert, &QAbstractButton::clicked, this, [this] { Q_Criterio->insert(); });
    ui::connectGuarded(nbDelete, &QAbstractButton::clicked, this, [this] {
        if (!Q_Criterio->isEmpty())
            Q_Criterio->deleteRecord();
    });
    Q_Criterio->open();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // The handler holds a pointer to this dialog; it is dropped first so that the query cannot
    // call back into a dialog being destroyed.
    Q_Criterio->events() = {};
}

void TF_FiltroGlobal2::B_OK1Click()
{
    // A refused criterion keeps the dialog open with every row as typed, so
    // that the user corrects it or cancels instead of typing them all again.
    if (!mTable_) {
        // Outside a Filtro call there is no list to build a statement for, so OK merely closes the
        // dialog.
        accept();
        return;
    }
    if (std::optional<QStringList> filtered = triedStatement()) {
        tried_ = std::move(*filtered);
        accept();
    }
}

void TF_FiltroGlobal2::B_Cancela1Click()
{
    reject();
}

QString TF_FiltroGlobal2::operador() const
{
    // Read from the current record, not from the combo box, so a choice counts once it has reached
    // the field. With the query closed or the field absent the result is empty, which the callers
    // treat as an operator of one value.
    const db::Field* field = Q_Criterio->active() ? Q_Criterio->findField(QStringLiteral("OPERADOR")) : nullptr;
    return field ? field->asString().trimmed() : QString();
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert()
{
    Q_Criterio->fieldByName(QStringLiteral("CONECTOR")).setAsString(QStringLiteral("E"));
    Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("IGUAL"));
    // The list's first column is filled in only while the box has no column selected.
    if (DBComboBox1->currentIndex() < 0)
        Q_Criterio->fieldByName(QStringLiteral("CAMPO")).setAsString(CampoDefault);
}

void TF_FiltroGlobal2::allowValue(ui::TDBEdit* edit, bool allowed)
{
    // Read-only and not disabled: a disabled box could not take the focus, and the focus is one of
    // the events by which eventFilter decides again for the row now current.
    edit->setReadOnly(!allowed);
    edit->setCursor(allowed ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

void TF_FiltroGlobal2::DBEdit1Click()
{
    allowValue(DBEdit1, operador() != QLatin1String("NULO"));
}

void TF_FiltroGlobal2::DBEdit2Click()
{
    allowValue(DBEdit2, operador() == QLatin1String("ENTRE"));
}

void TF_FiltroGlobal2::DBComboBox2Change()
{
    const QString op = operador();
    // NULO passes both tests and so loses both values, IGUAL loses only VALOR2, and ENTRE keeps
    // the two. Without this a value hidden behind the new operator would still be read from the
    // row at OK.
    if (op == QLatin1String("NULO"))
        Q_Criterio->fieldByName(QStringLiteral("VALOR1")).clear();
    if (op != QLatin1String("ENTRE"))
        Q_Criterio->fieldByName(QStringLiteral("VALOR2")).clear();
    DBEdit1Click();
    DBEdit2Click();
}

bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The permission depends on the operator of the current row, which may have changed since the
    // last visit, so it is worked out on every entry. A filter runs before the edit sees the
    // event, and passing the event on afterwards lets the click or focus act normally.
    const bool clickOrEnter =
        type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::FocusIn;
    if (clickOrEnter && watched == DBEdit1)
        ui::guarded([this] { DBEdit1Click(); });
    else if (clickOrEnter && watched == DBEdit2)
        ui::guarded([this] { DBEdit2Click(); });
    return QDialog::eventFilter(watched, event);
}

void TF_FiltroGlobal2::Filtro(db::Query& MTable)
{
    // Cleared by a destructor so that cancelling, accepting and an exception all end the same way.
    // ParametersValues is filled by appending: if it were not emptied, the next list's values
    // would land behind this one's and be matched to the wrong positions.
    struct Forget {
        TF_FiltroGlobal2& dialog;
        ~Forget()
        {
            dialog.ParametersValues.clear();
            dialog.mTable_ = nullptr;
            dialog.working_.clear();
            dialog.tried_.clear();
        }
    } forget{*this};

    QStringList names;
    for (int i = 0; i < MTable.fieldCount(); ++i)
        names << MTable.field(i).fieldName();
    DBComboBox1->clear();
    DBComboBox1->addItems(names);
    // For a query without fields this is an empty string, not an error.
    CampoDefault = names.value(0);
    // Saved before anything replaces the statement; both the test query and the list get their
    // values back from this copy.
    for (int i = 0; i < MTable.params().count(); ++i)
        ParametersValues << MTable.params()[i].value();

    mTable_ = &MTable;
    working_ = MTable.sql();
    // A query already open keeps its rows, so the criteria of an earlier call are offered again.
    if (!Q_Criterio->active())
        Q_Criterio->open();
    Q_Criterio->first();
    DBComboBox1->setDataField(DBComboBox1->dataField());  // the list now holds the names
    // Reset before the dialog is shown, so a cancelled dialog and a statement that fails in
    // applyFilter both leave it false.
    OK = false;

    if (exec() != QDialog::Accepted)
        return;
    applyFilter(MTable, tried_);
}

std::optional<QStringList> TF_FiltroGlobal2::triedStatement()
{
    db::Query& MTable = *mTable_;
    // The row being typed is posted first; otherwise the loop below would move off it with its
    // changes still pending.
    if (Q_Criterio->isEditing())
        Q_Criterio->post();
    std::vector<filter::Criterion> rows;
    const int current = Q_Criterio->recNo();
    for (Q_Criterio->first(); !Q_Criterio->eof(); Q_Criterio->next()) {
        const auto text = [this](const char* name) { return Q_Criterio->fieldByName(QString::fromLatin1(name)).asString(); };
        rows.push_back({text("CONECTOR"), text("CAMPO"), text("OPERADOR"), text("VALOR1"), text("VALOR2")});
    }
    // The user stays on the row they were on, to correct it.
    Q_Criterio->first();
    // Record numbers count from 1: from row 3, first() and then a move of 2 come back to it. For
    // row 1, or with no current row, first() is enough.
    if (current > 1)
        Q_Criterio->moveBy(current - 1);
    const filter::KindOf kindOf = [&MTable](const QString& campo) -> std::optional<filter::ValueKind> {
        const db::Field* field = MTable.findField(campo);
        // The name has to match the field's own letter for letter, even if the lookup is more
        // lenient; a column that is not in the list has no kind.
        if (!field || field->fieldName() != campo)
            return std::nullopt;
        return filter::valueKindOf(field->dataType());
    };

    QStringList criteriaLines;
    // The two exception types are siblings, neither derived from the other, so the order of the
    // handlers does not matter. Either one ends the attempt before the database is asked.
    try {
        criteriaLines = filter::criteriaLines(rows, kindOf, db::displaySettings());
    } catch (const filter::InvalidDate&) {
        ui::messageBox(kDataInvalida, ui::MessageKind::Error, ui::Buttons::Ok);
        return std::nullopt;
    } catch (const filter::InvalidCriterion&) {
        ui::messageBox(kErroCriterio, ui::MessageKind::Error, ui::Buttons::Ok);
        return std::nullopt;
    }

    // The statement is tried first, without rows; only then does the list change.
    const clauses::ClauseParts parts = clauses::splitClauses(working_);
    // The added condition needs WHERE when there are no criteria lines and AND when it follows
    // them. The ordering is left out of the test, so an error there shows only when applyFilter
    // opens the full statement.
    QryTeste->setSql(parts.base + criteriaLines +
                     QStringList{criteriaLines.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0")});
    // Must follow setSql, since the parameters filled are those of the new text.
    setParameters(*QryTeste, MTable, ParametersValues);
    bool accepted = false;
    try {
        QryTeste->open();
        // A query that stays closed without throwing counts as refused, just like one that throws.
        accepted = QryTeste->active();
    } catch (const std::exception&) {
        accepted = false;
    }
    // Closed on success as well, as only the fact that it opened is of interest, and before the
    // message box waits for the user.
    QryTeste->close();
    if (!accepted) {
        ui::messageBox(kErroCriterio, ui::MessageKind::Error, ui::Buttons::Ok);
        return std::nullopt;
    }
    // Built again from the parts, this time with the ordering and without the test condition.
    return parts.base + criteriaLines + parts.ordering;
}

void TF_FiltroGlobal2::applyFilter(db::Query& MTable, const QStringList& filtered)
{
    // Kept for the way back, should the new statement fail to open.
    const QStringList previous = MTable.sql();
    MTable.setSql(filtered);
    setParameters(MTable, MTable, ParametersValues);
    try {
        MTable.open();
    } catch (...) {
        // What the test could not see (a value that fails only on real rows):
        // the list goes back to the statement it had.
        MTable.setSql(previous);
        // The restored text needs its parameter values again, just as the new one did.
        setParameters(MTable, MTable, ParametersValues);
        try {
            MTable.open();
        } catch (const std::exception&) {
            // The first error is the one to report.
        }
        // The inner handler has ended by now, so this rethrows the error of the new statement and
        // not one from the attempt to reopen the old.
        throw;
    }
    OK = true;
}

} // namespace framework
