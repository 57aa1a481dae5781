/*
 * Keeps the engine's dictionary in three hash maps, one for tables and views, one for sequences
 * and one for indexes, under keys of the form SCHEMA.NAME. Lookups return pointers to the stored
 * entries, null for a missing key, and adding under a key already present replaces the entry. The
 * add methods do not check whether a name is free; callers ask first. The quoting helpers turn
 * names and texts into tokens for SQLite statements.
 */
#include "catalog.h"

#include "oraerror.h"

#include <QSet>

namespace platform::oradb {

// The comparison is exact, so the caller passes the normalised name: for a column ID, "id" gives
// -1.
int CatalogTable::columnIndex(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == column)
            return i;
    return -1;
}

const CatalogTable* Catalog::table(const QString& key) const
{
    const auto it = tables_.constFind(key);
    return it == tables_.constEnd() ? nullptr : it->get();
}

// The pointer leads into the hash itself, so it must not be kept across a change to the sequences.
const CatalogSequence* Catalog::sequence(const QString& key) const
{
    const auto it = sequences_.constFind(key);
    return it == sequences_.constEnd() ? nullptr : &*it;
}

const CatalogIndex* Catalog::index(const QString& key) const
{
    const auto it = indexes_.constFind(key);
    return it == indexes_.constEnd() ? nullptr : &*it;
}

bool Catalog::exists(const QString& key) const
{
    return tables_.contains(key) || sequences_.contains(key) || indexes_.contains(key);
}

void Catalog::addTable(CatalogTable table)
{
    const QString key = table.key();
    // A new object takes the old one's place instead of being altered, because copies of a Catalog
    // share the tables they point to.
    tables_.insert(key, std::make_shared<CatalogTable>(std::move(table)));
}

void Catalog::addSequence(CatalogSequence sequence)
{
    const QString key = sequence.key();
    sequences_.insert(key, std::move(sequence));
}

void Catalog::addIndex(CatalogIndex index)
{
    const QString key = index.schema + QLatin1Char('.') + index.name;
    indexes_.insert(key, std::move(index));
}

void Catalog::remove(const QString& key)
{
    // The kind is not given, so the key is taken out of all three maps; where it is missing this
    // does nothing.
    tables_.remove(key);
    sequences_.remove(key);
    indexes_.remove(key);
    // Indexes go with their table.
    for (auto it = indexes_.begin(); it != indexes_.end();) {
        if (it->tableKey == key)
            it = indexes_.erase(it);
        else
            ++it;
    }
}

QVector<const CatalogTable*> Catalog::tables() const
{
    QVector<const CatalogTable*> all;
    for (const auto& t : tables_)
        all.push_back(t.get());
    return all;
}

QVector<CatalogIndex> Catalog::indexesOf(const QString& tableKey) const
{
    QVector<CatalogIndex> found;
    for (const auto& index : indexes_)
        if (index.tableKey == tableKey)
            found.push_back(index);
    return found;
}

// A foreign key of the table to itself is left out, so it does not count as a reason to keep the
// table.
QVector<QPair<QString, CatalogConstraint>> Catalog::referencing(const QString& key) const
{
    QVector<QPair<QString, CatalogConstraint>> found;
    for (const auto& t : tables_)
        for (const auto& c : t->constraints)
            if (c.kind == CatalogConstraint::Kind::ForeignKey && c.parentKey == key && t->key() != key)
                found.push_back({t->key(), c});
    return found;
}

const CatalogConstraint* Catalog::uniqueConstraint(const QString& tableKey, const QStringList& columns) const
{
    const CatalogTable* t = table(tableKey);
    if (!t)
        return nullptr;
    // Sets make the order irrelevant: a key over (A, B) is found for (B, A), but not for A alone.
    const QSet<QString> wanted(columns.begin(), columns.end());
    for (const auto& c : t->constraints) {
        if (c.kind != CatalogConstraint::Kind::PrimaryKey && c.kind != CatalogConstraint::Kind::Unique)
            continue;
        if (QSet<QString>(c.columns.begin(), c.columns.end()) == wanted)
            return &c;
    }
    return nullptr;
}

void Catalog::clear()
{
    tables_.clear();
    sequences_.clear();
    indexes_.clear();
}

void raiseViewHasErrors(const CatalogTable& view)
{
    raiseOra(4063, QStringLiteral("view \"%1.%2\" has errors").arg(view.schema, view.name));
}

namespace {

// `text` between two `quote`s with each `quote` in it doubled, built in one
// allocation: translating a wide select quotes thousands of names.
QString quoted(const QString& text, QChar quote)
{
    QString out;
    out.reserve(text.size() + 2);
    out += quote;
    if (!text.contains(quote)) {
        out += text;
    } else {
        for (const QChar c : text) {
            if (c == quote)
                out += quote;
            out += c;
        }
    }
    out += quote;
    return out;
}

}  // namespace

QString quoteName(const QString& name)
{
    return quoted(name, QLatin1Char('"'));
}

QString quoteText(const QString& text)
{
    return quoted(text, QLatin1Char('\''));
}

}  // namespace platform::oradb
