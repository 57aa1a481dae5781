// The filter builder played through the list's filter button: hostile values
// of every column kind either filter exactly as the same criterion does over
// the rows in memory or give their message with the list untouched; the
// dialog's row rules; cancel and the removal of every criterion.
#include "formstest.h"

#include "framework/filtroglobal2.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbctrlgrid.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace demo {
namespace {

using framework::filter::Criterion;

// Both messages are compared whole, including the line break written as \n\r.
const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");
const QString kDataInvalida = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");

// One criterion over a city in memory, as Oracle evaluates it: a Null (and
// the empty text) matches nothing but NULO; LIKE's % and _ are wildcards.
bool matches(const Cidade& c, const Criterion& k)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const auto number = [&](const QString& text) { return brazil.toDouble(text.trimmed()); };
    const auto date = [](const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy")); };
    // The pattern is translated character by character and anchored at both ends: "a%" becomes
    // ^a.*$. Everything but the two wildcards is escaped, so a typed dot or bracket matches only
    // itself.
    const auto like = [](const QString& value, const QString& pattern) {
        QString regex = QStringLiteral("^");
        for (const QChar ch : pattern)
            regex += ch == QLatin1Char('%')   ? QStringLiteral(".*")
                     : ch == QLatin1Char('_') ? QStringLiteral(".")
                                              : QRegularExpression::escape(QString(ch));
        return QRegularExpression(regex + QLatin1Char('$'), QRegularExpression::DotMatchesEverythingOption)
            .match(value)
            .hasMatch();
    };
    const QString op = k.operador;
    // The builder trims its values too, so both sides compare the same text.
    const QString v = k.valor1.trimmed();
    if (k.campo == QLatin1String("NOME") || k.campo == QLatin1String("UF")) {
        const QString value = QString::fromUtf8(k.campo == QLatin1String("NOME") ? c.nome : c.uf);
        // NULO has to be answered before the next check, which turns away empty values for the
        // other operators.
        if (op == QLatin1String("NULO"))
            return value.isEmpty();
        // CONTENDO is let through with an empty value because its pattern is then %%, which
        // matches any text that is not Null. The other operators would compare with an empty text,
        // which Oracle treats as Null, and so match nothing.
        if (value.isEmpty() || (v.isEmpty() && op != QLatin1String("CONTENDO")))
            return false;
        if (op == QLatin1String("IGUAL"))
            return value == v;
        // A city without a value has already returned false above, as <> in SQL does not match a
        // Null either.
        if (op == QLatin1String("DIFERENTE"))
            return value != v;
        if (op == QLatin1String("CONTENDO"))
            return like(value, QLatin1Char('%') + v + QLatin1Char('%'));
        if (op == QLatin1String("INICIADO"))
            return like(value, v + QLatin1Char('%'));
        // The split at commas and the trimming of each item mirror the builder's:
        // "SANTOS,O'BRIEN,x');delete" is three plain names to look for.
        if (op == QLatin1String("DENTRO")) {
            const QStringList items = v.split(QLatin1Char(','));
            return std::any_of(items.begin(), items.end(), [&](const QString& i) { return i.trimmed() == value; });
        }
    } else if (k.campo == QLatin1String("FUNDACAO")) {
        if (op == QLatin1String("NULO"))
            return !c.fundacao.isValid();
        // An invalid date stands for Null and must leave here, or it would take part in the
        // comparisons below.
        if (!c.fundacao.isValid())
            return false;
        if (op == QLatin1String("IGUAL"))
            return c.fundacao == date(v);
        if (op == QLatin1String("MAIOR"))
            return c.fundacao > date(v);
        if (op == QLatin1String("ENTRE"))
            return c.fundacao >= date(v) && c.fundacao <= date(k.valor2);
        if (op == QLatin1String("DENTRO")) {
            const QStringList items = v.split(QLatin1Char(','));
            return std::any_of(items.begin(), items.end(), [&](const QString& i) { return date(i) == c.fundacao; });
        }
    } else {
        // The code is wrapped in an optional so that both number columns share the rules below; an
        // empty optional is the Null.
        const std::optional<double> value =
            k.campo == QLatin1String("CODIGO") ? std::optional<double>(c.codigo) : c.populacao;
        if (op == QLatin1String("NULO"))
            return !value;
        if (!value)
            return false;
        // Exact equality works for the fraction in the cases, since 1139000.5 has an exact binary
        // form.
        if (op == QLatin1String("IGUAL"))
            return *value == number(v);
        if (op == QLatin1String("MENOR"))
            return *value < number(v);
        if (op == QLatin1String("ENTRE"))
            return *value >= number(v) && *value <= number(k.valor2);
        // Splitting comes before reading the numbers, so "1, 3,5" means 1, 3 and 5 and not 1 and
        // 3.5.
        if (op == QLatin1String("DENTRO")) {
            const QStringList items = v.split(QLatin1Char(','));
            return std::any_of(items.begin(), items.end(), [&](const QString& i) { return number(i) == *value; });
        }
    }
    // A column and operator pair without a rule fails the test here, so a new case cannot pass
    // merely because both sides list nothing.
    ADD_FAILURE() << "no in-memory rule for " << k.campo.toStdString() << " " << op.toStdString();
    return false;
}

// Filters means the list is compared with matches(); the two errors name the message expected with
// an unchanged list.
enum class Outcome { Filters, CriterionError, DateError };

struct HostileCase {
    Criterion criterion;
    Outcome outcome;
};

// These strings must stay above kHostile: objects of one source file are initialised in order of
// definition, and the table copies them.
const QString kLongText(300, QLatin1Char('A'));
const QString kLongNumber(60, QLatin1Char('1'));

const HostileCase kHostile[] = {
    // A text column: every value is a literal, whatever it holds.
    {{"E", "NOME", "IGUAL", "O'BRIEN", ""}, Outcome::Filters},
    {{"E", "NOME", "CONTENDO", "'", ""}, Outcome::Filters},
    {{"E", "NOME", "IGUAL", "' OR '1'='1", ""}, Outcome::Filters},
    {{"E", "NOME", "IGUAL", "x' OR 1=1 --", ""}, Outcome::Filters},
    {{"E", "NOME", "IGUAL", "1);delete from cidade", ""}, Outcome::Filters},
    {{"E", "NOME", "CONTENDO", "--", ""}, Outcome::Filters},
    {{"E", "NOME", "CONTENDO", "/*", ""}, Outcome::Filters},
    {{"E", "NOME", "CONTENDO", "/* Clausula ORDER BY */", ""}, Outcome::Filters},
    {{"E", "NOME", "IGUAL", ":x", ""}, Outcome::Filters},
    {{"E", "NOME", "CONTENDO", "%", ""}, Outcome::Filters},
    {{"E", "NOME", "INICIADO", "a%", ""}, Outcome::Filters},
    {{"E", "NOME", "IGUAL", kLongText, ""}, Outcome::Filters},
    {{"E", "NOME", "DENTRO", "SANTOS,O'BRIEN,x');delete", ""}, Outcome::Filters},
    {{"E", "NOME", "DIFERENTE", "SANTOS", ""}, Outcome::Filters},
    {{"E", "UF", "NULO", "", ""}, Outcome::Filters},
    // A number column: a number in the workstation's format, or nothing.
    {{"E", "CODIGO", "IGUAL", "1 OR 1=1", ""}, Outcome::CriterionError},
    {{"E", "CODIGO", "IGUAL", "1);delete from cidade", ""}, Outcome::CriterionError},
    {{"E", "CODIGO", "IGUAL", "--", ""}, Outcome::CriterionError},
    {{"E", "CODIGO", "IGUAL", "/*", ""}, Outcome::CriterionError},
    {{"E", "CODIGO", "IGUAL", ":x", ""}, Outcome::CriterionError},
    {{"E", "CODIGO", "IGUAL", "%", ""}, Outcome::CriterionError},
    {{"E", "CODIGO", "IGUAL", "'1'", ""}, Outcome::CriterionError},
    {{"E", "CODIGO", "CONTENDO", "1", ""}, Outcome::CriterionError},
    {{"E", "CODIGO", "DENTRO", "1,x", ""}, Outcome::CriterionError},
    {{"E", "CODIGO", "ENTRE", "2", "4 OR 1=1"}, Outcome::CriterionError},
    // More digits than the engine holds exactly: refused, never rounded.
    {{"E", "CODIGO", "IGUAL", kLongNumber, ""}, Outcome::CriterionError},
    {{"E", "CODIGO", "DENTRO", "1, 3,5", ""}, Outcome::Filters},
    {{"E", "CODIGO", "ENTRE", "2", "4"}, Outcome::Filters},
    {{"E", "POPULACAO", "IGUAL", "433.000", ""}, Outcome::Filters},
    {{"E", "POPULACAO", "IGUAL", "1.139.000,5", ""}, Outcome::Filters},
    {{"E", "POPULACAO", "MENOR", "10,6", ""}, Outcome::Filters},
    {{"E", "POPULACAO", "NULO", "", ""}, Outcome::Filters},
    // A date column: a date of the calendar in the short date format.
    {{"E", "FUNDACAO", "IGUAL", "31/02/2024", ""}, Outcome::DateError},
    {{"E", "FUNDACAO", "IGUAL", "1' OR '1'='1", ""}, Outcome::DateError},
    {{"E", "FUNDACAO", "IGUAL", ":x", ""}, Outcome::DateError},
    {{"E", "FUNDACAO", "IGUAL", "--", ""}, Outcome::DateError},
    {{"E", "FUNDACAO", "IGUAL", "%", ""}, Outcome::DateError},
    {{"E", "FUNDACAO", "CONTENDO", "2024", ""}, Outcome::DateError},
    {{"E", "FUNDACAO", "ENTRE", "01/01/1800", "31/02/1900"}, Outcome::DateError},
    {{"E", "FUNDACAO", "IGUAL", "29/02/2024", ""}, Outcome::Filters},
    {{"E", "FUNDACAO", "MAIOR", "31/12/1999", ""}, Outcome::Filters},
    {{"E", "FUNDACAO", "ENTRE", "01/01/1800", "31/12/1900"}, Outcome::Filters},
    {{"E", "FUNDACAO", "DENTRO", "29/02/2024,22/01/1546", ""}, Outcome::Filters},
};

using FilterTest = FormsTest;

TEST_F(FilterTest, HostileValuesFilterExactlyOrAreRefusedWithTheListUntouched)
{
    showList();
    for (const HostileCase& c : kHostile) {
        SCOPED_TRACE(c.criterion.campo.toStdString() + " " + c.criterion.operador.toStdString() + " [" +
                     c.criterion.valor1.toStdString() + "] [" + c.criterion.valor2.toStdString() + "]");
        messages.clear();
        // Both snapshots are taken before the dialog opens, since a refusal is judged by comparing
        // with them.
        const QStringList sqlBefore = list->MainTable->sql();
        const QStringList listedBefore = listed();
        // The reply to the message box has to be arranged before filterBy raises it. Accepted rows
        // arrange none, as no message may appear.
        if (c.outcome != Outcome::Filters)
            answer(platform::ui::mrOk);
        filterBy({c.criterion});
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        // Cleared so that an error from one row is not reported again for the rows after it.
        errors.clear();
        if (c.outcome == Outcome::Filters) {
            // The expected codes follow the order of cidades(), and the comparison is ordered, so
            // that order must agree with the list's ORDER BY "CODIGO".
            QStringList expected;
            for (const Cidade& city : cidades())
                if (matches(city, c.criterion))
                    expected << QString::number(city.codigo);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(listed(), expected);
            // The table itself must still hold its seven cities, which shows that values such as
            // "1);delete from cidade" were compared as text and not run.
            EXPECT_EQ(stored().size(), 7);
        } else {
            EXPECT_EQ(messages, QStringList{c.outcome == Outcome::DateError ? kDataInvalida : kErroCriterio});
            // A refusal must change neither the statement nor the rows shown, and the query must
            // still be open.
            EXPECT_EQ(list->MainTable->sql(), sqlBefore);
            EXPECT_EQ(listed(), listedBefore);
            EXPECT_TRUE(list->MainTable->active());
        }
    }
}

TEST_F(FilterTest, ConnectorsJoinTheRowsAndTheQueryKeepsItsParameters)
{
    showList();
    // The query is closed and opened again around the new parameter value so that the rows are
    // fetched with it. A limit of 6 leaves the codes 1 to 5, a result that differs from the full
    // list and so reveals a lost parameter.
    list->MainTable->close();
    list->MainTable->paramByName(QStringLiteral("limite")).setValue(6);
    list->MainTable->open();
    // AND binds tighter than OR in SQL, so the code condition belongs to the RJ row alone. Each
    // listed code is above 0, so the result is 4 and 5 either way; the exact lines are checked
    // below.
    filterBy({{"OU", "UF", "IGUAL", "RS", ""}, {"OU", "UF", "IGUAL", "RJ", ""}, {"E", "CODIGO", "MAIOR", "0", ""}});
    EXPECT_EQ(listed(), (QStringList{"4", "5"}));
    const QStringList sql = list->MainTable->sql();
    // Taking the lines from the marker to the end also proves the place of the block: directly
    // before the ORDER BY marker, with nothing after the ordering.
    EXPECT_EQ(sql.mid(sql.indexOf(QStringLiteral("/* Clausula WHERE */"))),
              (QStringList{"/* Clausula WHERE */", "WHERE ", "  \"UF\" = 'RS'", "OR  \"UF\" = 'RJ'", "AND  \"CODIGO\" > 0",
                           "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}));
    // The parameter was set before the statement was rewritten, so its value has to be carried
    // over to the new one.
    EXPECT_EQ(list->MainTable->paramByName(QStringLiteral("limite")).value().toInt(), 6);
    // The accepted criteria stay in the list's own dataset, one record each.
    EXPECT_EQ(list->Q_Criterio_Filtro2->recordCount(), 3);

    filterBy({});  // every criterion removed
    EXPECT_EQ(listed(), (QStringList{"1", "2", "3", "4", "5"}));
    // The marker must go along with the conditions, leaving the statement ending in its ordering
    // as before.
    EXPECT_EQ(list->MainTable->sql().filter(QStringLiteral("Clausula WHERE")).size(), 0);
    EXPECT_EQ(list->MainTable->sql().last(), QStringLiteral("ORDER BY \"CODIGO\""));
}

TEST_F(FilterTest, CancelLeavesTheQueryItsParametersAndItsRecord)
{
    showList();
    // Moving to city 4 makes a needless reopening visible, since that would put the list back on
    // its first record.
    list->MainTable->locate(QStringLiteral("CODIGO"), {4});
    const QStringList sql = list->MainTable->sql();
    // The steps are handed over before the click on B_Filtro because that click opens the modal
    // dialog, and they run while it is open.
    inModal([](QWidget& window) {
        auto& d = dynamic_cast<framework::TF_FiltroGlobal2&>(window);
        // A row is inserted and typed into first so that cancelling has something to discard.
        QTest::mouseClick(d.nbInsert, Qt::LeftButton);
        type(d.DBEdit1, QStringLiteral("SANTOS"));
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
    });
    QTest::mouseClick(list->B_Filtro, Qt::LeftButton);
    EXPECT_EQ(list->MainTable->sql(), sql);
    EXPECT_EQ(list->MainTable->fieldByName(QStringLiteral("CODIGO")).asInteger(), 4);
    EXPECT_EQ(list->MainTable->paramByName(QStringLiteral("limite")).value().toInt(), 1000);
    // The typed row must not reach the list's stored criteria either, or it would turn up the next
    // time the dialog opens.
    EXPECT_EQ(list->Q_Criterio_Filtro2->recordCount(), 0);
}

TEST_F(FilterTest, AStatementThatCannotTakeTheFilterIsRefused)
{
    // The form is built by hand here because its statement has to be replaced before it is shown.
    list = std::make_unique<F_Cidades>();
    // This statement is a single line with its own where and without the clause markers seen in
    // the other statements, so there is no place for a WHERE block.
    list->MainTable->setSql({QStringLiteral("select codigo, nome, uf, populacao, fundacao from cidade where codigo < :limite")});
    list->show();
    answer(platform::ui::mrOk);
    // The criterion itself is valid, so the refusal can only come from the statement.
    filterBy({{"E", "UF", "IGUAL", "SP", ""}});
    EXPECT_EQ(messages, QStringList{kErroCriterio});
    EXPECT_EQ(listed().size(), 7);
    // The statement keeps its single line, so no part of the filter was added before the refusal.
    EXPECT_EQ(list->MainTable->sql().size(), 1);
}

// A refused criterion leaves the dialog open with every row as typed: the
// user corrects the one value and confirms, without typing the others again.
TEST_F(FilterTest, ARefusedCriterionKeepsTheDialogAndTheRowsAsTyped)
{
    // Each case gives a column, a value that is refused, its correction, the message for the first
    // and the codes listed after the second. "200.00" fails because the dot groups thousands and
    // needs three digits after it; "200.000" is 200000.
    const struct {
        const char* campo;
        const char* errado;
        const char* certo;
        QString mensagem;
        QStringList filtradas;
    } cases[] = {
        {"POPULACAO", "200.00", "200.000", kErroCriterio, {"1", "2", "3"}},
        {"FUNDACAO", "31/02/1700", "31/12/1700", kDataInvalida, {"2", "3"}},
    };
    showList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campo);
        messages.clear();
        // An accepted filter comes first, so the dialog opens with one row to delete and the
        // statement has a WHERE block that a refusal must preserve. On the second pass it also
        // replaces the two rows left by the first.
        filterBy({{"E", "UF", "IGUAL", "RJ", ""}});
        const QStringList sqlBefore = list->MainTable->sql();
        answer(platform::ui::mrOk);
        inModal([&](QWidget& window) {
            auto& d = dynamic_cast<framework::TF_FiltroGlobal2&>(window);
            QTest::mouseClick(d.nbDelete, Qt::LeftButton);
            QTest::mouseClick(d.nbInsert, Qt::LeftButton);
            // Column and operator are set through the dataset, while the values go through the
            // edit box as a user would type them.
            d.Q_Criterio->fieldByName(QStringLiteral("CAMPO")).setAsString(QString::fromLatin1(c.campo));
            d.Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("MAIOR"));
            type(d.DBEdit1, QString::fromLatin1(c.errado));
            // The second row is inserted after the faulty one is complete, and keeps the default
            // connector and operator, E and IGUAL; only its column and value are set.
            QTest::mouseClick(d.nbInsert, Qt::LeftButton);
            d.Q_Criterio->fieldByName(QStringLiteral("CAMPO")).setAsString(QStringLiteral("UF"));
            type(d.DBEdit1, QStringLiteral("SP"));
            QTest::mouseClick(d.B_OK, Qt::LeftButton);

            EXPECT_EQ(messages, QStringList{c.mensagem});
            // A failed ASSERT leaves only this lambda, not the test, so the checks after the click
            // on B_Filtro still run.
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(list->MainTable->sql(), sqlBefore);
            ASSERT_EQ(d.Q_Criterio->recordCount(), 2);
            // A new row goes in before the current one, so the faulty row, inserted first, is now
            // the last record.
            d.Q_Criterio->last();
            EXPECT_EQ(d.Q_Criterio->fieldByName(QStringLiteral("VALOR1")).asString(), QString::fromLatin1(c.errado));
            type(d.DBEdit1, QString::fromLatin1(c.certo));
            // The same dialog is confirmed a second time with only the one value corrected; the UF
            // row is not typed again.
            QTest::mouseClick(d.B_OK, Qt::LeftButton);
        });
        QTest::mouseClick(list->B_Filtro, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        errors.clear();
        // The codes must satisfy both rows joined by AND, which shows that the untouched row
        // survived the refusal.
        EXPECT_EQ(listed(), c.filtradas);
        EXPECT_EQ(list->Q_Criterio_Filtro2->recordCount(), 2);
    }
}

TEST_F(FilterTest, RowsTakeTheirDefaultsAndTheValueBoxesFollowTheOperator)
{
    showList();
    // This reply serves the message raised by the click on OK at the end of the dialog's steps.
    answer(platform::ui::mrOk);
    inModal([](QWidget& window) {
        auto& d = dynamic_cast<framework::TF_FiltroGlobal2&>(window);
        EXPECT_EQ(d.DBCtrlGrid1->rowCount(), 8);
        EXPECT_EQ(d.DBComboBox2->count(), 12);
        // Before there is any row the second box is already closed, shown both by read-only and by
        // the cursor.
        EXPECT_TRUE(d.DBEdit2->isReadOnly());
        EXPECT_EQ(d.DBEdit2->cursor().shape(), Qt::ForbiddenCursor);
        QTest::mouseClick(d.nbInsert, Qt::LeftButton);
        EXPECT_EQ(d.DBComboBox3->currentText(), QStringLiteral("E"));
        EXPECT_EQ(d.DBComboBox1->currentText(), QStringLiteral("CODIGO"));
        EXPECT_EQ(d.DBComboBox2->currentText(), QStringLiteral("IGUAL"));

        // ENTRE opens the second box; another operator clears and closes it.
        d.DBComboBox2->setFocus();
        // Home and then Down reach ENTRE by its text, so the steps do not depend on its position;
        // it only has to be in the list.
        QTest::keyClick(d.DBComboBox2, Qt::Key_Home);
        while (d.DBComboBox2->currentText() != QLatin1String("ENTRE"))
            QTest::keyClick(d.DBComboBox2, Qt::Key_Down);
        type(d.DBEdit1, QStringLiteral("1"));
        type(d.DBEdit2, QStringLiteral("5"));
        EXPECT_EQ(d.DBEdit2->text(), QStringLiteral("5"));
        EXPECT_EQ(d.DBEdit2->cursor().shape(), Qt::IBeamCursor);
        QTest::keyClick(d.DBComboBox2, Qt::Key_Down);  // FINALIZADO
        EXPECT_TRUE(d.DBEdit2->text().isEmpty());
        // Typing into the closed box must leave it empty, so a stale second value cannot be stored
        // with an operator that does not use it.
        type(d.DBEdit2, QStringLiteral("9"));
        EXPECT_TRUE(d.DBEdit2->text().isEmpty());
        // Leaving ENTRE clears the second value only; the first still applies to the new operator.
        EXPECT_EQ(d.DBEdit1->text(), QStringLiteral("1"));

        // NULO clears both and takes no value.
        QTest::keyClick(d.DBComboBox2, Qt::Key_End);
        EXPECT_EQ(d.DBComboBox2->currentText(), QStringLiteral("NULO"));
        EXPECT_TRUE(d.DBEdit1->text().isEmpty());
        // Under NULO the first box is closed as well, and typed keys must have no effect.
        type(d.DBEdit1, QStringLiteral("7"));
        EXPECT_TRUE(d.DBEdit1->text().isEmpty());
        EXPECT_TRUE(d.DBEdit1->isReadOnly());
        EXPECT_EQ(d.DBEdit1->cursor().shape(), Qt::ForbiddenCursor);

        // A second row; a click on the first row's place brings it back.
        QTest::mouseClick(d.nbInsert, Qt::LeftButton);
        EXPECT_EQ(d.Q_Criterio->recordCount(), 2);
        // The new row takes the top place and pushes the NULO row down to the second.
        EXPECT_EQ(d.DBCtrlGrid1->rowOf(d.Q_Criterio->recNo() - 1), 0);
        // The click lands at x 5 and y 43, inside the second place, and must make that row the
        // current record of the dataset.
        QTest::mouseClick(d.DBCtrlGrid1, Qt::LeftButton, {}, QPoint(5, 29 + 14));
        EXPECT_EQ(d.Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).asString(), QStringLiteral("NULO"));
        // Delete removes the current record, so this depends on the click above having selected
        // the NULO row. The untouched second row remains, with CODIGO, IGUAL and no value.
        QTest::mouseClick(d.nbDelete, Qt::LeftButton);
        EXPECT_EQ(d.Q_Criterio->recordCount(), 1);
        EXPECT_EQ(d.Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).asString(), QStringLiteral("IGUAL"));
        QTest::mouseClick(d.B_OK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        // The refused OK leaves the dialog open, so the steps have to close it themselves for the
        // click on B_Filtro to return.
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
    });
    QTest::mouseClick(list->B_Filtro, Qt::LeftButton);
    // The row left has no value for its number column.
    EXPECT_EQ(messages, QStringList{kErroCriterio});
    // The list still shows its seven cities after the refusal and the cancel.
    EXPECT_EQ(listed().size(), 7);
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
} // namespace demo
