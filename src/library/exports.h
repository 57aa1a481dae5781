/* The four functions the plug-in exports, for hosts written in C or C++.
 *
 * A host loads the library, calls DBSync once with its open database
 * connection, calls a screen export whenever the user opens that screen, and
 * calls LibExit before unloading. Every call runs on the host's user-interface
 * thread and returns normally: errors are shown to the user, never thrown. */
#ifndef KORVA_EXPORTS_H
#define KORVA_EXPORTS_H

#include <stdint.h>

#if defined(_WIN32)
#  define KORVA_EXPORT __declspec(dllexport)
#else
#  define KORVA_EXPORT __attribute__((visibility("default")))
#endif

/* The host's plug-in calling convention: on 32-bit x86 the first three
 * arguments travel in EAX, EDX and ECX, in declaration order, and nothing is
 * left on the stack. Other processors use their standard convention. */
#if defined(__i386__)
#  define KORVA_CALL __attribute__((regparm(3)))
#elif defined(_M_IX86)
#  error "The host's register convention needs GCC's regparm(3): build the 32-bit library with GCC (MinGW)"
#else
#  define KORVA_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* `database` is the host's connection handle (from oradb_open for the
 * embedded engine, from korva_qtsql_register for a host connected through
 * Qt SQL: platform/db/drivers/qtsqlhandle.h); the other two arguments carry
 * nothing and are ignored. */
KORVA_EXPORT void KORVA_CALL DBSync(int32_t ignored, void *database, int32_t ignoredToo);
/* `modal`: 0 shows the screen without blocking, any other value modally. */
KORVA_EXPORT void KORVA_CALL Ex_F_ParametrosTransportadora(int32_t ignored, uint8_t modal);
KORVA_EXPORT void KORVA_CALL Ex_F_AfericaoTemperaturaVeicular(int32_t ignored, uint8_t modal);
KORVA_EXPORT void KORVA_CALL LibExit(void);

/* The same functions as found with dlsym or GetProcAddress. */
typedef void (KORVA_CALL *DBSyncFunction)(int32_t, void *, int32_t);
typedef void (KORVA_CALL *ScreenFunction)(int32_t, uint8_t);
typedef void (KORVA_CALL *LibExitFunction)(void);

#ifdef __cplusplus
}
#endif

#endif /* KORVA_EXPORTS_H */
