#pragma once

#include "platform/oradb/session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct sqlite3;

namespace platform::oradb::test {

// One expression and what Oracle gives for it, as OraSql::show prints it.
struct Case {
    std::string expression;
    const char* expected;
};

// An in-memory SQLite connection with the Oracle functions registered on a
// session of its own. show() runs "SELECT <expression>" and prints the
// result: NULL as "<null>", integers and texts as they are, reals as "r:"
// and their shortest form, errors as their message. In expressions,
// dt('YYYY-MM-DD HH24:MI:SS') stands for that date.
class OraSql : public ::testing::Test {
protected:
    OraSql();
    ~OraSql() override;

    std::string show(const std::string& expression);
    // A date expression printed as YYYY-MM-DD HH24:MI:SS.
    std::string showDate(const std::string& expression);
    void expectAll(std::initializer_list<Case> cases);
    void expectDates(std::initializer_list<Case> cases);
    void useBrazilianSession();

    SessionSettings session;
    sqlite3* db = nullptr;
};

}  // namespace platform::oradb::test
