#pragma once

#include "platform/ui/exitevent.h"
#include "platform/db/formatsettings.h"

#include <QLineEdit>

#include <optional>

namespace platform::ui {

// A single-line edit for numbers with a fixed count of decimals: it accepts
// only the characters of a number, keeps the decimals fixed while typing,
// toggles the sign with the minus key, shows thousands separators while it
// does not have the focus and can hold the value inside a range on exit.
// Its text never scrolls and its value is never shown cut: a character
// that would not fit, typed or painted with its separators, is refused.
class TNumEdit : public QLineEdit, public ExitEventSource {
    Q_OBJECT
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double Value READ value WRITE setValue)

public:
    explicit TNumEdit(QWidget* parent = nullptr);
    TNumEdit(const QString& name, QWidget* parent);

    int decimals() const { return decimals_; }
    void setDecimals(int decimals);
    double maxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double minValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }
    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool on);

    double value() const;
    void setValue(double value);

    // The separators in use: the application object's, or the workstation's.
    db::FormatSettings formatSettings() const;
    void setFormatSettings(const db::FormatSettings& settings);

    // The text painted while the control does not have the focus; a value
    // too wide for the box (set by code, or the box made narrower) shows
    // as a row of '#', never cut.
    QString displayedText() const;

    // Puts a text in at the caret as typed: only what text-to-value reads
    // counts (the digits, the first decimal separator, a leading minus),
    // and each goes through the typing rules.
    void pasteText(const QString& pasted);

    // Text to value: the digits and the first decimal separator count, every
    // other character is ignored; a leading minus makes a non-zero value negative.
    static double textToValue(const QString& text, QChar decimalSeparator);

signals:
    // The value left the range when the focus left the control; without a
    // receiver the control beeps instead.
    void outOfRange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Tells the user a character or a value was refused: the system's beep.
    virtual void refuse();

private:
    QString fixedText(double value) const;
    // The value as painted without the focus, whatever the box's width.
    QString formattedText(double value) const;
    QChar decimalSeparator() const;
    bool allSelected() const;
    int caret() const;
    // Each returns false when it refused the character (nothing changed).
    bool typeFitting(QChar c);
    bool typeCharacter(QChar c);
    bool typeMinus();
    void typeDecimalSeparator();
    bool typeDigit(QChar c);
    bool inRange(double value) const;
    // Where the text is laid out, and whether a text fits in it as typed
    // and as painted.
    QRect textArea() const;
    bool fitsArea(const QString& shown) const;
    bool fitsWidth(const QString& candidate) const;

    int decimals_ = 2;
    double maxValue_ = 0;
    double minValue_ = 0;
    bool showSeparator_ = true;
    bool selectAllOnClick_ = false;
    std::optional<db::FormatSettings> settings_;
};

} // namespace platform::ui
