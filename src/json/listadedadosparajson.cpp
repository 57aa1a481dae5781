#include "json/listadedadosparajson.h"

#include <stdexcept>

namespace json {

void ListaDeDadosParaJSON::add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> entrada)
{
    if (!entrada)
        throw std::invalid_argument("a JSON mapping item needs its entry");
    itens_.push_back(Item{chave, std::move(entrada)});
}

int ListaDeDadosParaJSON::indexOf(const QString& chave) const
{
    for (std::size_t i = 0; i < itens_.size(); ++i) {
        if (itens_[i].chave.compare(chave, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void ListaDeDadosParaJSON::clear() noexcept
{
    for (Item& item : itens_)
        item.entrada.reset();
    itens_.clear();
}

}  // namespace json
