#include "parser.h"

#include "lexer.h"
#include "oraerror.h"

#include <QSet>

namespace platform::oradb {

using namespace ast;

namespace {

// Words that end an expression or a FROM item, so they are never taken as an alias.
const QSet<QString>& reservedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"),
        QStringLiteral("HAVING"), QStringLiteral("UNION"), QStringLiteral("MINUS"), QStringLiteral("INTERSECT"),
        QStringLiteral("ON"), QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
        QStringLiteral("INNER"), QStringLiteral("FULL"), QStringLiteral("CROSS"), QStringLiteral("AND"),
        QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("CONNECT"), QStringLiteral("START"),
        QStringLiteral("SELECT"), QStringLiteral("INTO"), QStringLiteral("VALUES"), QStringLiteral("SET"),
        QStringLiteral("WHEN"), QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("END"),
        QStringLiteral("AS"), QStringLiteral("IS"), QStringLiteral("IN"), QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE"), QStringLiteral("NULLS"), QStringLiteral("ASC"),
        QStringLiteral("DESC"), QStringLiteral("BY"), QStringLiteral("FOR"), QStringLiteral("WITH"),
        QStringLiteral("DISTINCT"), QStringLiteral("NULL"), QStringLiteral("OUTER"), QStringLiteral("USING"),
        QStringLiteral("EXISTS"), QStringLiteral("CASE"), QStringLiteral("PRIOR"), QStringLiteral("ALL"),
    };
    return words;
}

// Nesting the parser takes before it refuses a statement: far beyond what
// SQLite's own parser accepts, far below what the stack would.
constexpr int maxNesting = 200;

class Parser {
public:
    explicit Parser(const QString& sql) : sql_(sql), tokens_(tokenize(sql)) {}

    StatementPtr statement()
    {
        StatementPtr s = topStatement();
        if (at().is(";") && s->kind == Statement::Kind::Block)
            next();
        if (at().is(";"))
            raiseOra(911, QStringLiteral("invalid character"));
        if (at().kind != TokenKind::End)
            raiseOra(933, QStringLiteral("SQL command not properly ended"));
        return s;
    }

    ExprPtr wholeExpression()
    {
        ExprPtr e = expression();
        if (at().kind != TokenKind::End)
            raiseOra(933, QStringLiteral("SQL command not properly ended"));
        return e;
    }

private:
    // Counts one level of nesting for as long as it lives.
    class Nested {
    public:
        explicit Nested(int& depth) : depth_(depth)
        {
            if (++depth_ > maxNesting) {
                --depth_;
                throw tooDeep();
            }
        }
        ~Nested() { --depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        int& depth_;
    };

    int depth_ = 0;

    const Token& at(int ahead = 0) const
    {
        const int i = std::min(pos_ + ahead, static_cast<int>(tokens_.size()) - 1);
        return tokens_[i];
    }
    const Token& next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool accept(const char* word)
    {
        if (at().is(word)) {
            next();
            return true;
        }
        return false;
    }
    void expectWord(const char* word, int code, const char* text)
    {
        if (!accept(word))
            raiseOra(code, QString::fromLatin1(text));
    }
    void expectClose() { expectWord(")", 907, "missing right parenthesis"); }
    void expectOpen() { expectWord("(", 906, "missing left parenthesis"); }

    bool atName() const
    {
        return at().kind == TokenKind::QuotedName || (at().kind == TokenKind::Word && !reservedWords().contains(at().text));
    }
    QString name(int code = 904)
    {
        if (at().kind == TokenKind::QuotedName || at().kind == TokenKind::Word)
            return next().text;
        if (code == 904)
            raiseOra(904, QStringLiteral("\"%1\": invalid identifier").arg(at().text));
        raiseOra(code, code == 903 ? QStringLiteral("invalid table name") : QStringLiteral("missing expression"));
    }
    QStringList dottedName(int code = 904)
    {
        QStringList parts{name(code)};
        while (at().is(".") && (at(1).kind == TokenKind::Word || at(1).kind == TokenKind::QuotedName)) {
            next();
            parts << next().text;
        }
        return parts;
    }
    int number()
    {
        if (at().kind != TokenKind::Number)
            raiseOra(2017, QStringLiteral("integer value required"));
        return next().text.toInt();
    }
    double signedNumber()
    {
        bool negative = false;
        if (accept("-"))
            negative = true;
        if (at().kind != TokenKind::Number)
            raiseOra(2017, QStringLiteral("integer value required"));
        const double v = next().text.toDouble();
        return negative ? -v : v;
    }

    StatementPtr topStatement()
    {
        const Token& t = at();
        auto s = std::make_unique<Statement>();
        s->begin = t.begin;
        if (t.is("SELECT") || t.is("(") || t.is("WITH")) {
            s->kind = Statement::Kind::Select;
            s->query = query();
        } else if (t.is("INSERT")) {
            insert(*s);
        } else if (t.is("UPDATE")) {
            update(*s);
        } else if (t.is("DELETE")) {
            remove(*s);
        } else if (t.is("CREATE")) {
            create(*s);
        } else if (t.is("DROP")) {
            drop(*s);
        } else if (t.is("BEGIN")) {
            block(*s);
        } else if (t.is("SET") && at(1).is("ROLE")) {
            setRole(*s);
        } else if (t.is("COMMIT")) {
            next();
            accept("WORK");
            s->kind = Statement::Kind::Commit;
        } else if (t.is("ROLLBACK")) {
            next();
            accept("WORK");
            s->kind = Statement::Kind::Rollback;
        } else {
            raiseOra(900, QStringLiteral("invalid SQL statement"));
        }
        s->end = at().begin;
        return s;
    }

    // ---- queries ----

    std::shared_ptr<Query> query()
    {
        if (at().is("WITH"))
            raiseOra(900, QStringLiteral("invalid SQL statement"));
        const Nested nested(depth_);
        auto q = std::make_shared<Query>();
        q->cores.push_back(selectCore());
        for (;;) {
            QString op;
            if (accept("UNION"))
                op = accept("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
            else if (accept("MINUS"))
                op = QStringLiteral("MINUS");
            else if (accept("INTERSECT"))
                op = QStringLiteral("INTERSECT");
            else
                break;
            q->setOps.push_back(op);
            q->cores.push_back(selectCore());
        }
        if (accept("ORDER")) {
            expectWord("BY", 924, "missing BY keyword");
            do {
                OrderItem item;
                item.expr = expression();
                if (accept("DESC"))
                    item.desc = true;
                else
                    accept("ASC");
                if (accept("NULLS")) {
                    if (accept("FIRST"))
                        item.nulls = 1;
                    else if (accept("LAST"))
                        item.nulls = 2;
                    else
                        raiseOra(933, QStringLiteral("SQL command not properly ended"));
                }
                q->orderBy.push_back(std::move(item));
            } while (accept(","));
        }
        if (at().is("FOR") || at().is("CONNECT") || at().is("START"))
            raiseOra(900, QStringLiteral("invalid SQL statement"));
        return q;
    }

    SelectCore selectCore()
    {
        const Nested nested(depth_);
        if (accept("(")) {
            // A parenthesised query as a member of a compound: only a plain one.
            SelectCore core = selectCore();
            expectClose();
            return core;
        }
        expectWord("SELECT", 928, "missing SELECT keyword");
        SelectCore core;
        if (accept("DISTINCT") || accept("UNIQUE"))
            core.distinct = true;
        else
            accept("ALL");
        do
            core.items.push_back(selectItem());
        while (accept(","));
        if (!accept("FROM"))
            raiseOra(923, QStringLiteral("FROM keyword not found where expected"));
        do
            core.from.push_back(tableRef());
        while (accept(","));
        if (accept("WHERE"))
            core.where = expression();
        if (accept("GROUP")) {
            expectWord("BY", 924, "missing BY keyword");
            do
                core.groupBy.push_back(expression());
            while (accept(","));
        }
        if (accept("HAVING"))
            core.having = expression();
        return core;
    }

    SelectItem selectItem()
    {
        SelectItem item;
        if (at().is("*")) {
            next();
            return item;
        }
        // t.* and s.t.*
        int ahead = 0;
        while ((at(ahead).kind == TokenKind::Word || at(ahead).kind == TokenKind::QuotedName) && at(ahead + 1).is("."))
            ahead += 2;
        if (ahead > 0 && at(ahead).is("*")) {
            for (int i = 0; i < ahead; i += 2) {
                item.starOwner << next().text;
                next();
            }
            next();
            return item;
        }
        const int begin = at().begin;
        item.expr = expression();
        item.display = displayText(begin, tokens_[pos_ - 1].end);
        if (accept("AS")) {
            item.alias = name();
        } else if (atName()) {
            item.alias = next().text;
        }
        return item;
    }

    // Oracle names an unaliased expression column by its text: upper case
    // outside quotes, blanks dropped.
    QString displayText(int begin, int end) const
    {
        QString out;
        bool inString = false;
        bool inName = false;
        for (int i = begin; i < end; ++i) {
            const QChar c = sql_[i];
            if (c == QLatin1Char('\'') && !inName)
                inString = !inString;
            else if (c == QLatin1Char('"') && !inString) {
                inName = !inName;
                continue;
            }
            if (inString || inName)
                out += c;
            else if (!c.isSpace())
                out += c.toUpper();
        }
        return out;
    }

    TableRef tableRef()
    {
        TableRef ref = tablePrimary();
        for (;;) {
            bool left = false;
            if (accept("LEFT")) {
                accept("OUTER");
                left = true;
            } else if (at().is("RIGHT") || at().is("FULL") || at().is("CROSS") || at().is("NATURAL")) {
                raiseOra(900, QStringLiteral("invalid SQL statement"));
            } else {
                accept("INNER");
            }
            if (!accept("JOIN")) {
                if (left)
                    raiseOra(905, QStringLiteral("missing keyword"));
                break;
            }
            TableRef::Join join;
            join.left = left;
            join.table = tablePrimary();
            expectWord("ON", 905, "missing keyword");
            join.on = expression();
            ref.joins.push_back(std::move(join));
        }
        return ref;
    }

    TableRef tablePrimary()
    {
        TableRef ref;
        if (accept("(")) {
            ref.query = query();
            expectClose();
        } else {
            if (!atName())
                raiseOra(903, QStringLiteral("invalid table name"));
            ref.names = dottedName(903);
        }
        if (at().is("AS"))
            raiseOra(933, QStringLiteral("SQL command not properly ended"));  // Oracle has no AS before a table alias
        if (atName())
            ref.alias = next().text;
        return ref;
    }

    // ---- expressions, lowest precedence first ----

    ExprPtr expression() { return orExpr(); }

    ExprPtr makeBinary(const QString& op, ExprPtr a, ExprPtr b)
    {
        auto e = std::make_unique<Expr>();
        e->kind = Expr::Kind::Binary;
        e->op = op;
        e->begin = a->begin;
        e->end = b->end;
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }

    ExprPtr orExpr()
    {
        ExprPtr e = andExpr();
        while (accept("OR"))
            e = makeBinary(QStringLiteral("OR"), std::move(e), andExpr());
        return e;
    }

    ExprPtr andExpr()
    {
        ExprPtr e = notExpr();
        while (accept("AND"))
            e = makeBinary(QStringLiteral("AND"), std::move(e), notExpr());
        return e;
    }

    ExprPtr notExpr()
    {
        const Nested nested(depth_);
        if (at().is("NOT")) {
            const int begin = next().begin;
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::Unary;
            e->op = QStringLiteral("NOT");
            e->args.push_back(notExpr());
            e->begin = begin;
            e->end = e->args[0]->end;
            return e;
        }
        return predicate();
    }

    ExprPtr predicate()
    {
        if (at().is("EXISTS")) {
            const int begin = next().begin;
            expectOpen();
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::Exists;
            e->query = query();
            expectClose();
            e->begin = begin;
            e->end = tokens_[pos_ - 1].end;
            return e;
        }
        ExprPtr left = concatExpr();
        for (;;) {
            static const char* const comparisons[] = {"=", "<>", "!=", "^=", "<", "<=", ">", ">="};
            bool matched = false;
            for (const char* op : comparisons) {
                if (at().is(op)) {
                    next();
                    QString o = QString::fromLatin1(op);
                    if (o == QLatin1String("!=") || o == QLatin1String("^="))
                        o = QStringLiteral("<>");
                    if (at().is("ANY") || at().is("SOME") || at().is("ALL"))
                        raiseOra(900, QStringLiteral("invalid SQL statement"));
                    left = makeBinary(o, std::move(left), concatExpr());
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
            const int save = pos_;
            const bool negated = accept("NOT");
            if (accept("IS")) {
                if (negated)
                    raiseOra(908, QStringLiteral("missing NULL keyword"));
                auto e = std::make_unique<Expr>();
                e->kind = Expr::Kind::IsNull;
                e->negated = accept("NOT");
                expectWord("NULL", 908, "missing NULL keyword");
                e->begin = left->begin;
                e->end = tokens_[pos_ - 1].end;
                e->args.push_back(std::move(left));
                left = std::move(e);
                continue;
            }
            if (accept("LIKE")) {
                auto e = std::make_unique<Expr>();
                e->kind = Expr::Kind::Like;
                e->negated = negated;
                e->begin = left->begin;
                e->args.push_back(std::move(left));
                e->args.push_back(concatExpr());
                if (accept("ESCAPE"))
                    e->args.push_back(concatExpr());
                e->end = e->args.back()->end;
                left = std::move(e);
                continue;
            }
            if (accept("BETWEEN")) {
                auto e = std::make_unique<Expr>();
                e->kind = Expr::Kind::Between;
                e->negated = negated;
                e->begin = left->begin;
                e->args.push_back(std::move(left));
                e->args.push_back(concatExpr());
                expectWord("AND", 905, "missing keyword");
                e->args.push_back(concatExpr());
                e->end = e->args.back()->end;
                left = std::move(e);
                continue;
            }
            if (accept("IN")) {
                expectOpen();
                auto e = std::make_unique<Expr>();
                e->negated = negated;
                e->begin = left->begin;
                e->args.push_back(std::move(left));
                if (at().is("SELECT")) {
                    e->kind = Expr::Kind::InQuery;
                    e->query = query();
                } else {
                    e->kind = Expr::Kind::InList;
                    do
                        e->args.push_back(expression());
                    while (accept(","));
                    if (e->args.size() > 1001)
                        raiseOra(1795, QStringLiteral("maximum number of expressions in a list is 1000"));
                }
                expectClose();
                e->end = tokens_[pos_ - 1].end;
                left = std::move(e);
                continue;
            }
            pos_ = save;
            break;
        }
        return left;
    }

    // Oracle gives ||, binary + and binary - one precedence, left to right.
    ExprPtr concatExpr()
    {
        ExprPtr e = multiplicative();
        for (;;) {
            if (at().is("+") || at().is("-") || at().is("||")) {
                const QString op = next().text;
                e = makeBinary(op, std::move(e), multiplicative());
            } else {
                return e;
            }
        }
    }

    ExprPtr multiplicative()
    {
        ExprPtr e = unary();
        for (;;) {
            if (at().is("*") || at().is("/")) {
                const QString op = next().text;
                e = makeBinary(op, std::move(e), unary());
            } else {
                return e;
            }
        }
    }

    ExprPtr unary()
    {
        const Nested nested(depth_);
        if (at().is("-") || at().is("+")) {
            const Token& t = next();
            auto e = std::make_unique<Expr>();
            e->kind = Expr::Kind::Unary;
            e->op = t.text;
            e->begin = t.begin;
            e->args.push_back(unary());
            e->end = e->args[0]->end;
            return e;
        }
        return primary();
    }

    ExprPtr primary()
    {
        const Token& t = at();
        auto e = std::make_unique<Expr>();
        e->begin = t.begin;
        switch (t.kind) {
        case TokenKind::Number:
            e->kind = Expr::Kind::Number;
            e->text = next().text;
            break;
        case TokenKind::String:
            e->kind = Expr::Kind::String;
            e->text = next().text;
            break;
        case TokenKind::Param:
            e->kind = Expr::Kind::Param;
            e->param = next().param;
            break;
        case TokenKind::Symbol:
            if (t.is("(")) {
                next();
                if (at().is("SELECT")) {
                    e->kind = Expr::Kind::ScalarQuery;
                    e->query = query();
                    expectClose();
                } else {
                    e = expression();
                    expectClose();
                    e->begin = t.begin;
                }
                break;
            }
            raiseOra(936, QStringLiteral("missing expression"));
        case TokenKind::QuotedName:
        case TokenKind::Word:
            if (t.kind == TokenKind::Word) {
                if (t.is("NULL")) {
                    next();
                    e->kind = Expr::Kind::Null;
                    break;
                }
                if (t.is("CASE")) {
                    caseExpr(*e);
                    break;
                }
                if (t.is("DATE") && at(1).kind == TokenKind::String) {
                    // DATE 'YYYY-MM-DD' literal
                    next();
                    auto lit = std::make_unique<Expr>();
                    lit->kind = Expr::Kind::String;
                    lit->text = next().text;
                    auto fmt = std::make_unique<Expr>();
                    fmt->kind = Expr::Kind::String;
                    fmt->text = QStringLiteral("YYYY-MM-DD");
                    e->kind = Expr::Kind::Call;
                    e->names = QStringList{QStringLiteral("TO_DATE")};
                    e->args.push_back(std::move(lit));
                    e->args.push_back(std::move(fmt));
                    break;
                }
                if (t.is("TRIM") && at(1).is("(")) {
                    trimExpr(*e);
                    break;
                }
                if (reservedWords().contains(t.text))
                    raiseOra(936, QStringLiteral("missing expression"));
            }
            nameOrCall(*e);
            break;
        case TokenKind::End:
            raiseOra(936, QStringLiteral("missing expression"));
        }
        e->end = tokens_[pos_ - 1].end;
        return e;
    }

    void nameOrCall(Expr& e)
    {
        e.names << next().text;
        while (at().is(".") && (at(1).kind == TokenKind::Word || at(1).kind == TokenKind::QuotedName)) {
            next();
            e.names << next().text;
        }
        if (e.names.size() > 3)
            raiseOra(904, QStringLiteral("\"%1\": invalid identifier").arg(e.names.join(QLatin1Char('.'))));
        if (at().is("(") && at(1).is("+") && at(2).is(")")) {
            pos_ += 3;
            e.kind = Expr::Kind::Name;
            e.outerMark = true;
            return;
        }
        if (!at().is("(")) {
            e.kind = Expr::Kind::Name;
            return;
        }
        next();
        e.kind = Expr::Kind::Call;
        if (at().is(")")) {
            next();
            return;
        }
        if (at().is("*")) {
            next();
            e.star = true;
            expectClose();
            return;
        }
        if (accept("DISTINCT"))
            e.distinct = true;
        else
            accept("ALL");
        do
            e.args.push_back(expression());
        while (accept(","));
        expectClose();
    }

    void caseExpr(Expr& e)
    {
        next();
        e.kind = Expr::Kind::Case;
        if (!at().is("WHEN")) {
            e.hasOperand = true;
            e.args.push_back(expression());
        }
        if (!at().is("WHEN"))
            raiseOra(905, QStringLiteral("missing keyword"));
        while (accept("WHEN")) {
            e.args.push_back(expression());
            expectWord("THEN", 905, "missing keyword");
            e.args.push_back(expression());
        }
        if (accept("ELSE")) {
            e.hasElse = true;
            e.args.push_back(expression());
        }
        expectWord("END", 905, "missing keyword");
    }

    void trimExpr(Expr& e)
    {
        next();
        next();
        e.kind = Expr::Kind::Trim;
        e.text = QStringLiteral("B");
        bool explicitMode = true;
        if (accept("LEADING"))
            e.text = QStringLiteral("L");
        else if (accept("TRAILING"))
            e.text = QStringLiteral("T");
        else if (!accept("BOTH"))
            explicitMode = false;
        if (explicitMode && accept("FROM")) {
            e.args.push_back(expression());
        } else {
            ExprPtr first = expression();
            if (accept("FROM")) {
                e.args.push_back(std::move(first));
                e.args.push_back(expression());
            } else {
                if (explicitMode)
                    raiseOra(907, QStringLiteral("missing right parenthesis"));
                e.args.push_back(std::move(first));
            }
        }
        expectClose();
    }

    // ---- DML ----

    void insert(Statement& s)
    {
        next();
        expectWord("INTO", 925, "missing INTO keyword");
        s.kind = Statement::Kind::Insert;
        s.names = dottedName(903);
        if (atName() && !at().is("VALUES"))
            s.alias = next().text;
        if (accept("(")) {
            do
                s.columns << name();
            while (accept(","));
            expectClose();
        }
        if (accept("VALUES")) {
            expectOpen();
            do
                s.values.push_back(expression());
            while (accept(","));
            expectClose();
        } else if (at().is("SELECT") || at().is("(")) {
            s.query = query();
        } else {
            raiseOra(926, QStringLiteral("missing VALUES keyword"));
        }
    }

    void update(Statement& s)
    {
        next();
        s.kind = Statement::Kind::Update;
        s.names = dottedName(903);
        if (atName())
            s.alias = next().text;
        expectWord("SET", 971, "missing SET keyword");
        do {
            if (at().is("("))
                raiseOra(900, QStringLiteral("invalid SQL statement"));
            QStringList target = dottedName();
            if (target.size() > 1 && !s.alias.isEmpty() && target.size() == 2 && target[0] == s.alias)
                target.removeFirst();
            if (target.size() != 1)
                raiseOra(904, QStringLiteral("\"%1\": invalid identifier").arg(target.join(QLatin1Char('.'))));
            s.columns << target[0];
            expectWord("=", 927, "missing equal sign");
            s.values.push_back(expression());
        } while (accept(","));
        if (accept("WHERE"))
            s.where = expression();
    }

    void remove(Statement& s)
    {
        next();
        accept("FROM");
        s.kind = Statement::Kind::Delete;
        s.names = dottedName(903);
        if (atName())
            s.alias = next().text;
        if (accept("WHERE"))
            s.where = expression();
    }

    // ---- DDL ----

    void create(Statement& s)
    {
        next();
        if (accept("OR")) {
            expectWord("REPLACE", 922, "missing or invalid option");
            s.orReplace = true;
        }
        if (accept("GLOBAL")) {
            expectWord("TEMPORARY", 905, "missing keyword");
            s.temporary = true;
            if (!at().is("TABLE"))
                raiseOra(905, QStringLiteral("missing keyword"));
        }
        if (accept("TABLE")) {
            createTable(s);
        } else if (accept("VIEW") || (accept("FORCE") && accept("VIEW"))) {
            s.kind = Statement::Kind::CreateView;
            s.names = dottedName(903);
            if (accept("(")) {
                do
                    s.columns << name();
                while (accept(","));
                expectClose();
            }
            expectWord("AS", 905, "missing keyword");
            s.query = query();
        } else if (accept("SEQUENCE")) {
            createSequence(s);
        } else if (at().is("UNIQUE") || at().is("INDEX")) {
            s.unique = accept("UNIQUE");
            expectWord("INDEX", 901, "invalid CREATE command");
            s.kind = Statement::Kind::CreateIndex;
            s.names = dottedName(903);
            expectWord("ON", 969, "missing ON keyword");
            s.indexTable = dottedName(903);
            expectOpen();
            do {
                s.columns << name();
                accept("ASC");
                if (at().is("DESC"))
                    raiseOra(900, QStringLiteral("invalid SQL statement"));
            } while (accept(","));
            expectClose();
        } else {
            raiseOra(901, QStringLiteral("invalid CREATE command"));
        }
        if (s.orReplace && s.kind != Statement::Kind::CreateView)
            raiseOra(922, QStringLiteral("missing or invalid option"));
    }

    void createTable(Statement& s)
    {
        s.kind = Statement::Kind::CreateTable;
        s.names = dottedName(903);
        expectOpen();
        do {
            if (at().is("CONSTRAINT") || at().is("PRIMARY") || at().is("UNIQUE") || at().is("FOREIGN") ||
                at().is("CHECK")) {
                s.constraints.push_back(tableConstraint());
                continue;
            }
            ColumnDef col;
            col.name = name();
            columnType(col);
            columnConstraints(s, col);
            s.columnDefs.push_back(std::move(col));
        } while (accept(","));
        expectClose();
        if (s.temporary && accept("ON")) {
            expectWord("COMMIT", 905, "missing keyword");
            if (accept("PRESERVE"))
                s.onCommitDelete = false;
            else
                expectWord("DELETE", 905, "missing keyword");
            expectWord("ROWS", 905, "missing keyword");
        }
    }

    void columnType(ColumnDef& col)
    {
        if (at().kind != TokenKind::Word)
            raiseOra(902, QStringLiteral("invalid datatype"));
        QString type = next().text;
        if (type == QLatin1String("VARCHAR"))
            type = QStringLiteral("VARCHAR2");
        if (type == QLatin1String("INTEGER") || type == QLatin1String("INT") || type == QLatin1String("SMALLINT")) {
            col.typeName = QStringLiteral("NUMBER");
            col.size = 38;
            col.scale = 0;
            return;
        }
        if (type == QLatin1String("DECIMAL") || type == QLatin1String("NUMERIC"))
            type = QStringLiteral("NUMBER");
        if (type == QLatin1String("LONG") && at().is("RAW")) {
            next();
            type = QStringLiteral("BLOB");
        }
        static const QSet<QString> known = {
            QStringLiteral("NUMBER"), QStringLiteral("VARCHAR2"), QStringLiteral("NVARCHAR2"), QStringLiteral("CHAR"),
            QStringLiteral("NCHAR"), QStringLiteral("DATE"), QStringLiteral("BLOB"), QStringLiteral("CLOB"),
            QStringLiteral("FLOAT"), QStringLiteral("RAW"), QStringLiteral("LONG"), QStringLiteral("TIMESTAMP"),
        };
        if (!known.contains(type))
            raiseOra(902, QStringLiteral("invalid datatype"));
        col.typeName = type;
        if (accept("(")) {
            if (type == QLatin1String("NUMBER") && at().is("*")) {
                next();
                col.size = -1;
            } else {
                col.size = number();
            }
            accept("BYTE") || accept("CHAR");
            if (accept(","))
                col.scale = static_cast<int>(signedNumber());
            expectClose();
        }
        if ((type == QLatin1String("VARCHAR2") || type == QLatin1String("NVARCHAR2") || type == QLatin1String("RAW")) &&
            col.size < 0)
            raiseOra(906, QStringLiteral("missing left parenthesis"));
        if ((type == QLatin1String("CHAR") || type == QLatin1String("NCHAR")) && col.size < 0)
            col.size = 1;
        if (type == QLatin1String("NUMBER") && col.size > 38)
            raiseOra(1727, QStringLiteral("numeric precision specifier is out of range (1 to 38)"));
        if (type == QLatin1String("VARCHAR2") && (col.size < 1 || col.size > 4000))
            raiseOra(910, QStringLiteral("specified length too long for its datatype"));
    }

    void columnConstraints(Statement& s, ColumnDef& col)
    {
        for (;;) {
            if (accept("DEFAULT")) {
                const int begin = at().begin;
                col.defaultValue = concatExpr();
                col.defaultText = sql_.mid(begin, tokens_[pos_ - 1].end - begin);
                continue;
            }
            QString constraintName;
            if (accept("CONSTRAINT"))
                constraintName = name();
            if (accept("NOT")) {
                expectWord("NULL", 908, "missing NULL keyword");
                col.notNull = true;
                if (!constraintName.isEmpty()) {
                    ConstraintDef c;
                    c.kind = ConstraintDef::Kind::NotNull;
                    c.name = constraintName;
                    c.columns << col.name;
                    s.constraints.push_back(std::move(c));
                }
            } else if (accept("NULL")) {
            } else if (accept("PRIMARY")) {
                expectWord("KEY", 905, "missing keyword");
                ConstraintDef c;
                c.kind = ConstraintDef::Kind::PrimaryKey;
                c.name = constraintName;
                c.columns << col.name;
                s.constraints.push_back(std::move(c));
            } else if (accept("UNIQUE")) {
                ConstraintDef c;
                c.kind = ConstraintDef::Kind::Unique;
                c.name = constraintName;
                c.columns << col.name;
                s.constraints.push_back(std::move(c));
            } else if (at().is("REFERENCES")) {
                ConstraintDef c;
                c.kind = ConstraintDef::Kind::ForeignKey;
                c.name = constraintName;
                c.columns << col.name;
                references(c);
                s.constraints.push_back(std::move(c));
            } else if (at().is("CHECK")) {
                ConstraintDef c;
                c.name = constraintName;
                check(c);
                s.constraints.push_back(std::move(c));
            } else {
                if (!constraintName.isEmpty())
                    raiseOra(902, QStringLiteral("invalid datatype"));
                return;
            }
        }
    }

    void references(ConstraintDef& c)
    {
        expectWord("REFERENCES", 905, "missing keyword");
        c.refTable = dottedName(903);
        if (accept("(")) {
            do
                c.refColumns << name();
            while (accept(","));
            expectClose();
        }
        if (accept("ON")) {
            expectWord("DELETE", 905, "missing keyword");
            expectWord("CASCADE", 905, "missing keyword");
            c.onDeleteCascade = true;
        }
    }

    void check(ConstraintDef& c)
    {
        expectWord("CHECK", 905, "missing keyword");
        c.kind = ConstraintDef::Kind::Check;
        expectOpen();
        const int begin = at().begin;
        c.check = expression();
        c.checkText = sql_.mid(begin, tokens_[pos_ - 1].end - begin);
        expectClose();
    }

    QStringList columnList()
    {
        QStringList columns;
        expectOpen();
        do
            columns << name();
        while (accept(","));
        expectClose();
        return columns;
    }

    ConstraintDef tableConstraint()
    {
        ConstraintDef c;
        if (accept("CONSTRAINT"))
            c.name = name();
        if (accept("PRIMARY")) {
            expectWord("KEY", 905, "missing keyword");
            c.kind = ConstraintDef::Kind::PrimaryKey;
            c.columns = columnList();
        } else if (accept("UNIQUE")) {
            c.kind = ConstraintDef::Kind::Unique;
            c.columns = columnList();
        } else if (accept("FOREIGN")) {
            expectWord("KEY", 905, "missing keyword");
            c.kind = ConstraintDef::Kind::ForeignKey;
            c.columns = columnList();
            references(c);
        } else if (at().is("CHECK")) {
            check(c);
        } else {
            raiseOra(902, QStringLiteral("invalid datatype"));
        }
        return c;
    }

    void createSequence(Statement& s)
    {
        s.kind = Statement::Kind::CreateSequence;
        s.names = dottedName(903);
        for (;;) {
            if (accept("START")) {
                expectWord("WITH", 905, "missing keyword");
                s.startWith = signedNumber();
                s.hasStart = true;
            } else if (accept("INCREMENT")) {
                expectWord("BY", 905, "missing keyword");
                s.incrementBy = signedNumber();
                if (s.incrementBy == 0)
                    raiseOra(4002, QStringLiteral("INCREMENT must be a non-zero integer"));
            } else if (accept("MINVALUE")) {
                s.minValue = signedNumber();
                s.hasMin = true;
            } else if (accept("MAXVALUE")) {
                s.maxValue = signedNumber();
                s.hasMax = true;
            } else if (accept("CACHE")) {
                number();
            } else if (accept("CYCLE")) {
                s.cycle = true;
            } else if (accept("NOMINVALUE") || accept("NOMAXVALUE") || accept("NOCACHE") || accept("NOCYCLE") ||
                       accept("ORDER") || accept("NOORDER")) {
            } else {
                break;
            }
        }
        if (s.incrementBy < 0) {
            if (!s.hasMax)
                s.maxValue = -1;
            if (!s.hasMin)
                s.minValue = -1e26;
        }
        if (!s.hasStart)
            s.startWith = s.incrementBy > 0 ? s.minValue : s.maxValue;
        if (s.minValue > s.maxValue)
            raiseOra(4004, QStringLiteral("MINVALUE must be less than MAXVALUE"));
        if (s.startWith < s.minValue)
            raiseOra(4006, QStringLiteral("START WITH cannot be less than MINVALUE"));
        if (s.startWith > s.maxValue)
            raiseOra(4008, QStringLiteral("START WITH cannot be more than MAXVALUE"));
    }

    void drop(Statement& s)
    {
        next();
        s.kind = Statement::Kind::Drop;
        if (at().is("TABLE") || at().is("VIEW") || at().is("SEQUENCE") || at().is("INDEX"))
            s.objectKind = next().text;
        else
            raiseOra(950, QStringLiteral("invalid DROP option"));
        s.names = dottedName(903);
        if (s.objectKind == QLatin1String("TABLE") && accept("CASCADE")) {
            expectWord("CONSTRAINTS", 905, "missing keyword");
            s.cascadeConstraints = true;
        }
        if (s.objectKind == QLatin1String("TABLE"))
            accept("PURGE");
    }

    // ---- blocks ----

    void block(Statement& s)
    {
        const Nested nested(depth_);
        next();
        s.kind = Statement::Kind::Block;
        while (!at().is("END")) {
            if (at().kind == TokenKind::End)
                raiseOra(6550, QStringLiteral("line 1, column %1:\nPLS-00103: Encountered the symbol \"end-of-file\"")
                                   .arg(at().begin + 1));
            s.body.push_back(blockStatement());
            if (!accept(";"))
                raiseOra(6550, QStringLiteral("line 1, column %1:\nPLS-00103: Encountered the symbol \"%2\" when "
                                              "expecting one of the following: ;")
                                   .arg(at().begin + 1)
                                   .arg(at().kind == TokenKind::End ? QStringLiteral("end-of-file") : at().text));
        }
        next();
        if (!at().is(";"))
            raiseOra(6550, QStringLiteral("line 1, column %1:\nPLS-00103: Encountered the symbol \"end-of-file\" "
                                          "when expecting one of the following: ;")
                               .arg(at().begin + 1));
    }

    StatementPtr blockStatement()
    {
        auto s = std::make_unique<Statement>();
        s->begin = at().begin;
        if (at().is("NULL")) {
            next();
            s->kind = Statement::Kind::Null;
        } else if (at().is("INSERT")) {
            insert(*s);
        } else if (at().is("UPDATE")) {
            update(*s);
        } else if (at().is("DELETE")) {
            remove(*s);
        } else if (at().is("BEGIN")) {
            block(*s);
        } else if (at().is("COMMIT")) {
            next();
            s->kind = Statement::Kind::Commit;
        } else if (at().is("ROLLBACK")) {
            next();
            s->kind = Statement::Kind::Rollback;
        } else if (at().kind == TokenKind::Word || at().kind == TokenKind::QuotedName) {
            s->kind = Statement::Kind::Call;
            s->names = dottedName();
            if (accept("(")) {
                s->hasArgs = true;
                if (!at().is(")")) {
                    do
                        s->values.push_back(expression());
                    while (accept(","));
                }
                expectClose();
            }
        } else {
            raiseOra(6550, QStringLiteral("line 1, column %1:\nPLS-00103: Encountered the symbol \"%2\"")
                               .arg(at().begin + 1)
                               .arg(at().text));
        }
        s->end = at().begin;
        return s;
    }

    void setRole(Statement& s)
    {
        next();
        next();
        s.kind = Statement::Kind::SetRole;
        s.role = name();
        if (accept("IDENTIFIED")) {
            expectWord("BY", 924, "missing BY keyword");
            if (at().kind != TokenKind::Word && at().kind != TokenKind::QuotedName)
                raiseOra(988, QStringLiteral("missing or invalid password(s)"));
            // The password keeps its case: Oracle 11g passwords are case sensitive.
            const Token& t = next();
            s.password = t.kind == TokenKind::QuotedName ? t.text : sql_.mid(t.begin, t.end - t.begin);
        }
    }

    const QString& sql_;
    QVector<Token> tokens_;
    int pos_ = 0;
};

}  // namespace

ast::StatementPtr parseStatement(const QString& sql)
{
    Parser parser(sql);
    return parser.statement();
}

ast::ExprPtr parseExpression(const QString& sql)
{
    Parser parser(sql);
    return parser.wholeExpression();
}

}  // namespace platform::oradb
