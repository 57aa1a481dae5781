#pragma once

#include <QString>

#include <stdexcept>

namespace platform::db {

// Every failure of the dataset layer or of a driver. Database errors keep the
// driver's own text ("ORA-00001: unique constraint ..."), so callers and the
// error dialog can show or translate it.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), message_(message), code_(code) {}

    const QString& message() const noexcept { return message_; }
    // The database's error number (ORA-nnnnn gives nnnnn), 0 when there is none.
    int code() const noexcept { return code_; }

private:
    QString message_;
    int code_;
};

}  // namespace platform::db
