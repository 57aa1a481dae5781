#include "platform/ui/application.h"
#include "platform/ui/languagedispatcher.h"
#include "platform/ui/singleform5.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/translator.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// A screen that adds its own rows to the inherited table.
class SampleForm : public TF_Single_Form5 {
public:
    SampleForm()
        : lblNome(new QLabel(QStringLiteral("Nome"), clientArea()))
    {
        setObjectName(QStringLiteral("F_Amostra"));
        lblNome->setObjectName(QStringLiteral("lblNome"));
        auto* layout = new QVBoxLayout(clientArea());
        layout->addWidget(lblNome);
        translation(TranslationTable()
                        .caption({QStringLiteral("F_Amostra")}, {"Amostra", "Muestra", "Sample"})
                        .caption({QStringLiteral("lblNome")}, {"Nome", "Nombre", ""})
                        .hint({QStringLiteral("B_Sair")}, {"Fechar a tela", "Cerrar", "Close"})
                        .string(QStringLiteral("IDS_0"), {"Listagem ", "Listado", "Report"}));
    }
    QLabel* lblNome;
};

struct LanguageCase {
    Language language;
    const char* caption;
    const char* exitButton;
    const char* label;
    const char* hint;
    const char* ids0;
};

TEST(TranslationTest, LiveFormsFollowTheDispatcherAtOnce)
{
    Application app;
    LanguageDispatcher& dispatcher = app.languageDispatcher();
    SampleForm first;
    SampleForm second;
    const LanguageCase cases[] = {
        {Language::Spanish, "Muestra", "&Salir", "Nombre", "Cerrar", "Listado"},
        {Language::English, "Sample", "E&xit", "Nome", "Close", "Report"}, // empty cell keeps the Portuguese
        {Language::Portuguese, "Amostra", "&Sair", "Nome", "Fechar a tela", "Listagem "},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(LanguageDispatcher::languageName(c.language).toStdString());
        dispatcher.setActiveLanguage(c.language);
        for (SampleForm* form : {&first, &second}) {
            EXPECT_EQ(form->windowTitle().toStdString(), c.caption);
            EXPECT_EQ(form->findChild<SpeedButton*>(QStringLiteral("B_Sair"))->text().toStdString(), c.exitButton);
            EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("Sair1"))->text().toStdString(), c.exitButton);
            EXPECT_EQ(form->lblNome->text().toStdString(), c.label);
            EXPECT_EQ(form->B_Sair->toolTip().toStdString(), c.hint);
            EXPECT_EQ(form->translator()->string(QStringLiteral("IDS_0")).toStdString(), c.ids0);
        }
    }
}

TEST(TranslationTest, AFormCreatedLaterStartsInTheActiveLanguage)
{
    Application app;
    app.languageDispatcher().setActiveLanguage(Language::English);
    SampleForm form;
    EXPECT_EQ(form.windowTitle().toStdString(), "Sample");
    EXPECT_EQ(form.B_Sair->text().toStdString(), "E&xit");
}

TEST(TranslationTest, LanguageNumbersOutsideTheThreeSelectPortuguese)
{
    const struct {
        int number;
        Language language;
    } cases[] = {{1, Language::Portuguese}, {2, Language::Spanish}, {3, Language::English},
                 {0, Language::Portuguese}, {4, Language::Portuguese}, {-2, Language::Portuguese}};
    LanguageDispatcher dispatcher;
    for (const auto& c : cases) {
        dispatcher.setActiveLanguage(Language::English);
        dispatcher.setActiveLanguage(c.number);
        EXPECT_EQ(dispatcher.activeLanguage(), c.language) << c.number;
    }
}

TEST(TranslationTest, AStringMissingFromTheTableIsEmptyAndUnknownComponentsAreSkipped)
{
    Application app;
    SampleForm form;
    form.translation(TranslationTable().caption({QStringLiteral("semComponente")}, {"x", "y", "z"}));
    app.languageDispatcher().setActiveLanguage(Language::Spanish);
    EXPECT_TRUE(form.translator()->string(QStringLiteral("IDS_9")).isEmpty());
    EXPECT_EQ(form.lblNome->text().toStdString(), "Nombre");
}

} // namespace
} // namespace platform::ui
