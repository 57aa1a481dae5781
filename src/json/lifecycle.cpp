#include "json/lifecycle.h"

#include "json/tabelasplugboleto.h"
#include "json/ujson.h"

namespace json {

void load()
{
    buildTables();
    try {
        createSharedValues();
    } catch (...) {
        releaseTables();
        throw;
    }
}

void unload() noexcept
{
    releaseTables();
    releaseSharedValues();
}

}  // namespace json
