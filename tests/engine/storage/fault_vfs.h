// A SQLite VFS for tests that passes everything to the default one, except the faults a test switches on:
// a full disk (every write and growth fails with SQLITE_FULL) or a read-only file system (nothing can be
// created, written or deleted; existing files open read-only). The tests run as root on CI, where file
// permissions refuse nothing, so the faults are made here instead.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace reef::testing {

// Sits between SQLite and its default VFS: the constructor fills two tables of function pointers,
// m_vfs for the file system and m_io for open files, and registers the first under a name of its
// own. A connection that asks for that name gets files whose calls land in m_io, which either
// answers with an error code or hands the call to the real file behind it. One fault setting
// serves the whole process and is read at the time of a call, so switching it also affects files
// that are already open.
class FaultVfs {
  public:
    enum class Fault { None, DiskFull, ReadOnly };

    /// The VFS's name for SettingsOptions::vfs (registered on first use).
    static const char* Name() {
        // Registers the VFS before the caller can pass the name on; SQLite refuses to open a
        // database with a VFS name it does not know.
        Instance();
        return "tidekeep-fault";
    }
    static void Set(Fault f) { Instance().m_fault = f; }
    static Fault Current() { return Instance().m_fault; }

    /// Switches `fault` on for the lifetime of the object.
    struct Scope {
        explicit Scope(Fault f) { Set(f); }
        // Goes back to None, not to the fault that was on before, so the end of an inner Scope
        // also ends the fault of an outer one.
        ~Scope() { Set(Fault::None); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

  private:
    // SQLite allocates this memory and knows it as a plain sqlite3_file, so base has to stay the
    // first member: one pointer then serves as both types.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static FaultVfs& Instance() {
        // Built on the first call. The constructor itself must not call Instance(), because
        // entering it again during construction is undefined; the callbacks do call it, but they
        // run later, when SQLite uses them.
        static FaultVfs vfs;
        return vfs;
    }

    FaultVfs() {
        m_real = sqlite3_vfs_find(nullptr);
        std::memset(&m_vfs, 0, sizeof m_vfs);
        m_vfs.iVersion = 2;
        // Asks SQLite for one block that holds both files: this File, then as many bytes as the
        // real VFS wants for its own.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_real->szOsFile;
        m_vfs.mxPathname = m_real->mxPathname;
        m_vfs.zName = "tidekeep-fault";
        m_vfs.xOpen = &Open;
        m_vfs.xDelete = &Delete;
        m_vfs.xAccess = [](sqlite3_vfs*, const char* n, int f, int* out) {
            return Real()->xAccess(Real(), n, f, out);
        };
        m_vfs.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
            return Real()->xFullPathname(Real(), n, size, out);
        };
        m_vfs.xDlOpen = [](sqlite3_vfs*, const char* n) { return Real()->xDlOpen(Real(), n); };
        m_vfs.xDlError = [](sqlite3_vfs*, int n, char* out) { Real()->xDlError(Real(), n, out); };
        m_vfs.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return Real()->xDlSym(Real(), h, s); };
        m_vfs.xDlClose = [](sqlite3_vfs*, void* h) { Real()->xDlClose(Real(), h); };
        m_vfs.xRandomness = [](sqlite3_vfs*, int n, char* out) {
            return Real()->xRandomness(Real(), n, out);
        };
        m_vfs.xSleep = [](sqlite3_vfs*, int us) { return Real()->xSleep(Real(), us); };
        m_vfs.xCurrentTime = [](sqlite3_vfs*, double* t) { return Real()->xCurrentTime(Real(), t); };
        m_vfs.xGetLastError = [](sqlite3_vfs*, int n, char* out) {
            return Real()->xGetLastError(Real(), n, out);
        };
        m_vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* t) {
            return Real()->xCurrentTimeInt64(Real(), t);
        };

        // SQLite reads the version before it uses the later entries: the shared-memory calls need
        // 2, xFetch and xUnfetch need 3.
        m_io.iVersion = 3;
        m_io.xClose = [](sqlite3_file* f) {
            sqlite3_file* r = RealFile(f);
            return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
        };
        m_io.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            return RealFile(f)->pMethods->xRead(RealFile(f), out, n, at);
        };
        m_io.xWrite = [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
            // The fault is answered before the real call, so not even a part of the data reaches
            // the file.
            if (Current() == Fault::DiskFull) return SQLITE_FULL;
            if (Current() == Fault::ReadOnly) return SQLITE_READONLY;
            return RealFile(f)->pMethods->xWrite(RealFile(f), data, n, at);
        };
        m_io.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (Current() == Fault::ReadOnly) return SQLITE_READONLY;
            return RealFile(f)->pMethods->xTruncate(RealFile(f), size);
        };
        m_io.xSync = [](sqlite3_file* f, int flags) {
            return RealFile(f)->pMethods->xSync(RealFile(f), flags);
        };
        m_io.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return RealFile(f)->pMethods->xFileSize(RealFile(f), size);
        };
        m_io.xLock = [](sqlite3_file* f, int l) { return RealFile(f)->pMethods->xLock(RealFile(f), l); };
        m_io.xUnlock = [](sqlite3_file* f, int l) { return RealFile(f)->pMethods->xUnlock(RealFile(f), l); };
        m_io.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return RealFile(f)->pMethods->xCheckReservedLock(RealFile(f), out);
        };
        m_io.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return RealFile(f)->pMethods->xFileControl(RealFile(f), op, arg);
        };
        m_io.xSectorSize = [](sqlite3_file* f) { return RealFile(f)->pMethods->xSectorSize(RealFile(f)); };
        m_io.xDeviceCharacteristics = [](sqlite3_file* f) {
            return RealFile(f)->pMethods->xDeviceCharacteristics(RealFile(f));
        };
        m_io.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            if (Current() == Fault::ReadOnly) return SQLITE_READONLY_CANTINIT;
            // A full disk cannot grow the shared-memory file either (SQLite writes to each new page of it).
            if (Current() == Fault::DiskFull && extend) return SQLITE_IOERR_SHMSIZE;
            return RealFile(f)->pMethods->xShmMap(RealFile(f), page, size, extend, out);
        };
        m_io.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return RealFile(f)->pMethods->xShmLock(RealFile(f), offset, n, flags);
        };
        m_io.xShmBarrier = [](sqlite3_file* f) { RealFile(f)->pMethods->xShmBarrier(RealFile(f)); };
        m_io.xShmUnmap = [](sqlite3_file* f, int del) {
            return RealFile(f)->pMethods->xShmUnmap(RealFile(f), del);
        };
        m_io.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return RealFile(f)->pMethods->xFetch(RealFile(f), at, n, out);
        };
        m_io.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return RealFile(f)->pMethods->xUnfetch(RealFile(f), at, p);
        };
        // The 0 keeps the default VFS as it was, so connections that do not name this one never
        // meet the faults. SQLite keeps the pointer, which is why m_vfs has to live in a static
        // object.
        sqlite3_vfs_register(&m_vfs, 0);
    }

    static sqlite3_vfs* Real() { return Instance().m_real; }
    static sqlite3_file* RealFile(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        // The real file starts right behind this File, in the extra space that szOsFile asked for.
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // SQLite calls xClose even after a failed open if pMethods is set. Null makes the early
        // return below mean that there is nothing to close.
        file->base.pMethods = nullptr;
        if (Current() == Fault::ReadOnly && (flags & SQLITE_OPEN_READWRITE) && name) {
            int exists = 0;
            Real()->xAccess(Real(), name, SQLITE_ACCESS_EXISTS, &exists);
            if (!exists) return SQLITE_CANTOPEN;
            // Turns read-write and create (2 | 4) into read-only (1) and keeps the other flags. A
            // file without a name, which is a temporary one, skips this block and opens as asked.
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
        // Looks at the real file and not at rc: a real open that failed but set its methods still
        // needs its close, and that arrives through m_io.
        if (file->real->pMethods) file->base.pMethods = &Instance().m_io;
        return rc;
    }

    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        if (Current() == Fault::ReadOnly) return SQLITE_IOERR_DELETE;
        return Real()->xDelete(Real(), name, syncDir);
    }

    sqlite3_vfs* m_real = nullptr;
    sqlite3_vfs m_vfs{};
    sqlite3_io_methods m_io{};
    // Atomic so that a callback on another thread can read it while a test switches it.
    std::atomic<Fault> m_fault{Fault::None};
};

}  // namespace reef::testing
