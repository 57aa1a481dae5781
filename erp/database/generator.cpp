#include "generator.h"

#include "demodatabase.h"

#include "platform/db/databaseerror.h"
#include "platform/db/driver.h"
#include "platform/oradb/engineconnection.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QVector>

#include <array>
#include <cstdio>
#include <random>

namespace erp {

namespace db = platform::db;
namespace oradb = platform::oradb;

namespace {

// Keys of generated rows start here, clear of the demo data and of what the
// sequences hand out.
constexpr qint64 kFirstKey = 10000000;

// std::mt19937_64 gives the same numbers everywhere; the standard
// distributions do not, so values are drawn with plain remainders.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : engine_() % n; }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& items) { return items[below(N)]; }
    template <class T>
    const T& pick(const QVector<T>& items) { return items[static_cast<qsizetype>(below(static_cast<std::uint64_t>(items.size())))]; }

private:
    std::mt19937_64 engine_;
};

constexpr std::array<const char*, 16> kFirstNames{"JOAO", "MARIA", "JOSE", "ANA", "CARLOS", "FRANCISCA", "PAULO", "ADRIANA",
                                                  "LUCAS", "JULIANA", "MARCOS", "PATRICIA", "RAFAEL", "ALINE", "GABRIEL", "CAMILA"};
constexpr std::array<const char*, 16> kLastNames{"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES", "PEREIRA",
                                                 "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO", "ROCHA", "ALMEIDA"};
constexpr std::array<const char*, 12> kTrades{"TRANSPORTES", "LOGISTICA", "COMERCIO DE ALIMENTOS", "FRIGORIFICO", "DISTRIBUIDORA",
                                              "ATACADO", "AGROPECUARIA", "LATICINIOS", "CEREAIS", "EXPRESSO", "ARMAZENS", "COOPERATIVA"};
struct City {
    const char* name;
    const char* uf;
};
constexpr std::array<City, 12> kCities{{{"CURITIBA", "PR"}, {"LONDRINA", "PR"}, {"CHAPECO", "SC"}, {"JOINVILLE", "SC"},
                                        {"PORTO ALEGRE", "RS"}, {"CAXIAS DO SUL", "RS"}, {"SAO PAULO", "SP"}, {"CAMPINAS", "SP"},
                                        {"RIO VERDE", "GO"}, {"GOIANIA", "GO"}, {"CUIABA", "MT"}, {"UBERLANDIA", "MG"}}};
struct Vehicle {
    const char* descricao;
    const char* marca;
    const char* modelo;
    bool refrigerado;
};
constexpr std::array<Vehicle, 6> kVehicles{{{"SEMIRREBOQUE FRIGORIFICO 3 EIXOS", "RANDON", "SR FG 03", true},
                                            {"CAMINHAO TRUCK FRIGORIFICO", "VOLKSWAGEN", "24.280 CRM 6X2", true},
                                            {"CAVALO MECANICO", "SCANIA", "R 450 6X2", false},
                                            {"SEMIRREBOQUE BAU 3 EIXOS", "FACCHINI", "SR BA 03", false},
                                            {"CAMINHAO TOCO FRIGORIFICO", "MERCEDES-BENZ", "ATEGO 1719", true},
                                            {"SEMIRREBOQUE GRANELEIRO", "GUERRA", "AG GR 03", false}}};
constexpr std::array<const char*, 4> kColdUnits{"THERMO KING", "CARRIER TRANSICOLD", "THERMO KING SLX", "CARRIER VECTOR"};

QString digits(Draw& d, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + static_cast<char16_t>(d.below(10)));
    return s;
}

QString documentNumber(Draw& d, bool company)
{
    if (company)
        return QStringLiteral("%1.%2.%3/0001-%4").arg(digits(d, 2), digits(d, 3), digits(d, 3), digits(d, 2));
    return QStringLiteral("%1.%2.%3-%4").arg(digits(d, 3), digits(d, 3), digits(d, 3), digits(d, 2));
}

// A plate of the Mercosul form, unique for each index: the index is spread
// over the letters and digits by a multiplier coprime with their range. The
// leading Z keeps them apart from the demo's plates.
QString plate(qint64 index, std::uint64_t seed)
{
    constexpr qint64 range = 26LL * 26 * 10 * 26 * 100;
    qint64 n = (index * 7919 + static_cast<qint64>(seed % static_cast<std::uint64_t>(range))) % range;
    const int d2 = static_cast<int>(n % 100);
    n /= 100;
    const int l3 = static_cast<int>(n % 26);
    n /= 26;
    const int d1 = static_cast<int>(n % 10);
    n /= 10;
    const int l2 = static_cast<int>(n % 26);
    n /= 26;
    const int l1 = static_cast<int>(n % 26);
    return QStringLiteral("Z%1%2%3%4%5")
        .arg(QChar(u'A' + l1))
        .arg(QChar(u'A' + l2))
        .arg(d1)
        .arg(QChar(u'A' + l3))
        .arg(d2, 2, 10, QLatin1Char('0'));
}

QVector<QVariant> column(db::Connection& connection, const QString& sql)
{
    std::unique_ptr<db::Cursor> cursor = connection.open(db::SqlStatement{sql, {}});
    db::RowWriter writer(static_cast<int>(cursor->columns().size()));
    std::vector<db::Row> rows;
    while (cursor->fetch(writer, rows, 1000) == 1000) {
    }
    QVector<QVariant> out;
    for (const db::Row& row : rows)
        out << row.value(0);
    return out;
}

class Generator {
public:
    Generator(oradb::EngineConnection& connection, const GeneratorOptions& options)
        : c_(connection), o_(options), d_(options.seed)
    {
    }

    GeneratorResult run()
    {
        empresas_ = column(c_, QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"));
        transportadoras_ = column(
            c_, QStringLiteral("SELECT SEQUENCIAL_TRANSPORTADORA FROM KORVA_VEN.TRANSPORTADORA ORDER BY SEQUENCIAL_TRANSPORTADORA"));
        motoristas_ = column(c_, QStringLiteral("SELECT CODIGO_FUNCIONARIO FROM KORVA_RH.FUNCIONARIO ORDER BY CODIGO_FUNCIONARIO"));
        if (empresas_.isEmpty() || transportadoras_.isEmpty())
            throw db::DatabaseError(QStringLiteral("The database holds no companies or carriers: create it with the demo data first"));

        GeneratorResult r;
        r.entities = qMax(0, o_.entities);
        r.accounts = qMax(0, o_.accounts);
        r.gaugings = qMax(0, o_.gaugings);
        r.vehicles = o_.vehicles > 0 ? o_.vehicles : (r.gaugings > 0 ? qMax(1, r.gaugings / 50) : 0);

        c_.startTransaction();
        try {
            entities(r.entities);
            accounts(r.accounts);
            vehicles(r.vehicles);
            gaugings(r.gaugings, r.vehicles);
            c_.commit();
        } catch (...) {
            if (c_.inTransaction())
                c_.rollback();
            throw;
        }
        return r;
    }

private:
    void insert(const QString& sql, QVector<QVariant> values) { c_.execute(db::SqlStatement{sql, std::move(values)}); }

    void entities(int count)
    {
        const QString sql = QStringLiteral(
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, ATIVA, CIDADE, UF)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < count; ++i) {
            const qint64 id = kFirstKey + i;
            const bool company = d_.chance(60);
            const QString last = QString::fromLatin1(d_.pick(kLastNames));
            QString nome;
            QVariant fantasia;
            if (company) {
                nome = QStringLiteral("%1 %2 %3 LTDA").arg(QString::fromLatin1(d_.pick(kTrades)), last, QString::fromLatin1(d_.pick(kLastNames)));
                fantasia = QStringLiteral("%1 %2").arg(last, QString::fromLatin1(d_.pick(kTrades)));
            } else {
                nome = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(d_.pick(kFirstNames)), last, QString::fromLatin1(d_.pick(kLastNames)));
            }
            const City& city = d_.pick(kCities);
            insert(sql, {id, id, nome, fantasia, documentNumber(d_, company), d_.chance(90) ? 1 : 0,
                         QString::fromLatin1(city.name), QString::fromLatin1(city.uf)});
        }
    }

    // A chart per company: one synthetic group (parent) for every ten
    // accounts, the others its children.
    void accounts(int count)
    {
        const QString sql = QStringLiteral(
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO, ATIVA,"
            " CODIGO_CONTA_CONTABIL_PAI) VALUES (?, ?, ?, ?, ?, ?, ?)");
        QVariant parent;
        for (int i = 0; i < count; ++i) {
            const qint64 id = kFirstKey + i;
            const int group = i / 10;
            const QVariant empresa = empresas_[group % empresas_.size()];
            const bool isParent = i % 10 == 0;
            const QString classificacao = isParent ? QStringLiteral("9.%1").arg(group, 5, 10, QLatin1Char('0'))
                                                   : QStringLiteral("9.%1.%2").arg(group, 5, 10, QLatin1Char('0')).arg(i % 10, 3, 10, QLatin1Char('0'));
            const QString descricao = isParent ? QStringLiteral("GRUPO GERADO %1").arg(group)
                                               : QStringLiteral("CONTA GERADA %1 %2").arg(i, 0).arg(QString::fromLatin1(d_.pick(kLastNames)));
            insert(sql, {id, empresa, 900000000LL + i, classificacao, descricao, d_.chance(95) ? 1 : 0, isParent ? QVariant() : parent});
            if (isParent)
                parent = id;
        }
    }

    void vehicles(int count)
    {
        const QString sql = QStringLiteral(
            "INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_EMPRESA, NUMERO_PLACA, DESCRICAO, MARCA, MODELO,"
            " ANO_FABRICACAO, REFRIGERADO, ATIVO_INATIVO, SITUACAO_BLOQUEIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        vehicleCompany_.clear();
        for (int i = 0; i < count; ++i) {
            const Vehicle& v = d_.pick(kVehicles);
            const QVariant empresa = d_.pick(empresas_);
            vehicleCompany_ << empresa;
            insert(sql, {kFirstKey + i, empresa, plate(i, o_.seed), QString::fromLatin1(v.descricao), QString::fromLatin1(v.marca),
                         QString::fromLatin1(v.modelo), 2005 + static_cast<int>(d_.below(20)), v.refrigerado ? 1 : 0,
                         d_.chance(95) ? QStringLiteral("A") : QStringLiteral("I"), d_.chance(97) ? QStringLiteral("D") : QStringLiteral("B")});
        }
    }

    void gaugings(int count, int vehicleCount)
    {
        if (count == 0 || vehicleCount == 0)
            return;
        const QString sql = QStringLiteral(
            "INSERT INTO KORVA_FRO.EQUIPAMENTO_CTL_TEMPERATURA (ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EMPRESA, CODIGO_EQUIPAMENTO,"
            " TIPO_EQUIPAMENTO, DATA_CONFERENCIA, SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA, NOME_MOTORISTA, ODOMETRO_HORIMETRO,"
            " MARCA_EQUIPAMENTO_FRIO, DATA_HORA_FINALIZACAO, TEMPERATURA_VEICULO, TEMPERATURA_TERMOMETRO, OBSERVACAO)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Three years of gaugings from a fixed day, never from the clock.
        const QDateTime start(QDate(2022, 1, 1), QTime(6, 0));
        for (int i = 0; i < count; ++i) {
            const int vehicle = static_cast<int>(d_.below(static_cast<std::uint64_t>(vehicleCount)));
            const QDateTime conferencia = start.addSecs(static_cast<qint64>(d_.below(3LL * 365 * 86400)));
            const bool outsider = motoristas_.isEmpty() || d_.chance(20);
            const double veiculo = -25.0 + static_cast<double>(d_.below(331)) / 10.0;
            const double termometro = veiculo + (static_cast<double>(d_.below(21)) - 10.0) / 10.0;
            insert(sql, {kFirstKey + i, vehicleCompany_[vehicle], kFirstKey + vehicle, 1 + static_cast<int>(d_.below(3)), conferencia,
                         d_.pick(transportadoras_), outsider ? QVariant() : d_.pick(motoristas_),
                         outsider ? QVariant(QStringLiteral("%1 %2").arg(QString::fromLatin1(d_.pick(kFirstNames)),
                                                                         QString::fromLatin1(d_.pick(kLastNames))))
                                  : QVariant(),
                         static_cast<double>(d_.below(9000000)) / 10.0, QString::fromLatin1(d_.pick(kColdUnits)),
                         d_.chance(85) ? QVariant(conferencia.addSecs(1200 + static_cast<qint64>(d_.below(3600)))) : QVariant(),
                         veiculo, termometro, d_.chance(10) ? QVariant(QStringLiteral("CONFERENCIA GERADA %1").arg(i)) : QVariant()});
        }
    }

    oradb::EngineConnection& c_;
    GeneratorOptions o_;
    Draw d_;
    QVector<QVariant> empresas_;
    QVector<QVariant> transportadoras_;
    QVector<QVariant> motoristas_;
    QVector<QVariant> vehicleCompany_;
};

}  // namespace

GeneratorResult generateData(oradb::EngineConnection& connection, const GeneratorOptions& options)
{
    return Generator(connection, options).run();
}

std::shared_ptr<oradb::EngineConnection> openGeneratedDatabase(const QString& path, const GeneratorOptions& options)
{
    const bool fresh = !QFile::exists(path);
    if (fresh) {
        std::fprintf(stderr, "Generating %d entities, %d gaugings and %d accounts into %s ...\n", options.entities,
                     options.gaugings, options.accounts, qPrintable(path));
        createDemoDatabase(path);
    }
    auto connection = std::make_shared<oradb::EngineConnection>(path, QStringLiteral("KORVA"), erpRoutineRegistry());
    if (fresh)
        generateData(*connection, options);
    return connection;
}

}  // namespace erp
