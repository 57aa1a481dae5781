// Parsing of anonymous BEGIN ... END; blocks.

#include "parserimpl.h"

namespace platform::oradb::detail {

using namespace ast;

void Parser::block(Statement& s)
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

StatementPtr Parser::blockStatement()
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

}  // namespace platform::oradb::detail
