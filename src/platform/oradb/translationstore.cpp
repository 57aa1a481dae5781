#include "translationstore.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>

namespace platform::oradb {

namespace {

// The layout of a stored translation; a change makes old entries unread.
constexpr std::int32_t kLayout = 2;

// A translation as plain words and UTF-16 texts: read back by copying, a
// wide select's hundreds of columns included.
class Writer {
public:
    void number(std::int32_t n) { bytes_.append(reinterpret_cast<const char*>(&n), sizeof n); }
    void text(const QString& s)
    {
        number(static_cast<std::int32_t>(s.size()));
        bytes_.append(reinterpret_cast<const char*>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
    }
    void flags(const QVector<bool>& v)
    {
        number(static_cast<std::int32_t>(v.size()));
        for (bool b : v)
            bytes_.append(b ? '\1' : '\0');
    }
    void translation(const Translation& t)
    {
        number(kLayout);
        number(static_cast<std::int32_t>(t.kind));
        text(t.sql);
        number(static_cast<std::int32_t>(t.columns.size()));
        for (const db::ColumnInfo& c : t.columns) {
            text(c.name);
            number(static_cast<std::int32_t>(c.type));
            text(c.nativeType);
            number(c.size);
            number(c.precision);
            number(c.scale);
        }
        number(static_cast<std::int32_t>(t.columnTypes.size()));
        for (const OraType& type : t.columnTypes) {
            number(static_cast<std::int32_t>(type.kind));
            number(type.size);
            number(type.precision);
            number(type.scale);
            number(type.fixedChar ? 1 : 0);
        }
        number(t.paramCount);
        flags(t.dateParams);
        flags(t.textParams);
        number(t.joinTables);
        number(t.numberBound ? 1 : 0);
        if (t.numberBound)
            translation(*t.numberBound);
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Reads what Writer wrote; anything else (a damaged or foreign entry) ends
// in failed().
class Reader {
public:
    Reader(const char* data, qsizetype size) : data_(data), size_(size) {}

    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == size_; }

    std::int32_t number()
    {
        std::int32_t n = 0;
        if (!take(sizeof n))
            return 0;
        std::memcpy(&n, data_ + at_ - qsizetype(sizeof n), sizeof n);
        return n;
    }
    QString text()
    {
        const std::int32_t length = number();
        if (length < 0 || !take(qsizetype(length) * qsizetype(sizeof(QChar))))
            return {};
        QString s(length, Qt::Uninitialized);
        std::memcpy(s.data(), data_ + at_ - qsizetype(length) * qsizetype(sizeof(QChar)), std::size_t(length) * sizeof(QChar));
        return s;
    }
    QVector<bool> flags()
    {
        const std::int32_t count = number();
        QVector<bool> v;
        if (count < 0 || !take(count))
            return v;
        v.reserve(count);
        for (qsizetype i = at_ - count; i < at_; ++i)
            v.append(data_[i] != 0);
        return v;
    }
    std::shared_ptr<Translation> translation(int depth = 0)
    {
        auto t = std::make_shared<Translation>();
        if (number() != kLayout || number() != static_cast<std::int32_t>(Translation::Kind::Query))
            return nullptr;
        t->sql = text();
        const std::int32_t columns = number();
        for (std::int32_t i = 0; i < columns && !failed_; ++i) {
            db::ColumnInfo c;
            c.name = text();
            c.type = static_cast<db::FieldType>(number());
            c.nativeType = text();
            c.size = number();
            c.precision = number();
            c.scale = number();
            t->columns.append(std::move(c));
        }
        const std::int32_t types = number();
        for (std::int32_t i = 0; i < types && !failed_; ++i) {
            OraType type;
            type.kind = static_cast<OraType::Kind>(number());
            type.size = number();
            type.precision = number();
            type.scale = number();
            type.fixedChar = number() != 0;
            t->columnTypes.append(type);
        }
        t->paramCount = number();
        t->dateParams = flags();
        t->textParams = flags();
        t->joinTables = number();
        if (number() != 0) {
            t->numberBound = depth == 0 ? translation(depth + 1) : nullptr;
            if (!t->numberBound)
                failed_ = true;
        }
        return failed_ ? nullptr : t;
    }

private:
    bool take(qsizetype bytes)
    {
        if (failed_ || bytes > size_ - at_) {
            failed_ = true;
            return false;
        }
        at_ += bytes;
        return true;
    }

    const char* data_;
    qsizetype size_;
    qsizetype at_ = 0;
    bool failed_ = false;
};

// Where an entry is looked for: a digest of the text over its UTF-16
// words, eight bytes at a time. Texts that share it only share the slot;
// the text stored with an entry decides whether it is found.
std::int64_t digestOf(const QString& sql)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(sql.constData());
    const std::size_t size = std::size_t(sql.size()) * sizeof(QChar);
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < size; ++i)
        h = (h ^ bytes[i]) * 0xC4CEB9FE1A85EC53ull;
    return static_cast<std::int64_t>(h);
}

db::SqliteStatementPtr prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return {};
    }
    return db::SqliteStatementPtr(raw);
}

// Leaves a statement ready for its next run whatever became of this one.
struct ResetAfter {
    sqlite3_stmt* statement;
    ~ResetAfter()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

TranslationStore::TranslationStore(QString path, int capacity) : path_(std::move(path)), capacity_(capacity) {}

TranslationStore::~TranslationStore() = default;

QString TranslationStore::pathFor(const QString& databasePath)
{
    return databasePath + QStringLiteral("-translations");
}

bool TranslationStore::keepable(const Translation& translation)
{
    return translation.kind == Translation::Kind::Query && translation.steps.empty()
           && (!translation.numberBound || translation.numberBound->kind == Translation::Kind::Query);
}

bool TranslationStore::ready()
{
    if (db_ || failed_)
        return !failed_;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path_.toUtf8().constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        giveUp();
        return false;
    }
    // Never wait for another process: a locked file is a miss. The log
    // keeps the file whole if a process dies while writing; losing the last
    // entries then costs only their translation.
    sqlite3_busy_timeout(raw, 0);
    sqlite3_exec(raw, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(raw, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (sqlite3_exec(raw,
                     "CREATE TABLE IF NOT EXISTS translation (context BLOB NOT NULL, digest INTEGER NOT NULL, "
                     "source BLOB NOT NULL, body BLOB NOT NULL, PRIMARY KEY (context, digest))",
                     nullptr, nullptr, nullptr)
        != SQLITE_OK) {
        giveUp();
        return false;
    }
    select_ = prepare(raw, "SELECT source, body FROM translation WHERE context = ?1 AND digest = ?2");
    insert_ = prepare(raw, "INSERT OR REPLACE INTO translation (context, digest, source, body) VALUES (?1, ?2, ?3, ?4)");
    trim_ = prepare(raw, "DELETE FROM translation WHERE rowid <= (SELECT max(rowid) FROM translation) - ?1");
    if (!select_ || !insert_ || !trim_) {
        giveUp();
        return false;
    }
    return true;
}

void TranslationStore::giveUp()
{
    trim_.reset();
    insert_.reset();
    select_.reset();
    db_.reset();
    failed_ = true;
}

std::shared_ptr<const Translation> TranslationStore::find(const QByteArray& context, const QString& sql)
{
    if (context.isEmpty() || !ready())
        return nullptr;
    std::shared_ptr<Translation> t;
    int rc = SQLITE_OK;
    {
        sqlite3_stmt* s = select_.get();
        const ResetAfter reset{s};
        sqlite3_bind_blob(s, 1, context.constData(), static_cast<int>(context.size()), SQLITE_STATIC);
        sqlite3_bind_int64(s, 2, digestOf(sql));
        rc = sqlite3_step(s);
        // The digest finds the slot; the text itself decides.
        const qsizetype sourceBytes = sql.size() * qsizetype(sizeof(QChar));
        if (rc == SQLITE_ROW && sqlite3_column_bytes(s, 0) == sourceBytes
            && std::memcmp(sqlite3_column_blob(s, 0), sql.constData(), std::size_t(sourceBytes)) == 0) {
            Reader in(static_cast<const char*>(sqlite3_column_blob(s, 1)), sqlite3_column_bytes(s, 1));
            t = in.translation();
            if (!in.atEnd())
                t.reset();
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
        giveUp();  // a damaged file: no use reading it again
    return t;
}

void TranslationStore::keep(const QByteArray& context, const QString& sql, const Translation& translation)
{
    if (context.isEmpty() || !keepable(translation) || !ready())
        return;
    Writer body;
    body.translation(translation);
    const qsizetype sourceBytes = sql.size() * qsizetype(sizeof(QChar));
    int rc = SQLITE_OK;
    {
        sqlite3_stmt* s = insert_.get();
        const ResetAfter reset{s};
        sqlite3_bind_blob(s, 1, context.constData(), static_cast<int>(context.size()), SQLITE_STATIC);
        sqlite3_bind_int64(s, 2, digestOf(sql));
        sqlite3_bind_blob(s, 3, sql.constData(), static_cast<int>(sourceBytes), SQLITE_STATIC);
        sqlite3_bind_blob(s, 4, body.bytes().constData(), static_cast<int>(body.bytes().size()), SQLITE_STATIC);
        rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) {
            const ResetAfter resetTrim{trim_.get()};
            sqlite3_bind_int(trim_.get(), 1, capacity_);
            rc = sqlite3_step(trim_.get());
        }
    }
    if (rc != SQLITE_DONE && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
        giveUp();
}

}  // namespace platform::oradb
