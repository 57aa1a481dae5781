#pragma once

#include <QWidget>

#include <optional>

class QTabWidget;

namespace transport {

class TF_ParametroTransportadoraDetalhe;

// One tab of the transport parameters editor: its tab sheet in
// `pgcParametros`, with its inner page control and pages, and what the
// editor asks of every tab. The sheet and its pages are made with the
// editor; the controls on them are built the first time the sheet is
// shown (or when a tab needs them sooner), so that the editor opens fast.
//
// The editor calls, for every tab in tab order:
//   on show:   reabreListas(company), then (after it reopened MainTable2)
//              aplicaTravas() for the tabs already built, then, for an
//              existing record, verificaRegistro();
//   on the company chosen for a new record: empresaAlterada();
//   before "Grava" and "Sair": postaListas();
//   when it closes (not when the user keeps it open): fechaListas().
// A tab makes its side lists and sub-detail forms in its constructor and
// frees them with itself.
class AbaParametros : public QWidget {
    Q_OBJECT

public:
    AbaParametros(TF_ParametroTransportadoraDetalhe& editor, const char* nome, const char* titulo);
    ~AbaParametros() override;

    QString titulo() const { return titulo_; }
    bool construida() const { return construida_; }
    // Builds the tab's controls unless they are built; on a showing editor
    // their lock rules then follow the record at once.
    void constroi();

    // Closes and reopens the tab's side lists for `empresa`.
    virtual void reabreListas(double empresa) { static_cast<void>(empresa); }
    // The editor's show: reopens the side lists of a built tab now for the
    // record's company; those of a tab not built yet are read, for the
    // company of that showing, when it is built, since nothing shows them
    // before (a show reads some twenty lists otherwise).
    void reabreListasAoMostrar();
    // The lock rules that follow the record and MainTable2.
    virtual void aplicaTravas() {}
    // An existing record: the exit checks that fill descriptions and locks
    // from the stored codes (a tab that needs its controls for them builds
    // them first). A check that fails shows its message; its silent abort
    // ends this tab's checks, not the showing.
    virtual void verificaRegistro() {}
    // A company was chosen for the new record.
    virtual void empresaAlterada() {}
    // Posts the rows of the tab's lists still being edited.
    virtual void postaListas() {}
    // The editor closes: posts what must be posted, closes what must be closed.
    virtual void fechaListas() {}

protected:
    TF_ParametroTransportadoraDetalhe& editor() const { return editor_; }

    // The tab's controls, built once.
    virtual void constroiConteudo() {}

    // An inner page control filling the sheet, and one of its pages.
    QTabWidget* paginas(const char* nome);
    static QWidget* pagina(QTabWidget* paginas, const char* nome, const char* titulo);
    // Shows at once, laid out, the controls just made on a page that is showing.
    static void mostraConstruidos(QWidget* pagina);

    void showEvent(QShowEvent* event) override;

private:
    TF_ParametroTransportadoraDetalhe& editor_;
    QString titulo_;
    bool construida_ = false;
    std::optional<double> empresaPendente_;
};

}  // namespace transport
