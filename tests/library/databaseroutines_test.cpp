// The shared database routines against a fresh in-memory stand-in of the
// ERP, reached as the library reaches it: through the alias "Data_Base".
#include "library/databasealias.h"
#include "library/databaseroutines.h"

#include "database/demodatabase.h"

#include "platform/db/database.h"
#include "platform/db/databaseerror.h"
#include "platform/db/query.h"
#include "platform/oradb/engineconnection.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <functional>

namespace {

namespace db = platform::db;
namespace oradb = platform::oradb;

const char* const kFixture = R"(
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Transportes Araucária Ltda');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Frio Sul S.A.');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Logo Estragado');
INSERT INTO KORVA.USUARIO (USUARIO, NOME) VALUES ('JSILVA', 'JOAO DA SILVA');
INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('JSILVA', 1);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (10, 10, 'CLIENTE ATIVO', 1);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (11, 11, 'CLIENTE INATIVO', 0);
INSERT INTO KORVA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 'TRANSPORTE');
INSERT INTO KORVA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (2, 'FINANCEIRO');
INSERT INTO KORVA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 1, 'CONTRATOS');
INSERT INTO KORVA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (2, 2, 'COBRANCA');
INSERT INTO KORVA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, ID_GRUPO_DOCUMENTO_PASTA, DESCRICAO) VALUES (5, 1, 'CONTRATO');
INSERT INTO KORVA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, ID_GRUPO_DOCUMENTO_PASTA, DESCRICAO) VALUES (6, 2, 'CARTA DE COBRANCA');
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO) VALUES (40, 1, 3, '3', 'DESPESAS');
)";

// A stand-in session of user JSILVA, attached under the library's alias as
// the host's connection is.
class DatabaseRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = std::make_shared<oradb::EngineConnection>(QStringLiteral(":memory:"), QStringLiteral("JSILVA"),
                                                               erp::erpRoutineRegistry());
        erp::createSchema(*connection);
        connection->executeScript(QString::fromUtf8(kFixture));
        handle = db::registerConnection(connection);
        database.attach(handle);
    }
    void TearDown() override
    {
        database.close();
        db::unregisterConnection(handle);
    }

    // From here on every statement of a routine fails: the database is no
    // longer attached and cannot log in.
    void loseConnection()
    {
        database.close();
        database.setDriverName(QStringLiteral("SEM DRIVER"));
    }

    QString scalar(const QString& sql)
    {
        db::Query q(kDatabaseAlias);
        q.setSqlText(sql);
        q.open();
        return q.isEmpty() || q.field(0).isNull() ? QString() : q.field(0).asString();
    }

    void exec(const QString& sql)
    {
        db::Query q(kDatabaseAlias);
        q.setSqlText(sql);
        q.execute();
    }

    std::shared_ptr<oradb::EngineConnection> connection;
    db::ConnectionHandle handle = 0;
    db::Database database{kDatabaseAlias};
};

TEST_F(DatabaseRoutines, RetornaNomeEmpresa)
{
    const struct {
        double codigo;
        const char* nome;
    } cases[] = {
        {1, "TRANSPORTES ARAUCÁRIA LTDA"},  // upper case, accents included
        {2, "FRIO SUL S.A."},
        {99, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetornaNomeEmpresa(c.codigo), QString::fromUtf8(c.nome)) << c.codigo;

    loseConnection();
    for (double all : {0.0, -1.0})
        EXPECT_EQ(RetornaNomeEmpresa(all), QStringLiteral("<Todas>")) << all;
    EXPECT_THROW(RetornaNomeEmpresa(1), db::DatabaseError) << "a real code must reach the database";
}

TEST_F(DatabaseRoutines, RetornaValorCampo)
{
    const QString modelos = QStringLiteral("KORVA.MODELO_DOCUMENTO MD, KORVA.GRUPO_DOCUMENTO_PASTA PA ");
    const QString mesmaPasta = QStringLiteral("PA.ID_GRUPO_DOCUMENTO_PASTA = MD.ID_GRUPO_DOCUMENTO_PASTA AND PA.ID_GRUPO_DOCUMENTO = 1");
    const struct {
        QString tabela;
        QString campo;
        QString chave;
        QVariant valor;
        QString condicao;
        QVariant expected;  // Null: no row
    } cases[] = {
        {"KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 2, "", "Frio Sul S.A."},
        {"KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 2.0, "", "Frio Sul S.A."},  // a whole double goes in as "2"
        {"KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 99, "", QVariant()},
        {"KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", QVariant(), "", QVariant()},  // Null searches ''
        {"KORVA.USUARIO", "NOME", "USUARIO", QString(), "", QVariant()},
        {"KORVA.USUARIO", "NOME", "USUARIO", "JSILVA", "", "JOAO DA SILVA"},
        {"KORVA.USUARIO", "NOME", "USUARIO", "X' OR '1'='1", "", QVariant()},  // the key is a value, never SQL
        {"KORVA_VEN.ENTIDADE", "ATIVA", "ID_ENTIDADE", 11, "", 0},              // a zero is a value, not Null
        {"KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 1, "RAZAO_SOCIAL LIKE 'Frio%'", QVariant()},
        {"KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 2, "RAZAO_SOCIAL LIKE 'Frio%'", "Frio Sul S.A."},
        {"KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 1,
         "CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.USUARIO_EMPRESA WHERE USUARIO = USER)", "Transportes Araucária Ltda"},
        {"KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 2,
         "CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.USUARIO_EMPRESA WHERE USUARIO = USER)", QVariant()},
        {modelos, "MD.DESCRICAO", "MD.ID_MODELO_DOCUMENTO", 5, mesmaPasta, "CONTRATO"},
        {modelos, "MD.DESCRICAO", "MD.ID_MODELO_DOCUMENTO", 6, mesmaPasta, QVariant()},
        {modelos, "MD.DESCRICAO || ' / ' || PA.DESCRICAO", "MD.ID_MODELO_DOCUMENTO", 5, mesmaPasta, "CONTRATO / CONTRATOS"},
    };
    for (const auto& c : cases) {
        QVariant resultado = QStringLiteral("stale");
        RetornaValorCampo(c.tabela, c.campo, c.chave, resultado, c.valor, c.condicao);
        const std::string trace = (c.tabela + QLatin1Char('/') + c.valor.toString() + QLatin1Char('/') + c.condicao).toStdString();
        ASSERT_EQ(resultado.isNull(), c.expected.isNull()) << trace << " gave " << resultado.toString().toStdString();
        if (!c.expected.isNull()) {
            EXPECT_EQ(resultado.toString(), c.expected.toString()) << trace;
        }
    }
    QVariant ignored;
    EXPECT_THROW(RetornaValorCampo(QStringLiteral("KORVA.NAO_EXISTE"), QStringLiteral("X"), QStringLiteral("Y"), ignored, 1),
                 db::DatabaseError);
}

TEST_F(DatabaseRoutines, RetornaRegistro)
{
    std::unique_ptr<db::Params> conta = RetornaRegistro(QStringLiteral("KORVA_FIS.CONTA_CONTABIL"),
                                                        QStringLiteral("DESCRICAO, CODIGO_CONTA_CONTABIL_PAI, CONTA"),
                                                        QStringLiteral("CODIGO_CONTA_CONTABIL"), 40.0);
    ASSERT_NE(conta, nullptr);
    ASSERT_EQ(conta->count(), 3);
    const struct {
        const char* name;
        const char* value;
    } expected[] = {{"DESCRICAO", "DESPESAS"}, {"CODIGO_CONTA_CONTABIL_PAI", ""}, {"CONTA", "3"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*conta)[i].name(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ((*conta)[i].asString(), QString::fromUtf8(expected[i].value)) << expected[i].name;
        EXPECT_FALSE((*conta)[i].isNull()) << expected[i].name << ": a null column still gives an empty text";
    }

    EXPECT_EQ(RetornaRegistro(QStringLiteral("KORVA_FIS.CONTA_CONTABIL"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("CODIGO_CONTA_CONTABIL"), 41),
              nullptr);
    EXPECT_EQ(RetornaRegistro(QStringLiteral("KORVA_FIS.CONTA_CONTABIL"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("CODIGO_CONTA_CONTABIL"), 40, QStringLiteral("ATIVA = 0")),
              nullptr);
}

TEST_F(DatabaseRoutines, ProximoSequencialCountsUpAndTurnsEveryFailureIntoOneMessage)
{
    const double first = ProximoSequencial(QStringLiteral("korva_ven.sq_contas_deducao_automatica"));
    EXPECT_EQ(ProximoSequencial(QStringLiteral("  KORVA_VEN.SQ_CONTAS_DEDUCAO_AUTOMATICA \t")), first + 1);

    const struct {
        const char* nome;
        const char* message;
    } failures[] = {
        {"KORVA_VEN.SQ_NAO_EXISTE", "Sequence KORVA_VEN.SQ_NAO_EXISTE não existe!"},
        {"  korva.sq_nenhuma  ", "Sequence korva.sq_nenhuma não existe!"},
        {"", "Sequence  não existe!"},
        {"KORVA_FIS.EMPRESA", "Sequence KORVA_FIS.EMPRESA não existe!"},
        {"1 FROM DUAL; --", "Sequence 1 FROM DUAL; -- não existe!"},
    };
    for (const auto& f : failures) {
        try {
            ProximoSequencial(QString::fromUtf8(f.nome));
            ADD_FAILURE() << "no error for " << f.nome;
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(f.message));
        }
    }

    // Even an existing sequence, when the database cannot be reached.
    loseConnection();
    try {
        ProximoSequencial(QStringLiteral("KORVA_VEN.SQ_CONTAS_DEDUCAO_AUTOMATICA"));
        ADD_FAILURE() << "no error without a connection";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sequence KORVA_VEN.SQ_CONTAS_DEDUCAO_AUTOMATICA não existe!"));
    }
}

TEST_F(DatabaseRoutines, ParametrosSessaoBDEReadsInOrderAndConsumesTheRows)
{
    // Written out of order; one name carries the marker twice, two rows are not connection parameters.
    exec(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ('*BDE*USER NAME', 'JSILVA', 2)"));
    exec(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 1)"));
    exec(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ('*BDE*DEFAULT COMPANY', NULL, 3)"));
    exec(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ('*BDE*SERVER*BDE* NAME', 'srv=a', 4)"));
    exec(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ('OUTRO', 'x', 0)"));
    exec(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ('X*BDE*', 'y', 5)"));

    QString texto = QStringLiteral("anterior");
    ParametrosSessaoBDE(texto);
    EXPECT_EQ(texto, QStringLiteral("LANGUAGE=2\nUSER NAME=JSILVA\nDEFAULT COMPANY=\nSERVER NAME=srv=a\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM korva.korva_session WHERE name LIKE '*BDE*%'")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM korva.korva_session")), QStringLiteral("2"));

    // Nothing left: an empty text, and the other rows stay.
    texto = QStringLiteral("anterior");
    ParametrosSessaoBDE(texto);
    EXPECT_EQ(texto, QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM korva.korva_session")), QStringLiteral("2"));
}

TEST_F(DatabaseRoutines, RegistroModificadoInEachState)
{
    EXPECT_FALSE(RegistroModificado(nullptr));
    const QString entidade = QStringLiteral("SELECT ID_ENTIDADE, NOME, FANTASIA, CPF_CNPJ FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 10");
    const QString nenhuma = QStringLiteral("SELECT ID_ENTIDADE, NOME, FANTASIA, CPF_CNPJ FROM KORVA_VEN.ENTIDADE WHERE 1 = 0");
    const struct {
        const char* what;
        QString sql;
        std::function<void(db::Query&)> act;
        bool expected;
    } cases[] = {
        {"closed", entidade, [](db::Query& q) { q.close(); }, false},
        {"no record", nenhuma, [](db::Query&) {}, false},
        {"browse", entidade, [](db::Query&) {}, false},
        {"edit, nothing typed", entidade, [](db::Query& q) { q.edit(); }, false},
        {"edit, same text again", entidade, [](db::Query& q) { q.edit(); q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("CLIENTE ATIVO")); }, false},
        {"edit, Null to empty", entidade, [](db::Query& q) { q.edit(); q.fieldByName(QStringLiteral("FANTASIA")).setAsString(QString()); }, false},
        {"edit, Null to text", entidade, [](db::Query& q) { q.edit(); q.fieldByName(QStringLiteral("FANTASIA")).setAsString(QStringLiteral("A")); }, true},
        {"edit, text changed", entidade, [](db::Query& q) { q.edit(); q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("CLIENTE")); }, true},
        {"edit, text to Null", entidade, [](db::Query& q) { q.edit(); q.fieldByName(QStringLiteral("NOME")).clear(); }, true},
        {"edit, number changed", entidade, [](db::Query& q) { q.edit(); q.fieldByName(QStringLiteral("ID_ENTIDADE")).setAsFloat(11); }, true},
        {"insert, nothing typed", entidade, [](db::Query& q) { q.append(); }, false},
        {"insert, one character", entidade, [](db::Query& q) { q.append(); q.fieldByName(QStringLiteral("CPF_CNPJ")).setAsString(QStringLiteral("1")); }, true},
        {"insert into an empty result, one character", nenhuma, [](db::Query& q) { q.append(); q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("X")); }, true},
        {"edit cancelled", entidade, [](db::Query& q) { q.edit(); q.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Y")); q.cancel(); }, false},
    };
    for (const auto& c : cases) {
        db::Query q(kDatabaseAlias);
        q.setCachedUpdates(true);
        q.setSqlText(c.sql);
        q.open();
        c.act(q);
        EXPECT_EQ(RegistroModificado(&q), c.expected) << c.what;
    }
}

TEST_F(DatabaseRoutines, EntidadeAtivaUsuarioEmpresaAndServerClock)
{
    const struct {
        double id;
        int ativa;
    } entidades[] = {{10, 1}, {11, 0}, {999, 0}};
    for (const auto& e : entidades)
        EXPECT_EQ(EntidadeAtiva(e.id), e.ativa) << e.id;

    EXPECT_EQ(RetornaUsuario(), QStringLiteral("JSILVA"));

    exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(2); END;"));
    const QVariant empresa = RetornaEmpresa();
    EXPECT_EQ(empresa.typeId(), QMetaType::Int);
    EXPECT_EQ(empresa.toInt(), 2);

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime server = DataHoraServidor();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_TRUE(server >= before && server <= after) << server.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(server.time().msec(), 0) << "SYSDATE has whole seconds";
}

QByteArray bmp(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

TEST_F(DatabaseRoutines, RetornaLogotipoEmpresa)
{
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(QColor(10, 120, 200));
    logo.setPixel(0, 0, qRgb(255, 0, 0));
    db::Query write(kDatabaseAlias);
    write.setSqlText(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :logo WHERE CODIGO_EMPRESA = :empresa"));
    const struct {
        int empresa;
        QByteArray bytes;
    } logos[] = {{1, bmp(logo)}, {3, QByteArrayLiteral("BM not a bitmap")}};
    for (const auto& l : logos) {
        write.paramByName(QStringLiteral("logo")).setDataType(db::FieldType::Blob);
        write.paramByName(QStringLiteral("logo")).setValue(l.bytes);
        write.paramByName(QStringLiteral("empresa")).setAsInteger(l.empresa);
        write.execute();
    }

    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull()) << "no current company";

    exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"));
    const QImage read = RetornaLogotipoEmpresa();
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), logo.size());
    EXPECT_EQ(read.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(read.pixel(3, 2), qRgb(10, 120, 200));

    for (int without : {2, 3}) {  // no logo; bytes that are no bitmap
        exec(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(%1); END;").arg(without));
        EXPECT_TRUE(RetornaLogotipoEmpresa().isNull()) << without;
    }

    loseConnection();
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull());
}

}  // namespace
