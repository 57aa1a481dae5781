#pragma once

#include <QString>

#include <optional>

struct sqlite3;

namespace platform::oradb {

// A sequence as the file keeps it: the next value it hands out and its rules.
// The file is the only authority: every value handed out was first counted
// there, by a transaction committed or one holding the file's write lock.
struct SequenceState {
    QString key;
    double next = 1;
    double increment = 1;
    double minValue = 1;
    double maxValue = 1e27;
    bool cycle = false;

    // The value to hand out, moving `next` past it: Oracle's limits and
    // cycling, ORA-08004 past the limit of a sequence that does not cycle.
    double take();
};

// The sequence's row of the file, read in the connection's transaction;
// none when the sequence is not there.
std::optional<SequenceState> readSequence(sqlite3* db, const QString& key);
// Writes the sequence's next value in the connection's transaction.
void writeSequence(sqlite3* db, const SequenceState& sequence);

// Takes one value in a transaction of its own on `db`, a connection that
// holds no transaction: committed before the value is returned. Waits up to
// `lockTimeout` ms for another writer (ORA-00054 after that); a file that
// cannot be written is ORA-16000.
double drawCommitted(sqlite3* db, const QString& key, int lockTimeout);

// Moves the file's next value of a sequence up to `drawn`'s, in a
// transaction of its own, unless another session moved it further.
void keepCommitted(sqlite3* db, const SequenceState& drawn, int lockTimeout);

[[noreturn]] void raiseNoSuchSequence();

}  // namespace platform::oradb
