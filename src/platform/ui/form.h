#pragma once

#include "platform/ui/translationtable.h"

#include <QChar>
#include <QWidget>

class QKeyEvent;

namespace platform::ui {

class PopupMenu;
class Translator;

// What Enter does in a multi-line edit.
enum class MemoEnter { NewLine, NextControl };

// A top-level form of the library: a creation step that descendants extend,
// optional key preview (the form sees every character key before the
// focused control), a window pop-up menu whose short-cuts work anywhere in
// the window, a translation component, and the platform's Enter navigation
// for descendants that want it.
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on);

    PopupMenu* popupMenu() const { return popupMenu_; }
    void setPopupMenu(PopupMenu* menu);

    // The form's translation component, made on first use; later tables
    // add rows and replace inherited ones.
    Translator* translation(const TranslationTable& rows);
    Translator* translator() const { return translator_; }

    // Centred on the screen when first shown.
    void setCentered(bool on) { centered_ = on; }

    // The character a key stands for as the form's key preview sees it
    // (carriage return for Enter); null for keys that type nothing.
    static QChar keyChar(const QKeyEvent& event);

    // Runs the creation step now unless it has run: for code that needs the
    // created form before showing it. Its exceptions reach the caller.
    void ensureCreated();
    bool created() const { return created_; }

protected:
    // The form's creation step; descendants extend it and call it first. A
    // constructor cannot reach a descendant's version, so it runs once the
    // whole form is built: before the form is first shown, or when the
    // event loop next runs, whichever comes first.
    virtual void FormCreate();

    // The form's key-press handler while key preview is on: receives the
    // character before the focused control; setting it to null swallows it.
    virtual void FormKeyPress(QObject* Sender, QChar& Key);

    // Enter moves to the next control in tab order and is swallowed; in an
    // item view it moves the current column to the next one (from the last
    // back to the first) and is still delivered to the view; in a cell's
    // editor it writes the cell, moves on and is swallowed.
    void navigateOnEnter(QChar& key, MemoEnter memo);

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;

private:
    bool created_ = false;
    bool keyPreview_ = false;
    bool centered_ = true;
    bool shownOnce_ = false;
    PopupMenu* popupMenu_ = nullptr;
    Translator* translator_ = nullptr;
};

} // namespace platform::ui
