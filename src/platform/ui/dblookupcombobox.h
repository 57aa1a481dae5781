#pragma once

#include "platform/ui/dbcontrols.h"

#include <QComboBox>

namespace platform::ui {

// A drop-down list of the rows of a list source: it shows the list field
// of the row whose key field equals the field's value, and choosing a row
// writes that row's key into the field. Without a data source it belongs to
// no field: it keeps the key chosen or set, across reloads of the list, and
// its owner reads it (a company chooser on a filter panel).
class TDBLookupComboBox : public QComboBox, public DataBound {
    Q_OBJECT

public:
    TDBLookupComboBox(const QString& name, QWidget* parent);
    ~TDBLookupComboBox() override;

    db::DataSource* listSource() const { return listLink_.dataSource(); }
    void setListSource(db::DataSource* source);
    const QString& keyField() const { return keyField_; }
    void setKeyField(const QString& name);
    const QString& listField() const { return listField_; }
    void setListField(const QString& name);

    // The key of the row shown, Null when none is.
    QVariant keyValue() const;
    // Without a data source: shows the row of that key, none when the list
    // has no such row.
    void setKeyValue(const QVariant& key);

    // A read-only box keeps the focus and shows its row, but the user can
    // neither open its list nor step through the rows.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Reloads the rows when the list source opens, closes or changes.
    class ListLink : public db::DataLink {
    public:
        explicit ListLink(TDBLookupComboBox& box) : box_(box) {}
        void dataSetChanged() override { box_.loadList(); }
        void recordChanged() override { box_.loadList(); }

    private:
        TDBLookupComboBox& box_;
    };

    void loadList();
    void dataChange();
    void chosen(int index);

    ListLink listLink_{*this};
    QString keyField_;
    QString listField_;
    QVariant unboundKey_;
    bool loading_ = false;
    bool readOnly_ = false;
};

} // namespace platform::ui
