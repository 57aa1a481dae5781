#include "platform/ui/application.h"
#include "platform/ui/languagedispatcher.h"
#include "platform/ui/qttranslations.h"
#include "platform/ui/singleform5.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/translator.h"
#include "platform/db/databaseerror.h"
#include "platform/db/valueconversion.h"
#include "showwindow.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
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

// A screen with an edit box and a date box, as a user opens it.
class DatesForm : public TF_Single_Form5 {
public:
    DatesForm()
        : edtNome(new QLineEdit(clientArea()))
        , edtData(new QDateEdit(QDate(2024, 3, 15), clientArea()))
    {
        auto* layout = new QVBoxLayout(clientArea());
        layout->addWidget(edtNome);
        layout->addWidget(edtData);
        edtData->setCalendarPopup(true);
    }
    QLineEdit* edtNome;
    QDateEdit* edtData;
};

// Qt's own texts (an edit's context menu, a dialog's standard buttons) and
// the calendar's month names follow the chosen language, whatever the
// machine's locale (the test machine has none but C).
TEST(QtTextsTest, ContextMenusDialogButtonsAndCalendarsSpeakTheChosenLanguage)
{
    Application app;
    DatesForm form;
    ASSERT_TRUE(showActive(&form));
    const struct {
        Language language;
        const char* undo;
        const char* paste;
        const char* cancel;
        const char* month;
    } cases[] = {
        {Language::Portuguese, "&Desfazer", "C&olar", "Cancelar", "março"},
        {Language::Spanish, "&Deshacer", "&Pegar", "Cancelar", "marzo"},
        {Language::English, "&Undo", "&Paste", "Cancel", "March"},
        {Language::Portuguese, "&Desfazer", "C&olar", "Cancelar", "março"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LanguageDispatcher::languageName(c.language).toStdString());
        app.languageDispatcher().setActiveLanguage(c.language);

        form.edtNome->setFocus();
        QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, form.edtNome->mapTo(&form, QPoint(5, 5)));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_GE(menu->actions().size(), 6);
        EXPECT_TRUE(menu->actions().at(0)->text().startsWith(QString::fromUtf8(c.undo)))
            << menu->actions().at(0)->text().toStdString();
        EXPECT_TRUE(menu->actions().at(5)->text().startsWith(QString::fromUtf8(c.paste)))
            << menu->actions().at(5)->text().toStdString();
        menu->close();

        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).toStdString(), c.cancel);

        QTest::mouseClick(form.edtData, Qt::LeftButton, {}, QPoint(form.edtData->width() - 6, form.edtData->height() / 2));
        QCalendarWidget* calendar = form.edtData->calendarWidget();
        ASSERT_TRUE(calendar->isVisible());
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text().toStdString(), c.month);
        calendar->window()->close();
    }
}

// A typed text that a numeric or date field cannot take is refused in the
// session's language, and in Portuguese again once the kit is gone.
TEST(QtTextsTest, ConversionMessagesSpeakTheChosenLanguage)
{
    const auto message = [](db::FieldType type) {
        try {
            db::convertToFieldType(QStringLiteral("x"), type);
        } catch (const db::DatabaseError& e) {
            return std::string(e.what());
        }
        return std::string("converted");
    };
    const struct {
        Language language;
        const char* number;
        const char* integer;
        const char* date;
        const char* rows;
    } cases[] = {
        {Language::Spanish, "'x' no es un valor numérico válido", "'x' no es un número entero válido",
         "'x' no es una fecha y hora válida",
         "El registro no fue grabado: la instrucción modificó 0 registros en lugar de uno. Puede haber sido "
         "modificado o eliminado por otro usuario."},
        {Language::English, "'x' is not a valid floating point value", "'x' is not a valid integer value",
         "'x' is not a valid date and time",
         "The record was not saved: the statement changed 0 rows instead of one. Another user may have changed or "
         "deleted it."},
        {Language::Portuguese, "'x' não é um valor numérico válido", "'x' não é um número inteiro válido",
         "'x' não é uma data e hora válida",
         "O registro não foi gravado: a instrução alterou 0 registros em vez de um. Ele pode ter sido alterado ou "
         "excluído por outro usuário."},
    };
    {
        Application app;
        for (const auto& c : cases) {
            SCOPED_TRACE(LanguageDispatcher::languageName(c.language).toStdString());
            app.languageDispatcher().setActiveLanguage(c.language);
            EXPECT_EQ(message(db::FieldType::Float), c.number);
            EXPECT_EQ(message(db::FieldType::Integer), c.integer);
            EXPECT_EQ(message(db::FieldType::DateTime), c.date);
            EXPECT_EQ(db::dataTexts().rowsChanged.arg(0).toStdString(), c.rows);
        }
        app.languageDispatcher().setActiveLanguage(Language::English);
    }
    EXPECT_EQ(message(db::FieldType::Float), "'x' não é um valor numérico válido");
}

TEST(QtTextsTest, QtTranslationFilesFollowTheLanguage)
{
    EXPECT_EQ(QtTranslations::fileName(Language::Portuguese).toStdString(), "qtbase_pt_BR");
    EXPECT_EQ(QtTranslations::fileName(Language::Spanish).toStdString(), "qtbase_es");
    EXPECT_TRUE(QtTranslations::fileName(Language::English).isEmpty()) << "Qt's own language";
}

} // namespace
} // namespace platform::ui
