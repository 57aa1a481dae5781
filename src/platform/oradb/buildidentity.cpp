/*
 * Finds the GNU build id of the loaded ELF module that contains this very code.
 * engineBuildIdentity passes an address inside itself through dl_iterate_phdr to visit, which
 * picks the module with a loadable segment around that address and lets buildIdIn search its note
 * segments. Outside Linux, or when no such note turns up, the result is empty.
 */
#include "buildidentity.h"

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

#include <cstdint>
#include <cstring>

namespace platform::oradb {

namespace {

#if defined(__linux__)
struct Search {
    std::uintptr_t address;
    QByteArray identity;
};

// The GNU build id note among the notes of one loaded segment.
QByteArray buildIdIn(const char* notes, std::size_t size)
{
    std::size_t offset = 0;
    // Name and descriptor are padded to 4 bytes, though the header gives their bare sizes: a size
    // of 5 takes up 8.
    const auto align = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    while (offset + sizeof(ElfW(Nhdr)) <= size) {
        ElfW(Nhdr) header;
        std::memcpy(&header, notes + offset, sizeof header);
        const std::size_t name = offset + sizeof header;
        const std::size_t descriptor = name + align(header.n_namesz);
        const std::size_t next = descriptor + align(header.n_descsz);
        // The sizes come from the note itself, so the end is checked before name or descriptor is
        // read.
        if (next > size)
            break;
        if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 && std::memcmp(notes + name, "GNU", 4) == 0)
            return QByteArray(notes + descriptor, static_cast<qsizetype>(header.n_descsz));
        offset = next;
    }
    return {};
}

int visit(dl_phdr_info* info, std::size_t, void* data)
{
    auto* search = static_cast<Search*>(data);
    bool holds = false;
    for (int i = 0; i < info->dlpi_phnum && !holds; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        holds = segment.p_type == PT_LOAD && search->address >= start && search->address < start + segment.p_memsz;
    }
    if (!holds)
        return 0;
    for (int i = 0; i < info->dlpi_phnum && search->identity.isEmpty(); ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_NOTE)
            search->identity = buildIdIn(reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr), segment.p_memsz);
    }
    // A nonzero result ends dl_iterate_phdr: the module was found, with or without an id.
    return 1;
}
#endif

}  // namespace

const QByteArray& engineBuildIdentity()
{
    static const QByteArray identity = [] {
#if defined(__linux__)
        Search search{reinterpret_cast<std::uintptr_t>(&engineBuildIdentity), {}};
        dl_iterate_phdr(visit, &search);
        return search.identity;
#else
        return QByteArray();
#endif
    }();
    return identity;
}

}  // namespace platform::oradb
