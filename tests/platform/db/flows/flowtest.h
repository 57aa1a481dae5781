#pragma once

#include "platform/db/database.h"
#include "platform/db/databaseerror.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/oradb/engineconnection.h"
#include "platform/oradb/enginedriver.h"

#include "enginelogin.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>


namespace platform::db::flows {

// The record operations of a detail form, run on the query it edits the way
// the screens run them: nothing is written while typing; a save posts, applies
// the cached updates and commits inside a transaction that it starts when none
// is open, and on failure rolls back and goes back to editing what was typed.
struct DetailForm {
    Query* mainTable = nullptr;
    std::function<void(bool)> onCommit;  // true for a delete

    void novo() { mainTable->append(); }
    void altera() { mainTable->edit(); }
    // Every cached change is dropped, the row being edited included.
    void cancela()
    {
        mainTable->cancel();
        mainTable->cancelUpdates();
    }

    void grava()
    {
        Database& db = mainTable->database();
        if (!db.inTransaction())
            db.startTransaction();
        try {
            mainTable->post();
            mainTable->applyUpdates();
            if (onCommit)
                onCommit(false);
            if (db.inTransaction())
                db.commit();
        } catch (...) {
            if (db.inTransaction())
                db.rollback();
            altera();
            throw;
        }
        mainTable->commitUpdates();
    }

    void excluiRegistro()
    {
        Database& db = mainTable->database();
        if (!db.inTransaction())
            db.startTransaction();
        try {
            mainTable->deleteRecord();
            mainTable->applyUpdates();
            if (onCommit)
                onCommit(true);
            if (db.inTransaction())
                db.commit();
        } catch (...) {
            if (db.inTransaction())
                db.rollback();
            cancela();
            throw;
        }
        mainTable->commitUpdates();
    }
};

// A Database "Data_Base" logged in through the embedded engine to a fresh
// in-memory database holding a company parameters table, a child list that
// refers to it and the child list's key sequence.
class FlowTest : public ::testing::Test {
public:  // the steps of a table of cases reach the fixture
    void SetUp() override
    {
        login = std::make_unique<test_support::EngineLogin>(QStringLiteral("ORAENGINE_FLOW_TEST"),
                                                            QStringLiteral("korva_ven"));
        database = &login->database();
        script(QStringLiteral(
            "CREATE TABLE KORVA_VEN.PARAMETROS (CODIGO_EMPRESA NUMBER(3) PRIMARY KEY,"
            " DESCRICAO VARCHAR2(10) NOT NULL, SERIE VARCHAR2(3), ALIQUOTA NUMBER(5,2),"
            " FTP_PASTA VARCHAR2(10), LOGO BLOB);\n"
            "CREATE TABLE KORVA_VEN.PERMISSAO (ID_PERMISSAO NUMBER(6) PRIMARY KEY,"
            " CODIGO_EMPRESA NUMBER(3) REFERENCES KORVA_VEN.PARAMETROS (CODIGO_EMPRESA),"
            " USUARIO VARCHAR2(10) NOT NULL);\n"
            "CREATE SEQUENCE KORVA_VEN.SQ_PERMISSAO START WITH 100;\n"
            "INSERT INTO KORVA_VEN.PARAMETROS VALUES (1, 'Um', 'A', 1.5, 'in', NULL);\n"
            "INSERT INTO KORVA_VEN.PARAMETROS VALUES (2, 'Dois', NULL, NULL, NULL, NULL);\n"
            "INSERT INTO KORVA_VEN.PARAMETROS VALUES (3, 'Tres', 'C', 3, 'out', NULL);\n"
            "INSERT INTO KORVA_VEN.PERMISSAO VALUES (1, 2, 'ANA');\n"));
        upd.setModifySql({QStringLiteral("UPDATE KORVA_VEN.PARAMETROS SET"),
                          QStringLiteral("  CODIGO_EMPRESA = :CODIGO_EMPRESA, DESCRICAO = :DESCRICAO,"),
                          QStringLiteral("  SERIE = NVL(:SERIE, '1'), ALIQUOTA = :ALIQUOTA, LOGO = :LOGO"),
                          QStringLiteral("WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA")});
        upd.setInsertSql({QStringLiteral("INSERT INTO KORVA_VEN.PARAMETROS"),
                          QStringLiteral("  (CODIGO_EMPRESA, DESCRICAO, SERIE, ALIQUOTA, LOGO)"),
                          QStringLiteral("VALUES (:CODIGO_EMPRESA, :DESCRICAO, NVL(:SERIE, '1'), :ALIQUOTA, :LOGO)")});
        upd.setDeleteSql({QStringLiteral("DELETE KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :OLD_CODIGO_EMPRESA")});
        mainTable = std::make_unique<Query>(QStringLiteral("Data_Base"));
        mainTable->setSql({QStringLiteral("select * from("),
                           QStringLiteral("SELECT CODIGO_EMPRESA, DESCRICAO, SERIE, ALIQUOTA, LOGO"),
                           QStringLiteral("  FROM KORVA_VEN.PARAMETROS"), QStringLiteral(")"),
                           QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                           QStringLiteral("ORDER BY CODIGO_EMPRESA")});
        mainTable->setCachedUpdates(true);
        mainTable->setUpdateObject(&upd);
        mainTable->open();
        form.mainTable = mainTable.get();
    }

    void TearDown() override
    {
        mainTable.reset();
        login.reset();
    }

    void script(const QString& text) { login->script(text); }

    std::unique_ptr<Query> opened(const QString& sql)
    {
        auto q = std::make_unique<Query>(QStringLiteral("Data_Base"));
        q->setSqlText(sql);
        q->open();
        return q;
    }

    std::int64_t execute(const QString& sql)
    {
        Query q(QStringLiteral("Data_Base"));
        q.setSqlText(sql);
        return q.execute();
    }

    // Every row of a table as stored, one "a|b|c" text per row in key order,
    // read past the queries under test.
    QStringList stored(const QString& table = QStringLiteral("PARAMETROS"))
    {
        const bool parametros = table == QLatin1String("PARAMETROS");
        const QString columns = parametros ? QStringLiteral("CODIGO_EMPRESA||'|'||DESCRICAO||'|'||SERIE||'|'||ALIQUOTA")
                                           : QStringLiteral("ID_PERMISSAO||'|'||CODIGO_EMPRESA||'|'||USUARIO");
        auto q = opened(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM KORVA_VEN.") + table +
                        (parametros ? QStringLiteral(" ORDER BY CODIGO_EMPRESA") : QStringLiteral(" ORDER BY ID_PERMISSAO")));
        QStringList rows;
        for (; !q->eof(); q->next())
            rows << q->field(0).asString();
        return rows;
    }

    // The key column of every record the query holds, in its order.
    static QStringList keys(Query& q, const char* keyField = "CODIGO_EMPRESA")
    {
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.recordValue(r, q.fieldByName(QString::fromUtf8(keyField)).index()).toString();
        return out;
    }

    Field& field(const char* name) { return mainTable->fieldByName(QString::fromUtf8(name)); }

    std::unique_ptr<test_support::EngineLogin> login;
    Database* database = nullptr;
    UpdateSql upd;
    std::unique_ptr<Query> mainTable;
    DetailForm form;
};

}  // namespace platform::db::flows
