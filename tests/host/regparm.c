/* Compiled for 32-bit x86 by checkregparm.cmake: the exports and a caller
 * through the header's function types, to read which registers carry the
 * arguments. */
#include "exports.h"

void *seenHandle;
uint8_t seenModal;

KORVA_EXPORT void KORVA_CALL DBSync(int32_t ignored, void *database, int32_t ignoredToo)
{
    (void)ignored;
    (void)ignoredToo;
    seenHandle = database;
}

KORVA_EXPORT void KORVA_CALL Ex_F_ParametrosTransportadora(int32_t ignored, uint8_t modal)
{
    (void)ignored;
    seenModal = modal;
}

void callDbSync(DBSyncFunction dbSync, void *database)
{
    dbSync(11, database, 33);
}
