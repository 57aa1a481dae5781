/*
 * Presents an exception to the user along one of two paths, chosen by the text it carries. The
 * ordinary path has the database turn that text into a readable message, falls back to the text
 * itself, and runs the dialog. The accounting path makes the database record its inconsistencies,
 * lists them in a separate form and clears them again. The raw text stays in sMensagemTecnica from
 * the ordinary path until the copy handler joins it with whatever the memo displays, so copying
 * depends on showMessage having filled both.
 */
#include "framework/erro.h"

#include "framework/dialogplacement.h"
#include "platform/ui/modal.h"
#include "framework/processarcontabilizacaoinconsistencia.h"
#include "library/databasealias.h"

#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/popupmenu.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/translationtable.h"
#include "platform/ui/translator.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

namespace ui = platform::ui;

namespace {

const QColor kNavy(0, 0, 128);

// Runs an anonymous block of calls as one line, through a query of its own.
void executeBlock(const QString& block)
{
    platform::db::Query query(kDatabaseAlias);
    // The whole block is one list element, so callers must put the blanks between words
    // themselves.
    query.setSql(QStringList(block));
    query.execute();
}

QString withWindowsLineBreaks(QString text)
{
    // Existing CRLF pairs are reduced first, otherwise their line feed would be expanded again
    // into "\r\r\n". For example, "a\r\nb\nc" becomes "a\r\nb\r\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace

// Members are initialised in the order the header declares them: Image1 must stay ahead of the
// widgets that take it as parent, and PopupMenu1 ahead of the two items added to it.
TF_Erro::TF_Erro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , Image1(new QFrame(this))
    , Image2(new QLabel(Image1))
    , Memo1(new QPlainTextEdit(Image1))
    , SpeedButton1(new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), {}, Image1))
    , PopupMenu1(new ui::PopupMenu(QStringLiteral("PopupMenu1"), this))
    , Copiarinformaestcnicas1(PopupMenu1->addItem(QStringLiteral("Copiarinformaestcnicas1"),
                                                  QStringLiteral("Copiar informações técnicas")))
    , Fechar1(PopupMenu1->addItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return)))
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setModal(true);
    setFixedSize(479, 208);

    // Without a title bar, the white background carries a frame of its own.
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);
    Image1->setAutoFillBackground(true);
    // One palette serves two widgets: Window fills the frame, while Base and Text colour the memo,
    // which receives the same palette below.
    QPalette white = Image1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, kNavy);
    Image1->setPalette(white);

    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image2->setFixedSize(53, 57);
    Image2->setAlignment(Qt::AlignCenter);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setPalette(white);

    SpeedButton1->setFixedSize(100, 25);
    SpeedButton1->setCursor(Qt::PointingHandCursor);

    auto* message = new QHBoxLayout;
    message->addWidget(Image2, 0, Qt::AlignTop);
    message->addWidget(Memo1, 1);
    auto* inner = new QVBoxLayout(Image1);
    inner->setContentsMargins(14, 14, 14, 12);
    inner->addLayout(message, 1);
    inner->addWidget(SpeedButton1, 0, Qt::AlignHCenter);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Image1);

    // Replaces the single shortcut given when the item was created, because Qt reports the main
    // Return key and the keypad's Enter as different keys.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    PopupMenu1->attachTo(Memo1);
    ui::connectGuarded(SpeedButton1, &QAbstractButton::clicked, this, &TF_Erro::SpeedButton1Click);
    ui::connectGuarded(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    ui::connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);

    new ui::Translator(this, ui::TranslationTable()
                                 .caption({"F_Erro"}, {"Mensagem", "Mensaje", "Message"})
                                 .caption({"SpeedButton1"}, {"&OK", "&OK", "&OK"})
                                 .caption({"Copiarinformaestcnicas1"},
                                          {"Copiar informações técnicas", "Copiar información técnica",
                                           "Copy technical information"})
                                 .caption({"Fechar1"}, {"Fechar", "Cerrar", "Close"}));
}

// The test is case-sensitive and accepts the marker anywhere in the text, which is read as UTF-8.
void TF_Erro::Translate(QObject*, const std::exception& E)
{
    const QString text = QString::fromUtf8(E.what());
    if (text.contains(QLatin1String("CTB_ONLINE")))
        showInconsistencies();
    else
        showMessage(text);
}

void TF_Erro::showMessage(const QString& text)
{
    // Stored before the database is asked, so that the catch below can append to it and the
    // original text survives a failed query.
    sMensagemTecnica = text;
    QString message;
    try {
        platform::db::Query query(kDatabaseAlias);
        query.setSql({QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual")});
        // Bound as a parameter, so quotes inside the error text cannot break the statement.
        query.paramByName(QStringLiteral("1")).setAsString(text);
        query.open();
        message = query.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception& failure) {
        // Usually the session is gone. Raising here would leave the user
        // with no word of the first error: show its own text, and keep why
        // the message could not be had with the technical one.
        message = text;
        sMensagemTecnica += QStringLiteral("\n\nkorva.pkg_erro.mensagem_erro: ") + QString::fromUtf8(failure.what());
    }
    // The query was local to the try block, so it is already destroyed when the dialog starts
    // waiting for the user.
    Memo1->setPlainText(message);
    framework::centerOnScreen(*this);
    platform::ui::execModal(*this);
}

// The order matters: record the inconsistencies, load and show them, destroy the form, empty the
// table, and then pass on a failure of the form. If the recording block itself throws, the
// exception leaves at once and none of the later steps run.
void TF_Erro::showInconsistencies()
{
    executeBlock(QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") +
                 QStringLiteral("END;"));
    std::exception_ptr failure;
    // Becomes null by itself if the form is destroyed while it is shown, which keeps the delete
    // below from touching a dead object.
    QPointer<TF_ProcessarContabilizacaoInconsistencia> form;
    // Owns the form just in the case where there is no application object to create it.
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> unowned;
    try {
        TF_ProcessarContabilizacaoInconsistencia* created = nullptr;
        if (ui::Application* app = ui::Application::current()) {
            created = app->createForm<TF_ProcessarContabilizacaoInconsistencia>();
        } else {
            unowned = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
            created = unowned.get();
        }
        form = created;
        F_ProcessarContabilizacaoInconsistencia = created;
        // Opened afresh after the recording block, so the list includes the rows it has just
        // written.
        created->Q_Inconsistencia.close();
        created->Q_Inconsistencia.open();
        // With no rows recorded the form is not shown at all, and control goes straight on to the
        // cleanup.
        if (!created->Q_Inconsistencia.isEmpty())
            platform::ui::showModal(*created);
    } catch (...) {
        // Held back instead of leaving the function here, because the form and the table still
        // have to be cleared.
        failure = std::current_exception();
    }
    // The table is emptied after every accounting error, also when the
    // form could not be shown.
    F_ProcessarContabilizacaoInconsistencia = nullptr;
    // Must come before the delete: destroying an owned form clears the QPointer, so the delete
    // then acts on null. In the other order the same form would be destroyed twice.
    unowned.reset();
    delete form.data();
    executeBlock(QStringLiteral("BEGIN") + QStringLiteral("  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;") +
                 QStringLiteral("  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    // Raised again after the cleanup, so the caller still learns why the form failed.
    if (failure)
        std::rethrow_exception(failure);
}

void TF_Erro::SpeedButton1Click()
{
    done(ui::mrOk);
}

QString TF_Erro::technicalInformation() const
{
    // The displayed text is taken from the memo, so this reflects the last message shown. The
    // empty entry produces the blank line between the two sections.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    // The memo returns bare line feeds and the technical text may mix both kinds, hence the
    // conversion of each entry. The last entry gets a closing line break too.
    for (const QString& line : lines)
        text += withWindowsLineBreaks(line) + QStringLiteral("\r\n");
    return text;
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QGuiApplication::clipboard()->setText(technicalInformation());
}
