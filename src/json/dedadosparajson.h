#pragma once

#include "json/tipocampo.h"

#include <QString>

namespace json {

// One mapping entry: a column of the data set, the field of the payment-slip
// service's JSON that receives it, and how its value is written there.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& nomeColunaDataSet, const QString& nomeColunaAPI, TJSONTipoCampo tipoDoCampoJSON)
        : FNomeColunaDataSet(nomeColunaDataSet), FNomeColunaAPI(nomeColunaAPI), FTipoDoCampoJSON(tipoDoCampoJSON)
    {
    }

    // Empty when the field has no source column.
    const QString& NomeColunaDataSet() const noexcept { return FNomeColunaDataSet; }
    void setNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }

    const QString& NomeColunaAPI() const noexcept { return FNomeColunaAPI; }
    void setNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }

    TJSONTipoCampo TipoDoCampoJSON() const noexcept { return FTipoDoCampoJSON; }
    void setTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

}  // namespace json
