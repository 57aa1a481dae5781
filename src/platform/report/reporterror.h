#pragma once

#include <QString>

#include <stdexcept>

namespace platform::report {

// A report that cannot be generated, printed or written; the message is
// meant for the user and names what failed.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace platform::report
