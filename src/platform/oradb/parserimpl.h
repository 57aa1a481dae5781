#pragma once

// The recursive-descent parser behind parser.h, shared by the files that
// parse statements, queries and expressions. Internal to the engine.

#include "ast.h"
#include "lexer.h"
#include "oraerror.h"

#include <QSet>

#include <algorithm>

namespace platform::oradb::detail {

// Words that end an expression or a FROM item, so they are never taken as an alias.
const QSet<QString>& reservedWords();

// Nesting the parser takes before it refuses a statement: far beyond what
// SQLite's own parser accepts, far below what the stack would.
constexpr int maxNesting = 200;

class Parser {
public:
    explicit Parser(const QString& sql) : sql_(sql), tokens_(tokenize(sql)) {}

    ast::StatementPtr statement();
    ast::ExprPtr wholeExpression();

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

    // ---- tokens ----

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
    QString name(int code = 904);
    QStringList dottedName(int code = 904);
    int number();
    double signedNumber();

    ast::StatementPtr topStatement();
    void setRole(ast::Statement& s);

    // ---- queries (parsequery.cpp) ----

    std::shared_ptr<ast::Query> query();
    ast::SelectCore selectCore();
    ast::SelectItem selectItem();
    QString displayText(int begin, int end) const;
    ast::TableRef tableRef();
    ast::TableRef tablePrimary();

    // ---- expressions, lowest precedence first (parseexpression.cpp) ----

    ast::ExprPtr expression() { return orExpr(); }
    ast::ExprPtr makeBinary(const QString& op, ast::ExprPtr a, ast::ExprPtr b);
    ast::ExprPtr orExpr();
    ast::ExprPtr andExpr();
    ast::ExprPtr notExpr();
    ast::ExprPtr predicate();
    ast::ExprPtr concatExpr();
    ast::ExprPtr multiplicative();
    ast::ExprPtr unary();

    // ---- operands (parseprimary.cpp) ----

    ast::ExprPtr primary();
    void nameOrCall(ast::Expr& e);
    void caseExpr(ast::Expr& e);
    void trimExpr(ast::Expr& e);
    void castExpr(ast::Expr& e);
    void extractExpr(ast::Expr& e);

    // ---- DML (parsedml.cpp) ----

    void insert(ast::Statement& s);
    void update(ast::Statement& s);
    void remove(ast::Statement& s);

    // ---- DDL (parseddl.cpp, parsetable.cpp) ----

    void create(ast::Statement& s);
    void createSequence(ast::Statement& s);
    void drop(ast::Statement& s);
    void createTable(ast::Statement& s);
    void columnType(ast::ColumnDef& col);
    void columnConstraints(ast::Statement& s, ast::ColumnDef& col);
    void references(ast::ConstraintDef& c);
    void check(ast::ConstraintDef& c);
    QStringList columnList();
    ast::ConstraintDef tableConstraint();

    // ---- blocks (parseblock.cpp) ----

    void block(ast::Statement& s);
    ast::StatementPtr blockStatement();

    const QString& sql_;
    QVector<Token> tokens_;
    int pos_ = 0;
};

}  // namespace platform::oradb::detail
