#pragma once

// A fresh in-memory engine database with a table of cities, the session
// routines that answer the permission flags, and the demo list shown as a
// user opens it. Message boxes are answered from a queue; exceptions that
// reach the application object are recorded.
#include "demoforms.h"
#include "framework/filtercriteria.h"
#include "enginelogin.h"
#include "qtprinters.h"

#include "platform/db/query.h"
#include "platform/oradb/routines.h"
#include "platform/ui/application.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/speedbutton.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace demo {

// The cities of the fixture, as stored.
struct Cidade {
    int codigo;
    const char* nome;
    const char* uf;
    std::optional<double> populacao;
    QDate fundacao;
};
const std::vector<Cidade>& cidades();

// What the host's session answers for the screen's rights.
struct PermissionFlags {
    QVariant insert = 0;
    QVariant update = 0;
    QVariant remove = 0;
};

class FormsTest : public ::testing::Test {
public:  // helpers of the tables of cases reach the fixture
    void SetUp() override
    {
        auto routines = std::make_shared<platform::oradb::RoutineRegistry>();
        const auto flag = [this](QVariant PermissionFlags::*which) {
            return [this, which](platform::oradb::RoutineContext&, const QVariantList&) { return flags.*which; };
        };
        routines->addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_NO_INSERT"), platform::oradb::OraType::number(1),
                              flag(&PermissionFlags::insert));
        routines->addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_NO_UPDATE"), platform::oradb::OraType::number(1),
                              flag(&PermissionFlags::update));
        routines->addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_NO_DELETE"), platform::oradb::OraType::number(1),
                              flag(&PermissionFlags::remove));
        login = std::make_unique<test_support::EngineLogin>(QStringLiteral("FORMS_ENGINE"), QStringLiteral("KORVA"),
                                                            routines);
        login->script(QStringLiteral(
            "create table cidade (codigo number(4) primary key, nome varchar2(30) not null, uf varchar2(2),"
            " populacao number(12,2), fundacao date, constraint ck_cidade_uf check (uf <> 'XX'));\n"
            "create table bairro (id number(6) primary key, codigo_cidade number(4) references cidade (codigo));\n"
            "create table cidade_log (codigo number(4), nome varchar2(30), acao varchar2(1),"
            " constraint ck_log_nome check (nome <> 'LOGFALHA'));\n"));
        for (const Cidade& c : cidades())
            insert(c);
        login->script(QStringLiteral("insert into bairro values (1, 2);\n"));
        messages.clear();
        errors.clear();
        // A Brazilian workstation: ',' decimal, '.' thousands, "dd/mm/yyyy".
        workstation = app.formatSettings();
        app.setFormatSettings(platform::db::FormatSettings{});
        app.setExceptionHandler([this](std::exception_ptr error) { errors << platform::ui::exceptionText(error); });
    }

    void TearDown() override
    {
        list.reset();
        login.reset();
        app.setFormatSettings(workstation);
        EXPECT_TRUE(answers.empty()) << answers.size() << " message box answers left unused";
    }

    // Creates and shows the list as the host does, its permissions read then.
    F_Cidades& showList()
    {
        list = std::make_unique<F_Cidades>();
        list->resize(700, 400);
        list->show();
        QApplication::setActiveWindow(list.get());
        return *list;
    }

    // Runs `step` on the modal window once it is shown (the caller then
    // starts the modal operation).
    static void inModal(std::function<void(QWidget& window)> step);
    // Types into an edit as the user does: focus, select all, keys.
    static void type(QLineEdit* edit, const QString& text);

    void insert(const Cidade& c);

    // Replaces the criteria in the list's filter dialog by these, typed as
    // the user does, and confirms them; when they are refused, cancels.
    void filterBy(const std::vector<framework::filter::Criterion>& criteria);

    // The answer for the next message box; its text is recorded.
    void answer(int result) { answers.push_back(result); }

    // Every city as stored, "codigo|nome|uf" in code order, read past the forms.
    QStringList stored(const QString& table = QStringLiteral("cidade"))
    {
        platform::db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(table == QLatin1String("cidade")
                         ? QStringLiteral("select codigo || '|' || nome || '|' || uf from cidade order by codigo")
                         : QStringLiteral("select codigo || '|' || nome || '|' || acao from ") + table);
        q.open();
        QStringList rows;
        for (; !q.eof(); q.next())
            rows << q.field(0).asString();
        return rows;
    }

    // A column of every row the list's query holds, in its order.
    QStringList listed(const char* field = "CODIGO")
    {
        platform::db::Query& q = *list->MainTable;
        QStringList values;
        const int column = q.fieldByName(QString::fromLatin1(field)).index();
        for (int r = 0; r < q.recordCount(); ++r)
            values << q.recordValue(r, column).toString();
        return values;
    }

    PermissionFlags flags;
    platform::db::FormatSettings workstation;
    platform::ui::Application app;
    std::unique_ptr<test_support::EngineLogin> login;
    std::unique_ptr<F_Cidades> list;
    QStringList messages;
    QStringList errors;
    std::deque<int> answers;
    platform::ui::ScopedMessageBoxHook hook{[this](platform::ui::MessageKind, const QString& text,
                                                   platform::ui::ButtonSet) {
        messages << text;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
            return static_cast<int>(platform::ui::mrCancel);
        }
        const int result = answers.front();
        answers.pop_front();
        return result;
    }};
};

} // namespace demo
