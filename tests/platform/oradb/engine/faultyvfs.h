#pragma once

#include <QString>

#include <atomic>

struct sqlite3_vfs;

namespace platform::oradb::test {

// SQLite's own files as a failing disk shows them: while it lives, every
// connection opened goes through it. It can fill the disk (every write
// fails as a full disk does) and make one database file read-only, as a
// file without write permission is (which root, running the tests, would
// not see).
class FaultyFiles {
public:
    FaultyFiles();
    ~FaultyFiles();
    FaultyFiles(const FaultyFiles&) = delete;
    FaultyFiles& operator=(const FaultyFiles&) = delete;

    void setDiskFull(bool full) { full_ = full; }
    bool diskFull() const { return full_; }
    // The database file at `path` opens read-only from now on; empty for none.
    void setReadOnly(const QString& path);
    const QByteArray& readOnlyPath() const { return readOnly_; }

private:
    sqlite3_vfs* real_ = nullptr;
    std::atomic<bool> full_{false};
    QByteArray readOnly_;
};

}  // namespace platform::oradb::test
