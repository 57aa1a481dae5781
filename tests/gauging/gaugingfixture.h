#pragma once

// The gauging screen opened through the library's export, as a host opens
// it, over a fresh in-memory stand-in of the ERP: its schema and a small
// fixture of companies, carriers, drivers, vehicles and the gaugings each
// test adds. Message boxes are recorded and answered (OK, or the next queued
// answer when the box asks), the error dialog is recorded.
#include "modalsteps.h"
#include "qtprinters.h"

#include "gauging/afericaotemperaturaveicular.h"
#include "gauging/afericaotemperaturaveiculardetalhe.h"
#include "library/lifecycle.h"
#include "library/screens.h"

#include "database/demodatabase.h"

#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/oradb/engineconnection.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace gauging_test {

struct Box {
    platform::ui::MessageKind kind;
    QString text;
};

// One gauging of the fixture, dated so many days before the server's today.
struct Afericao {
    int id;
    int empresa = 1;
    int equipamento;
    int diasAtras;
    double temperatura;
    QVariant motorista = 201;
    QString nome = QStringLiteral("CARLOS ALBERTO PEREIRA");
    int tipo = 1;
    int transportadora = 1;
    QString observacao = {};
};

// Companies: 1 and 2 (ranges stored in reverse) and 4 (no transport
// parameters) are the user's; 3 is not. Vehicles 101, 102 (old plate with
// a dash), 104 (no owner), 105 (written off) of company 1, 103 of company 3,
// 106 of company 2. Drivers 201, 202 active, 203 dismissed. Carriers 1, 2.
inline const char* const kFixture = R"(
INSERT INTO KORVA.USUARIO (USUARIO, NOME) VALUES ('JSILVA', 'JOAO DA SILVA');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO ALFA LTDA');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'BETA CONGELADOS S.A.');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'GAMA TRANSPORTES LTDA');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'DELTA SEM PARAMETROS LTDA');
INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('JSILVA', 1);
INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('JSILVA', 2);
INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('JSILVA', 4);
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, QUANTIDADE_DIAS_INSPECAO, TEMPERATURA_RESFRIADO_INI, TEMPERATURA_RESFRIADO_FIM, TEMPERATURA_CONGELADO_MI_INI, TEMPERATURA_CONGELADO_MI_FIM, TEMPERATURA_CONGELADO_ME_INI, TEMPERATURA_CONGELADO_ME_FIM) VALUES (1, 200, 0, 7, -18, -12, -25, -18);
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, QUANTIDADE_DIAS_INSPECAO, TEMPERATURA_RESFRIADO_INI, TEMPERATURA_RESFRIADO_FIM, TEMPERATURA_CONGELADO_MI_INI, TEMPERATURA_CONGELADO_MI_FIM, TEMPERATURA_CONGELADO_ME_INI, TEMPERATURA_CONGELADO_ME_FIM) VALUES (2, 30, 7, 0, -12, -18, -18, -25);
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, QUANTIDADE_DIAS_INSPECAO, TEMPERATURA_RESFRIADO_INI, TEMPERATURA_RESFRIADO_FIM, TEMPERATURA_CONGELADO_MI_INI, TEMPERATURA_CONGELADO_MI_FIM, TEMPERATURA_CONGELADO_ME_INI, TEMPERATURA_CONGELADO_ME_FIM) VALUES (3, 30, 0, 7, -18, -12, -25, -18);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (1, 1, 'TRANSPORTADORA UM LTDA');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (2, 2, 'CARLOS ALBERTO PEREIRA');
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) VALUES (1, 'TRANSPORTADORA UM LTDA', '11.111.111/0001-11');
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) VALUES (2, 'EXPRESSO DOIS LTDA', '22.222.222/0001-22');
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, ID_ENTIDADE, NOME, SITUACAO) VALUES (201, 1, 2, '  CARLOS ALBERTO PEREIRA ', 'A');
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, ID_ENTIDADE, NOME, SITUACAO) VALUES (202, 1, 2, 'JOSE RODRIGUES', 'A');
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_EMPRESA, ID_ENTIDADE, NOME, SITUACAO) VALUES (203, 1, 2, 'ANTONIO DEMITIDO', 'I');
INSERT INTO KORVA_FRO.PROPRIETARIO (CODIGO_PROPRIETARIO, NOME, CNPJ_CPF) VALUES (1, 'TRANSPORTADORA UM LTDA', '11.111.111/0001-11');
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_EMPRESA, CODIGO_PROPRIETARIO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO) VALUES (101, 1, 1, 'ABC1D23', 'SEMIRREBOQUE FRIGORIFICO', 'RANDON', 'SR FG');
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_EMPRESA, CODIGO_PROPRIETARIO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO) VALUES (102, 1, 1, 'QRS-4521', 'TRUCK FRIGORIFICO', 'VOLVO', 'VM');
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_EMPRESA, CODIGO_PROPRIETARIO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO) VALUES (103, 3, 1, 'XYZ-9999', 'CARRETA DE OUTRA EMPRESA', 'KRONE', 'CL');
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_EMPRESA, CODIGO_PROPRIETARIO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO) VALUES (104, 1, NULL, 'SEM0P01', 'CARRETA SEM PROPRIETARIO', 'GUERRA', 'SIDER');
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_EMPRESA, CODIGO_PROPRIETARIO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO, ATIVO_INATIVO, DATA_BAIXA) VALUES (105, 1, 1, 'BXA-0001', 'TOCO BAIXADO', 'FORD', 'CARGO', 'I', TO_DATE('01/01/2020', 'DD/MM/YYYY'));
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_EMPRESA, CODIGO_PROPRIETARIO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO) VALUES (106, 2, 1, 'REV2E22', 'CARRETA REVERSA', 'RANDON', 'SR');
)";

// Clicks an item of a radio group where a user clicks it: on its circle.
inline void clickItem(QWidget* group, int index)
{
    QList<QAbstractButton*> items = group->findChildren<QAbstractButton*>();
    ASSERT_GT(items.size(), index);
    QTest::mouseClick(items[index], Qt::LeftButton, {}, QPoint(8, items[index]->height() / 2));
}

class GaugingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hostFolder.isValid());
        host = std::make_shared<platform::oradb::EngineConnection>(QStringLiteral(":memory:"), QStringLiteral("JSILVA"),
                                                                   erp::erpRoutineRegistry());
        erp::createSchema(*host);
        host->executeScript(QString::fromUtf8(kFixture));
        handle = platform::db::registerConnection(host);
        library = std::make_unique<library::Lifecycle>(
            library::LibraryOptions{hostFolder.path(), LoginSettings{}, Clocks::system()});
        library->DBSync(handle);
        setCompany(1);
    }

    void TearDown() override
    {
        library.reset();
        platform::db::unregisterConnection(handle);
        EXPECT_TRUE(answers.empty()) << answers.size() << " answers left unused";
    }

    // The session's company, as the host sets it.
    void setCompany(int company)
    {
        host->executeScript(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(%1); END;").arg(company));
    }
    // The user's rights on the screen, as the host names the screen.
    void setRights(int noInsert, int noUpdate, int noDelete)
    {
        host->executeScript(QStringLiteral("INSERT INTO KORVA.PERMISSAO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT, NO_UPDATE, "
                                           "NO_DELETE) VALUES ('JSILVA', 'F_AFERICAOTEMPERATURAVEICULAR', %1, %2, %3);\n"
                                           "BEGIN KORVA.PKG_KORVA.SET_PROGRAMA('F_AFERICAOTEMPERATURAVEICULAR'); END;")
                                .arg(noInsert)
                                .arg(noUpdate)
                                .arg(noDelete));
    }

    void insert(const Afericao& a)
    {
        host->execute({QStringLiteral(
                           "INSERT INTO KORVA_FRO.EQUIPAMENTO_CTL_TEMPERATURA (ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EMPRESA,"
                           " CODIGO_EQUIPAMENTO, TIPO_EQUIPAMENTO, DATA_CONFERENCIA, SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA,"
                           " NOME_MOTORISTA, ODOMETRO_HORIMETRO, MARCA_EQUIPAMENTO_FRIO, DATA_HORA_FINALIZACAO,"
                           " TEMPERATURA_VEICULO, TEMPERATURA_TERMOMETRO, OBSERVACAO) VALUES (?, ?, ?, ?, TRUNC(SYSDATE) - ?,"
                           " ?, ?, ?, 1500.5, 'THERMO KING', TRUNC(SYSDATE) - ? + 0.25, ?, ?, ?)"),
                       {a.id, a.empresa, a.equipamento, a.tipo, a.diasAtras, a.transportadora, a.motorista,
                        a.nome.isEmpty() ? QVariant() : QVariant(a.nome), a.diasAtras, a.temperatura,
                        a.temperatura + 0.5, a.observacao.isEmpty() ? QVariant() : QVariant(a.observacao)}});
    }

    // The first column of the first row, read past the screens.
    QVariant scalar(const QString& sql)
    {
        platform::db::Query query(QStringLiteral("Data_Base"));
        query.setSqlText(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }

    // The screen as Ex_F_AfericaoTemperaturaVeicular opens it without blocking.
    gauging::TF_AfericaoTemperaturaVeicular& openScreen()
    {
        library->openScreen(LibraryScreen::AfericaoTemperaturaVeicular, false);
        auto* screen = qobject_cast<gauging::TF_AfericaoTemperaturaVeicular*>(F_AfericaoTemperaturaVeicular.data());
        if (!screen) {
            ADD_FAILURE() << "the export opened no gauging screen";
            throw std::runtime_error("no screen");
        }
        QApplication::setActiveWindow(screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        return *screen;
    }

    // A column of every row the list holds, in its order.
    static QStringList listed(gauging::TF_AfericaoTemperaturaVeicular& screen, const char* field)
    {
        platform::db::Query& q = *screen.MainTable;
        q.fetchAll();
        const int column = q.fieldByName(QString::fromLatin1(field)).index();
        QStringList values;
        for (int r = 0; r < q.recordCount(); ++r)
            values << q.recordValue(r, column).toString();
        return values;
    }

    // A column of the listed gauging with that key; invalid when it is not listed.
    static QVariant cell(gauging::TF_AfericaoTemperaturaVeicular& screen, int id, const char* field)
    {
        platform::db::Query& q = *screen.MainTable;
        q.fetchAll();
        const int key = q.fieldByName(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA")).index();
        const int column = q.fieldByName(QString::fromLatin1(field)).index();
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.recordValue(r, key).toInt() == id)
                return q.recordValue(r, column);
        return {};
    }

    // Types into an edit as a user does: focus, everything selected, keys.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    // Leaves the focused control with Tab, which runs its exit check.
    static void leave(QWidget* control) { QTest::keyClick(control, Qt::Key_Tab); }

    // The detail form, shown by the list's new and change buttons.
    static framework_test::WhenShown::Find detailOf(gauging::TF_AfericaoTemperaturaVeicular& screen)
    {
        return [&screen]() -> QWidget* { return screen.F_AfericaoTemperaturaVeicularDetalhe; };
    }

    // The answer for the next box that asks a question.
    void answer(int result) { answers.push_back(result); }
    QStringList texts() const
    {
        QStringList all;
        for (const Box& box : boxes)
            all << box.text;
        return all;
    }

    QTemporaryDir hostFolder;
    std::shared_ptr<platform::oradb::EngineConnection> host;
    platform::db::ConnectionHandle handle = 0;
    std::unique_ptr<library::Lifecycle> library;
    std::vector<Box> boxes;
    std::deque<int> answers;
    platform::ui::ScopedMessageBoxHook messageHook{
        [this](platform::ui::MessageKind kind, const QString& text, platform::ui::ButtonSet buttons) {
            boxes.push_back({kind, text});
            if (!(buttons & platform::ui::Button::Yes))
                return static_cast<int>(platform::ui::mrOk);
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected question: " << text.toStdString();
                return static_cast<int>(platform::ui::mrCancel);
            }
            const int result = answers.front();
            answers.pop_front();
            return result;
        }};
    platform::ui::ScopedModalHook dialogHook{[this](QDialog& dialog) {
        boxes.push_back({platform::ui::MessageKind::Error, platform::ui::dialogText(dialog)});
        return static_cast<int>(platform::ui::mrOk);
    }};
};

} // namespace gauging_test
