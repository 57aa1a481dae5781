#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace platform::db {
class Field;
class Query;
}

namespace platform::ui {
enum class MessageKind;
}

namespace transport {

// A rate edit box of the record: the column whose rate it edits and, when
// the editor shows one, the edit itself.
struct CaixaAliquota {
    QString campo;
    QPointer<QWidget> controle;
};

// What stopped the last save: its step, the message shown (none for a
// refusal without one) and the component name of the editor's control that
// edits the faulty value (none when no control of the editor does).
struct Recusa {
    int passo = 0;
    QString mensagem;
    QString foco;
};

// The checks a transport parameters record passes before it is posted, and
// the four checks of tax situations and CFOPs that the insurance expense
// tab of the editor runs too. They read the record being posted and, for
// the FTP port, the second query on the same row. Messages are boxes with a
// single OK button; the checks move no focus.
class ValidacaoParametros {
public:
    // Finds an editor control by its component name; null when the editor
    // shows none of that name.
    using LocalizaControle = std::function<QWidget*(const QString& nome)>;

    ValidacaoParametros(platform::db::Query& registro, platform::db::Query& integracao, LocalizaControle controle);

    // Completes the record (the trip category's key, and the rates that a
    // tax situation forces to 0) and runs the checks in their order. The
    // first that fails has shown its message; it is kept as the last refusal
    // and the save stops with the silent abort.
    void verifica();
    const std::optional<Recusa>& ultimaRecusa() const { return recusa_; }

    // The CFOP exists and is an entry CFOP; `msg` goes into the messages.
    bool validaCFOPEntrada(const QVariant& CFOP, const QString& msg);
    // The tax situation exists (and, for IPI and PIS/COFINS, is an entry
    // one); with `exibiMsg` (a save) a taxed situation needs a rate above 0.
    // A situation without a rate locks its rate boxes and sets their rates to 0.
    bool validaDadosICMS(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquota);
    bool validaDadosIPI(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquota);
    bool validaDadosPISCofins(const QString& CST, bool exibiMsg, const CaixaAliquota& DBEdtAliquotaPIS,
                              const CaixaAliquota& DBEdtAliquotaCofins);

private:
    struct Passo;
    static const Passo kPassos[];

    bool categoriaViagem();
    bool categoriaTransferencia();
    bool instrucoesAbatimento();
    bool retencoesImposto();
    bool ipiEntrada();
    bool icmsEntradaAliquota();
    bool icmsEntradaReducao();
    bool tipoBaixa();
    bool icmsDespesaSeguro();
    bool ipiDespesaSeguro();
    bool pisCofinsDespesaSeguro();
    bool cfopDentroEstado();
    bool cfopForaEstado();
    bool categoriaEntrada();
    bool fechamentoAutomatico();
    bool emitente();
    bool portaFtp();
    bool faixasTemperatura();

    platform::db::Field& campo(const QString& nome) const;
    // A numeric column of the record; a null counts as 0.
    double numero(const char* nome) const;
    bool vazio(const char* nome) const;
    CaixaAliquota caixa(const char* coluna, const char* controle) const;
    void liberaCaixa(const CaixaAliquota& caixa, bool liberada, bool zera);
    // Shows the message and answers false.
    bool recusa(platform::ui::MessageKind tipo, const QString& mensagem);

    platform::db::Query& registro_;
    platform::db::Query& integracao_;
    LocalizaControle controle_;
    QString mensagem_;
    std::optional<Recusa> recusa_;
};

}  // namespace transport
