#pragma once

#include "json/dedadosparajson.h"

#include <QString>

#include <memory>
#include <vector>

namespace json {

// A string list whose items each own one mapping entry. Keys may repeat
// (every field of the title table without a source column has an empty key),
// so this is a list in insertion order, not a map.
class ListaDeDadosParaJSON {
public:
    ListaDeDadosParaJSON() = default;
    ListaDeDadosParaJSON(const ListaDeDadosParaJSON&) = delete;
    ListaDeDadosParaJSON& operator=(const ListaDeDadosParaJSON&) = delete;
    ListaDeDadosParaJSON(ListaDeDadosParaJSON&&) = default;
    ListaDeDadosParaJSON& operator=(ListaDeDadosParaJSON&&) = default;

    void add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> entrada);

    int count() const noexcept { return static_cast<int>(itens_.size()); }
    const QString& chave(int index) const { return itens_.at(static_cast<std::size_t>(index)).chave; }
    const TDeDadosParaJSON& entrada(int index) const { return *itens_.at(static_cast<std::size_t>(index)).entrada; }

    // The first item with this key, -1 when there is none. Keys compare
    // without case: column names come back from Oracle in upper case while
    // some keys are written in mixed case.
    int indexOf(const QString& chave) const;

    // Frees every entry, then forgets the items.
    void clear() noexcept;

private:
    struct Item {
        QString chave;
        std::unique_ptr<TDeDadosParaJSON> entrada;
    };
    std::vector<Item> itens_;
};

}  // namespace json
