#include "databaseroutines.h"

#include "databasealias.h"

#include "platform/db/databaseerror.h"
#include "platform/db/query.h"
#include "platform/db/valueconversion.h"

namespace db = platform::db;

QString RetornaNomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query query(kDatabaseAlias);
    query.setSql({QStringLiteral("select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    query.paramByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    query.open();
    return query.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage RetornaLogotipoEmpresa()
{
    try {
        db::Query query(kDatabaseAlias);
        query.setSql({QStringLiteral("SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA"),
                      QStringLiteral(" WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA")});
        query.open();
        if (query.isEmpty())
            return {};
        const db::Field& logo = query.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull())
            return {};
        return QImage::fromData(logo.value().toByteArray());
    } catch (...) {
        // A logo is decoration: a report prints without it rather than fail.
        return {};
    }
}

QString RetornaUsuario()
{
    db::Query query(kDatabaseAlias);
    query.setSql({QStringLiteral("select user \"USER\" from dual")});
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

namespace {

// SELECT <columns> FROM <table> WHERE <key> = :1, and the extra condition on
// a second line when there is one.
QStringList keyLookupSql(const QString& tabela, const QString& campos, const QString& campoChave,
                         const QString& condicao)
{
    QStringList sql{QStringLiteral("SELECT ") + campos + QStringLiteral(" FROM ") + tabela +
                    QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1")};
    if (!condicao.isEmpty())
        sql << QStringLiteral("AND (") + condicao + QStringLiteral(")");
    return sql;
}

}  // namespace

void RetornaValorCampo(const QString& tabela, const QString& campo, const QString& campoChave,
                       QVariant& resultado, const QVariant& valorChave, const QString& condicao)
{
    db::Query query(kDatabaseAlias);
    query.setSql(keyLookupSql(tabela, campo, campoChave, condicao));
    query.paramByName(QStringLiteral("1")).setAsString(db::variantToText(valorChave));
    query.open();
    resultado = query.isEmpty() ? QVariant() : query.field(0).value();
}

std::unique_ptr<db::Params> RetornaRegistro(const QString& tabela, const QString& campos,
                                            const QString& campoChave, const QVariant& valorChave,
                                            const QString& condicao)
{
    db::Query query(kDatabaseAlias);
    query.setSql(keyLookupSql(tabela, campos, campoChave, condicao));
    query.paramByName(QStringLiteral("1")).setValue(valorChave);
    query.open();
    if (query.isEmpty())
        return nullptr;
    QStringList names;
    for (int i = 0; i < query.fieldCount(); ++i)
        names << query.field(i).fieldName();
    auto result = std::make_unique<db::Params>();
    result->rebuild(names);
    for (int i = 0; i < query.fieldCount(); ++i)
        (*result)[i].setAsString(query.field(i).isNull() ? QString() : query.field(i).asString());
    return result;
}

QVariant RetornaEmpresa()
{
    db::Query query(kDatabaseAlias);
    query.setSql({QStringLiteral("select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual")});
    query.open();
    return QVariant(static_cast<int>(query.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

double ProximoSequencial(const QString& nomeSequencia)
{
    const QString nome = nomeSequencia.trimmed();
    try {
        db::Query query(kDatabaseAlias);
        query.setSql({QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        query.open();
        return query.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (...) {
        throw db::DatabaseError(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
    }
}

QDateTime DataHoraServidor()
{
    db::Query query(kDatabaseAlias);
    query.setSql({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}

bool RegistroModificado(const db::Query* query)
{
    if (!query || !query->active() || query->isEmpty())
        return false;
    const db::DataSetState state = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field& field = query->field(i);
        if (field.isBlob()) {
            if (field.blobModified())
                return true;
        } else if (state == db::DataSetState::Edit) {
            if (db::variantToText(field.value()) != db::variantToText(field.oldValue()))
                return true;
        } else if (state == db::DataSetState::Insert) {
            if (!field.isNull())
                return true;
        }
    }
    return false;
}

int EntidadeAtiva(double idEntidade)
{
    db::Query query(kDatabaseAlias);
    query.setSql({QStringLiteral(" select ativa "), QStringLiteral("   from korva_ven.entidade "),
                  QStringLiteral("  where id_entidade = :id_entidade ")});
    query.paramByName(QStringLiteral("id_entidade")).setAsFloat(idEntidade);
    query.open();
    if (query.isEmpty())
        return 0;
    return static_cast<int>(query.fieldByName(QStringLiteral("ativa")).asInteger());
}

void ParametrosSessaoBDE(QString& texto)
{
    const QString marker = QStringLiteral("*BDE*");
    db::Query query(kDatabaseAlias);
    query.setSql({QStringLiteral("select * from korva.korva_session where name like '*BDE*%' order by n_value")});
    query.open();
    QString lines;
    for (query.first(); !query.eof(); query.next()) {
        QString name = query.fieldByName(QStringLiteral("name")).asString();
        name.remove(marker, Qt::CaseSensitive);
        const db::Field& value = query.fieldByName(QStringLiteral("c_value"));
        lines += name + QLatin1Char('=') + (value.isNull() ? QString() : value.asString()) + QLatin1Char('\n');
    }
    query.close();
    texto = lines;
    // With FROM, which Oracle takes as well, so that a host on another
    // server through Qt SQL can hand its session over too.
    query.setSql({QStringLiteral("delete from korva.korva_session where name like '*BDE*%'")});
    query.execute();
}
