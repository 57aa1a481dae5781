/*
 * Checks how the library's login settings are put together from a settings file and environment
 * variables. Each test points KORVA_LIBRARY_CONFIG at a path in a temporary folder, sets or clears
 * the variables it depends on through Environment, and only then calls
 * LoginSettings::fromEnvironment. The guards put the process's variables back when the test ends,
 * so the tests do not affect one another.
 */
#include "qtprinters.h"

#include "library/loginsettings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

// Sets or clears an environment variable for its lifetime.
class Environment {
public:
    // The old value is saved before set() changes it. An optional keeps a variable that was not
    // set apart from one that was set but empty, so the destructor can restore either state.
    Environment(const char* name, std::optional<QByteArray> value)
        : name_(name)
        , previous_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~Environment() { set(previous_); }
    // A copy would restore the variable a second time, at the end of its own lifetime.
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    void set(const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }

    // Only the pointer is kept, so the name must outlive the guard; the callers pass string
    // literals.
    const char* name_;
    std::optional<QByteArray> previous_;
};

// Two values come from variables and the rest from the file. The user exists in both, KORVA_APP
// and JSILVA, and so does the role password; in both cases the variable is taken.
TEST(LoginSettings, TheEnvironmentWinsOverTheSettingsFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("library.conf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[database]\ndriver=QTSQL\nserver=ERPPROD\nuser=KORVA_APP\npassword=do-arquivo\n"
                   "[role]\npassword=PAPELDOARQUIVO\n");
    }
    Environment config("KORVA_LIBRARY_CONFIG", path.toUtf8());
    // Cleared, so that a value set on the machine running the tests cannot override the one from
    // the file.
    Environment driver("KORVA_DB_DRIVER", std::nullopt);
    Environment server("KORVA_DB_SERVER", std::nullopt);
    Environment user("KORVA_DB_USER", QByteArray("JSILVA"));
    Environment password("KORVA_DB_PASSWORD", std::nullopt);
    Environment role("KORVA_ROLE_PASSWORD", QByteArray("PAPELDOAMBIENTE"));

    const LoginSettings settings = LoginSettings::fromEnvironment();

    EXPECT_EQ(settings.driver, QStringLiteral("QTSQL"));
    EXPECT_EQ(settings.server, QStringLiteral("ERPPROD"));
    EXPECT_EQ(settings.user, QStringLiteral("JSILVA"));
    EXPECT_EQ(settings.password, QStringLiteral("do-arquivo"));
    EXPECT_EQ(settings.rolePassword, QStringLiteral("PAPELDOAMBIENTE"));
    EXPECT_TRUE(settings.unreadableFile.isEmpty());
    // These parameters feed Database1's list, where the connection password belongs but the role
    // password must not appear.
    const QStringList params = settings.designTimeParams();
    EXPECT_TRUE(params.contains(QStringLiteral("SERVER NAME=ERPPROD")));
    EXPECT_TRUE(params.contains(QStringLiteral("PASSWORD=do-arquivo")));
    EXPECT_FALSE(params.join(QLatin1Char('\n')).contains(QStringLiteral("PAPELDOAMBIENTE")))
        << "the role password is no connection parameter";
}

TEST(LoginSettings, FileValuesAreTakenAsWritten)
{
    struct Case {
        const char* what;
        const char* written;  // after "password=" in the file
        const char* read;
    };
    // Commas, semicolons, backslashes and hash signs have no special meaning in a value. Blanks
    // around it are trimmed, "  segredo  " giving "segredo", unless quotes enclose it: then the
    // quotes go and the blanks stay.
    const Case cases[] = {
        {"comma", "abc,def", "abc,def"},
        {"comma and spaces", "abc, def ,g", "abc, def ,g"},
        {"semicolon", "abc;def", "abc;def"},
        {"backslash", R"(ab\cd\\e)", R"(ab\cd\\e)"},
        {"hash", "s3nh#a", "s3nh#a"},
        {"at sign first", "@dmin", "@dmin"},
        {"equals sign", "a=b", "a=b"},
        {"unicode", "senhaçã€", "senhaçã€"},
        {"spaces around", "  segredo  ", "segredo"},
        {"quoted", R"("  a,b;c  ")", "  a,b;c  "},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("library.conf"));
    Environment config("KORVA_LIBRARY_CONFIG", path.toUtf8());
    Environment password("KORVA_DB_PASSWORD", std::nullopt);
    Environment server("KORVA_DB_SERVER", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The server path holds a comma as well, so each case also shows that a value other
            // than the password is kept whole. Lines end in CRLF, and no carriage return may
            // remain in a value.
            file.write(QByteArray("[database]\r\nserver=/dados/erp,producao.db\r\npassword=") + c.written + "\r\n");
        }

        const LoginSettings settings = LoginSettings::fromEnvironment();

        EXPECT_EQ(settings.password, QString::fromUtf8(c.read));
        EXPECT_EQ(settings.server, QStringLiteral("/dados/erp,producao.db"));
    }
}

TEST(LoginSettings, ASettingsFileThatCannotBeReadIsNamed)
{
    QTemporaryDir folder;
    // A folder where the file should be: there, but no file to read.
    const QString path = folder.filePath(QStringLiteral("library.conf"));
    ASSERT_TRUE(QDir().mkpath(path));
    Environment config("KORVA_LIBRARY_CONFIG", path.toUtf8());
    // With the variable cleared the file is the only possible source of the role password, so it
    // stays empty and unreadableFile tells why.
    Environment role("KORVA_ROLE_PASSWORD", std::nullopt);

    const LoginSettings settings = LoginSettings::fromEnvironment();

    EXPECT_TRUE(settings.rolePassword.isEmpty());
    EXPECT_EQ(settings.unreadableFile, path);
}

// A file that does not exist is a normal installation: unreadableFile stays empty, unlike in the
// test above, where something exists at the path but cannot be read.
TEST(LoginSettings, WithoutFileOrVariablesOnlyTheDriverHasADefault)
{
    QTemporaryDir folder;
    Environment config("KORVA_LIBRARY_CONFIG", folder.filePath(QStringLiteral("missing.conf")).toUtf8());
    Environment driver("KORVA_DB_DRIVER", std::nullopt);
    Environment server("KORVA_DB_SERVER", std::nullopt);
    Environment user("KORVA_DB_USER", std::nullopt);
    Environment password("KORVA_DB_PASSWORD", std::nullopt);
    Environment role("KORVA_ROLE_PASSWORD", std::nullopt);

    const LoginSettings settings = LoginSettings::fromEnvironment();

    EXPECT_EQ(settings.driver, QStringLiteral("ORAENGINE"));
    EXPECT_TRUE(settings.server.isEmpty());
    EXPECT_TRUE(settings.user.isEmpty());
    EXPECT_TRUE(settings.password.isEmpty());
    EXPECT_TRUE(settings.rolePassword.isEmpty());
    EXPECT_TRUE(settings.unreadableFile.isEmpty()) << "a missing file is no error";
}

}  // namespace
