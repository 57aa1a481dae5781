/*
 * Writes a temporary settings file for a test and puts the earlier environment back when the
 * object goes.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

// A settings file with the given text, named by KORVA_CONFIG while the object
// lives.
class ScopedConfig {
public:
    explicit ScopedConfig(const QByteArray& text)
        : had_(qEnvironmentVariableIsSet("KORVA_CONFIG")), old_(qgetenv("KORVA_CONFIG"))
    {
        QFile file(path());
        if (!dir_.isValid() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            throw std::runtime_error("cannot write the settings file");
        // Set last: if the constructor throws, no destructor runs, and the environment is still
        // untouched.
        qputenv("KORVA_CONFIG", path().toLocal8Bit());
    }
    ~ScopedConfig()
    {
        // An unset variable differs from an empty one, so had_ decides between restoring and
        // removing.
        if (had_)
            qputenv("KORVA_CONFIG", old_);
        else
            qunsetenv("KORVA_CONFIG");
    }
    ScopedConfig(const ScopedConfig&) = delete;
    ScopedConfig& operator=(const ScopedConfig&) = delete;

    QString path() const { return dir_.filePath(QStringLiteral("korva.conf")); }

private:
    QTemporaryDir dir_;
    bool had_;
    QByteArray old_;
};
