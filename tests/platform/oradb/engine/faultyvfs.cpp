/*
 * Stands between SQLite and its default VFS so that a test can make writes fail or one database
 * open read-only. The constructor registers this VFS as the default; a connection opened after
 * that reaches vfsOpen, which opens the real file and hooks kMethods in front of it. Calls then
 * pass through to the real file, except that fileWrite first asks the owning FaultyFiles about the
 * disk and fileFetch offers no mapped pages. The registered VFS and the pointer to the real one
 * are shared by the whole process, so only one FaultyFiles may live at a time, and it must outlive
 * the connections opened through it.
 */
#include "faultyvfs.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <cstring>

namespace platform::oradb::test {

namespace {

// A file of the faulty VFS: its methods, then the real VFS's file.
struct FaultyFile {
    // Must stay the first member: SQLite only knows the sqlite3_file at this address, and the
    // casts back to FaultyFile rely on it.
    sqlite3_file base;
    // Set at open, because the file methods are given the file but not the VFS it came from.
    FaultyFiles* owner;
};

// Adding 1 to the FaultyFile pointer steps over the whole wrapper, to where the real VFS's file
// begins in the same block. The block is large enough because szOsFile is the sum of both sizes.
sqlite3_file* realFile(sqlite3_file* f)
{
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<FaultyFile*>(f) + 1);
}

FaultyFiles* owner(sqlite3_vfs* vfs)
{
    return static_cast<FaultyFiles*>(vfs->pAppData);
}

// The VFS under the faulty one (SQLite keeps pNext for its own list).
sqlite3_vfs* gReal = nullptr;

sqlite3_vfs* realVfs(sqlite3_vfs*)
{
    return gReal;
}

// Clearing pMethods marks the file as closed to SQLite, which takes a null there as no open file.
int fileClose(sqlite3_file* f)
{
    sqlite3_file* real = realFile(f);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}

int fileRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xRead(real, buffer, amount, offset);
}

// The flag is read at each write, so setDiskFull also affects files that are already open. The
// check comes before the real write, so a refused write leaves no part of its bytes behind.
int fileWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (reinterpret_cast<FaultyFile*>(f)->owner->diskFull())
        return SQLITE_FULL;
    sqlite3_file* real = realFile(f);
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int fileTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xTruncate(real, size);
}

int fileSync(sqlite3_file* f, int flags)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xSync(real, flags);
}

int fileSize(sqlite3_file* f, sqlite3_int64* size)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xFileSize(real, size);
}

int fileLock(sqlite3_file* f, int level)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xLock(real, level);
}

int fileUnlock(sqlite3_file* f, int level)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xUnlock(real, level);
}

int fileCheckReservedLock(sqlite3_file* f, int* out)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xCheckReservedLock(real, out);
}

int fileControl(sqlite3_file* f, int op, void* arg)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xFileControl(real, op, arg);
}

int fileSectorSize(sqlite3_file* f)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xSectorSize(real);
}

int fileDeviceCharacteristics(sqlite3_file* f)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xDeviceCharacteristics(real);
}

int fileShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xShmMap(real, page, size, extend, out);
}

int fileShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xShmLock(real, offset, n, flags);
}

void fileShmBarrier(sqlite3_file* f)
{
    sqlite3_file* real = realFile(f);
    real->pMethods->xShmBarrier(real);
}

int fileShmUnmap(sqlite3_file* f, int deleteFlag)
{
    sqlite3_file* real = realFile(f);
    return real->pMethods->xShmUnmap(real, deleteFlag);
}

int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    // No memory-mapped reads: every page goes through xRead.
    (void)f;
    (void)offset;
    (void)amount;
    *out = nullptr;
    return SQLITE_OK;
}

// Nothing to release, since fileFetch hands out no page.
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    (void)f;
    (void)offset;
    (void)page;
    return SQLITE_OK;
}

// The entries are positional and must keep the order of sqlite3_io_methods. Version 3 is the one
// that includes the last two, fetch and unfetch.
const sqlite3_io_methods kMethods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* faulty = reinterpret_cast<FaultyFile*>(f);
    faulty->owner = owner(vfs);
    // Null until the real open has succeeded far enough to need closing; SQLite calls xClose only
    // on a file whose pMethods is set.
    f->pMethods = nullptr;
    const QByteArray& readOnly = faulty->owner->readOnlyPath();
    // Only the main database file is matched, so its journals open as asked. Both paths are
    // compared in absolute UTF-8 form. A request for MAIN_DB, READWRITE and CREATE (0x106) becomes
    // MAIN_DB and READONLY (0x101), and the real VFS then opens the file that way.
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && !readOnly.isEmpty() &&
        QFileInfo(QString::fromUtf8(name)).absoluteFilePath().toUtf8() == readOnly)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    sqlite3_file* real = realFile(f);
    const int rc = realVfs(vfs)->xOpen(realVfs(vfs), name, real, flags, outFlags);
    // Follows the real file's pMethods rather than rc: a VFS may set them even when the open
    // fails, and SQLite then still calls xClose, which has to reach the real file.
    if (real->pMethods)
        f->pMethods = &kMethods;
    return rc;
}

int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir)
{
    return realVfs(vfs)->xDelete(realVfs(vfs), name, syncDir);
}

int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out)
{
    return realVfs(vfs)->xAccess(realVfs(vfs), name, flags, out);
}

int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out)
{
    return realVfs(vfs)->xFullPathname(realVfs(vfs), name, size, out);
}

void* vfsDlOpen(sqlite3_vfs* vfs, const char* name)
{
    return realVfs(vfs)->xDlOpen(realVfs(vfs), name);
}

void vfsDlError(sqlite3_vfs* vfs, int size, char* out)
{
    realVfs(vfs)->xDlError(realVfs(vfs), size, out);
}

void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void)
{
    return realVfs(vfs)->xDlSym(realVfs(vfs), handle, symbol);
}

void vfsDlClose(sqlite3_vfs* vfs, void* handle)
{
    realVfs(vfs)->xDlClose(realVfs(vfs), handle);
}

int vfsRandomness(sqlite3_vfs* vfs, int size, char* out)
{
    return realVfs(vfs)->xRandomness(realVfs(vfs), size, out);
}

int vfsSleep(sqlite3_vfs* vfs, int microseconds)
{
    return realVfs(vfs)->xSleep(realVfs(vfs), microseconds);
}

int vfsCurrentTime(sqlite3_vfs* vfs, double* out)
{
    return realVfs(vfs)->xCurrentTime(realVfs(vfs), out);
}

int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out)
{
    return realVfs(vfs)->xGetLastError(realVfs(vfs), size, out);
}

int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out)
{
    return realVfs(vfs)->xCurrentTimeInt64(realVfs(vfs), out);
}

sqlite3_vfs gVfs;

}  // namespace

FaultyFiles::FaultyFiles()
{
    // Looked up before gVfs is registered; afterwards the default would be the faulty VFS itself
    // and its calls would go round in a circle.
    real_ = sqlite3_vfs_find(nullptr);
    std::memset(&gVfs, 0, sizeof gVfs);
    gVfs.iVersion = 2;
    // SQLite allocates this many bytes per file, which makes room for the wrapper and the real
    // file behind it.
    gVfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real_->szOsFile;
    gVfs.mxPathname = real_->mxPathname;
    gVfs.zName = "faulty";
    gVfs.pAppData = this;
    gVfs.xOpen = vfsOpen;
    gVfs.xDelete = vfsDelete;
    gVfs.xAccess = vfsAccess;
    gVfs.xFullPathname = vfsFullPathname;
    gVfs.xDlOpen = vfsDlOpen;
    gVfs.xDlError = vfsDlError;
    gVfs.xDlSym = vfsDlSym;
    gVfs.xDlClose = vfsDlClose;
    gVfs.xRandomness = vfsRandomness;
    gVfs.xSleep = vfsSleep;
    gVfs.xCurrentTime = vfsCurrentTime;
    gVfs.xGetLastError = vfsGetLastError;
    gVfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // Set before registering, since an open that arrives through gVfs uses it at once.
    gReal = real_;
    // The 1 makes it the default, so connections that name no VFS use it.
    sqlite3_vfs_register(&gVfs, 1);
}

FaultyFiles::~FaultyFiles()
{
    sqlite3_vfs_unregister(&gVfs);
    sqlite3_vfs_register(real_, 1);
}

// Stores the path in the same form that vfsOpen computes, or the two would not match. Connections
// already open keep their mode. Unlike the disk flag this is not atomic, so set it while no other
// thread is opening files.
void FaultyFiles::setReadOnly(const QString& path)
{
    readOnly_ = path.isEmpty() ? QByteArray() : QFileInfo(path).absoluteFilePath().toUtf8();
}

}  // namespace platform::oradb::test
