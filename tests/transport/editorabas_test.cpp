// What the editor asks of each of its tabs, seen by a tab that writes down
// every call: the show steps, the company chosen for a new record, "Grava",
// "Sair" and closing (not when the user keeps the editor open).
#include "editorfixture.h"

#include "transport/editor/abaparametros.h"

#include "platform/ui/dblookupcombobox.h"
#include "platform/ui/silentabort.h"

namespace transport_test {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using transport::TF_ParametrosTransportadora;

// Stands in for a real tab: each hook writes its own name into a list held by the test, so a test
// can compare both which calls came and their order. The list is held by reference and must
// outlive the tab.
class AbaEspia : public transport::AbaParametros {
public:
    AbaEspia(TF_ParametroTransportadoraDetalhe& editor, QStringList& chamadas)
        : AbaParametros(editor, "tabEspia", "Espiã")
        , chamadas_(chamadas)
    {
    }

    void reabreListas(double) override { anota("reabreListas"); }
    void aplicaTravas() override { anota("aplicaTravas"); }
    void verificaRegistro() override
    {
        anota("verificaRegistro");
        // A failed check ends this tab's checks, not the showing.
        throw ui::SilentAbort();
    }
    void empresaAlterada() override { anota("empresaAlterada"); }
    void postaListas() override { anota("postaListas"); }
    void fechaListas() override { anota("fechaListas"); }

private:
    void anota(const char* chamada)
    {
        // What the editor has done by then: the integration query reopened.
        const bool integracao = editor().lista().MainTable2->active();
        chamadas_ << QString::fromLatin1(chamada) + (integracao ? QString() : QStringLiteral("(sem MainTable2)"));
    }

    QStringList& chamadas_;
};

// Puts the spy into abas_, the list through which the editor reaches its tabs. The base
// constructor has finished by then, so the spy comes after the tabs already there.
class EditorEspiado : public TF_ParametroTransportadoraDetalhe {
public:
    EditorEspiado(TF_ParametrosTransportadora& lista, QStringList& chamadas)
        : TF_ParametroTransportadoraDetalhe(lista)
        , espia(new AbaEspia(*this, chamadas))
    {
        abas_.push_back(espia);
        espia->hide();
        espia->constroi();
    }
    AbaEspia* espia;
};

class EditorAbas : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        lista = &abreLista();
        lista->MainTable2->close();  // as before any showing of the editor
        editor = std::make_unique<EditorEspiado>(*lista, chamadas);
    }
    void TearDown() override
    {
        // The editor refers to the list window, so it is destroyed before the base fixture takes
        // its own things down.
        editor.reset();
        EditorFixture::TearDown();
    }

    // Registers the steps before opening, because the opening call returns only when the modal
    // editor closes. The steps must therefore close it themselves. The ran() check matters because
    // expectations inside steps that never ran would fail nothing.
    void mostra(const std::function<void()>& abre, const std::function<void()>& passos)
    {
        framework_test::WhenShown quandoMostrado(editor.get(), [&](QWidget&) { passos(); });
        abre();
        EXPECT_TRUE(quandoMostrado.ran());
    }

    TF_ParametrosTransportadora* lista = nullptr;
    QStringList chamadas;
    std::unique_ptr<EditorEspiado> editor;
};

TEST_F(EditorAbas, AnExistingRecordsShowingAsksForListsLocksAndChecks)
{
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {2}));
    mostra([&] { editor->AlteraRegistro(*lista->MainTable); },
           [&] {
               // The check is the last call, and it throws SilentAbort. The visible editor on the
               // next line shows that the abort did not undo the showing.
               EXPECT_EQ(chamadas, (QStringList{"reabreListas(sem MainTable2)", "aplicaTravas", "verificaRegistro"}));
               EXPECT_TRUE(editor->isVisible());
               // Drops the calls of the showing, so that the list compared after closing holds
               // only what B_Sair caused.
               chamadas.clear();
               editor->B_Sair->click();
           });
    EXPECT_EQ(chamadas, (QStringList{"postaListas", "fechaListas"}));
}

TEST_F(EditorAbas, ANewRecordIsNotCheckedAndItsCompanyChoiceIsPassedOn)
{
    // Queued up front for the question that comes when B_Sair leaves the new record with a company
    // chosen.
    responde(ui::mrNo);
    mostra([&] { editor->NovoRegistro(*lista->MainTable); },
           [&] {
               EXPECT_EQ(chamadas, (QStringList{"reabreListas(sem MainTable2)", "aplicaTravas"}));
               chamadas.clear();
               editor->DBLookupComboBox1->setFocus();
               // Home picks the first company of the box. One key press must give exactly one
               // empresaAlterada, and no second round of locks or lists.
               QTest::keyClick(editor->DBLookupComboBox1, Qt::Key_Home);
               EXPECT_EQ(chamadas, QStringList{"empresaAlterada"});
               editor->B_Sair->click();
           });
}

// Kept open by Cancel, the editor keeps its lists: they are closed only
// when it really closes.
TEST_F(EditorAbas, TheListsAreClosedOnlyWhenTheEditorCloses)
{
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {2}));
    mostra([&] { editor->AlteraRegistro(*lista->MainTable); },
           [&] {
               // An unsaved change gives B_Sair something to ask about, and so a question that can
               // be answered with Cancel.
               lista->MainTable->fieldByName(QStringLiteral("CTE_OBSERVACAO")).setValue(QStringLiteral("x"));
               chamadas.clear();
               responde(ui::mrCancel);
               editor->B_Sair->click();
               EXPECT_TRUE(editor->isVisible());
               // The lists are posted before the question is asked, so even a cancelled exit
               // leaves this one call.
               EXPECT_EQ(chamadas, QStringList{"postaListas"});
               responde(ui::mrNo);
               editor->B_Sair->click();
           });
    // The calls add up over both exits: one postaListas from the cancelled one, then postaListas
    // and fechaListas from the real one.
    EXPECT_EQ(chamadas, (QStringList{"postaListas", "postaListas", "fechaListas"}));
}

TEST_F(EditorAbas, GravaPostsTheListsBeforeSaving)
{
    ASSERT_TRUE(lista->MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {2}));
    mostra([&] { editor->AlteraRegistro(*lista->MainTable); },
           [&] {
               chamadas.clear();
               editor->B_Grava->click();
           });
    // Saving also closes the editor, yet postaListas appears once: closing after a save does not
    // post the lists a second time.
    EXPECT_EQ(chamadas, (QStringList{"postaListas", "fechaListas"}));
}

}  // namespace
}  // namespace transport_test
