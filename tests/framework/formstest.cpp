/*
 * Supplies the city rows and the simulated user input with which tests drive the list form and its
 * filter dialog. A modal dialog holds up whoever opens it, so filterBy first queues its work
 * through inModal and then clicks the filter button; the queued step runs inside the dialog's own
 * event loop and ends by closing it. Calling these in the reverse order would leave the test
 * waiting in the dialog with nothing queued.
 */
#include "formstest.h"

#include "framework/filtroglobal2.h"
#include "platform/ui/dbcontrols.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace demo {

const std::vector<Cidade>& cidades()
{
    // Row 5 has a quote in its name, no population and an invalid date; row 6 holds SQL comment
    // marks and a percent sign. Row 7 is accepted by cidade, but its name breaks the check on
    // cidade_log.
    static const std::vector<Cidade> rows{
        {1, "SANTOS", "SP", 433000, QDate(1546, 1, 22)},
        {2, "CAMPINAS", "SP", 1139000.5, QDate(1774, 7, 14)},
        {3, "ARARAQUARA", "SP", 238000, QDate(1817, 8, 22)},
        {4, "BAGE", "RS", 121000, QDate(1811, 7, 17)},
        {5, "O'BRIEN", "RJ", std::nullopt, QDate()},
        {6, "a--b/*c%d", "MG", 10.5, QDate(2024, 2, 29)},
        {7, "LOGFALHA", "PR", 1, QDate(2000, 1, 1)},
    };
    return rows;
}

void FormsTest::insert(const Cidade& c)
{
    platform::db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(QStringLiteral("insert into cidade values (:codigo, :nome, :uf, :populacao, :fundacao)"));
    q.paramByName(QStringLiteral("codigo")).setValue(c.codigo);
    q.paramByName(QStringLiteral("nome")).setValue(QString::fromUtf8(c.nome));
    q.paramByName(QStringLiteral("uf")).setValue(QString::fromUtf8(c.uf));
    q.paramByName(QStringLiteral("populacao")).setValue(c.populacao ? QVariant(*c.populacao) : QVariant());
    q.paramByName(QStringLiteral("fundacao"))
        .setValue(c.fundacao.isValid() ? QVariant(c.fundacao.startOfDay()) : QVariant());
    q.execute();
}

namespace {

void choose(QComboBox* combo, const QString& text)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    // The count bound ends the walk at the last entry when the text is not in the list, so a
    // missing choice fails below instead of looping forever.
    while (combo->currentText() != text && combo->currentIndex() + 1 < combo->count())
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), text);
}

} // namespace

void FormsTest::filterBy(const std::vector<framework::filter::Criterion>& criteria)
{
    inModal([criteria](QWidget& window) {
        auto& d = dynamic_cast<framework::TF_FiltroGlobal2&>(window);
        while (!d.Q_Criterio->isEmpty())
            QTest::mouseClick(d.nbDelete, Qt::LeftButton);
        // A new row goes before the current one: the last is added first.
        for (auto c = criteria.rbegin(); c != criteria.rend(); ++c) {
            QTest::mouseClick(d.nbInsert, Qt::LeftButton);
            choose(d.DBComboBox3, c->conector);
            choose(d.DBComboBox1, c->campo);
            choose(d.DBComboBox2, c->operador);
            if (!c->valor1.isEmpty())
                type(d.DBEdit1, c->valor1);
            if (!c->valor2.isEmpty())
                type(d.DBEdit2, c->valor2);
        }
        QTest::mouseClick(d.B_OK, Qt::LeftButton);
        // Refused criteria keep the dialog open: the user gives up.
        if (d.isVisible())
            QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
    });
    QTest::mouseClick(list->B_Filtro, Qt::LeftButton);
}

void FormsTest::inModal(std::function<void(QWidget& window)> step)
{
    // A zero timer fires once an event loop runs again, which is the modal window's loop if the
    // caller opens it straight away.
    QTimer::singleShot(0, [step = std::move(step)] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) {
            ADD_FAILURE() << "no modal window";
            return;
        }
        QApplication::setActiveWindow(window);
        step(*window);
        // A step stopped by a failed assertion must not leave the test waiting.
        if (::testing::Test::HasFatalFailure())
            window->hide();
    });
}

void FormsTest::type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    // Selecting the old text makes the first key replace it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace demo
