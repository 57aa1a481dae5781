#pragma once

#include "framework/lookupdialog.h"
#include "framework/lookupsql.h"

#include <vector>

class QComboBox;
class QRadioButton;

// The lookup dialogs that take the caller's SELECT: they wrap it in an outer
// query with the clause markers, search one column of it with an operator
// and a case option, and order it by a clicked column title (ascending).
class TSearchLookupDialog : public TLookupDialog {
    Q_OBJECT

public:
    QComboBox* ComboBox1; // search column: the query's field names
    QComboBox* ComboBox2; // search operator
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    // 1 while the dialog is in word-search style, 0 in single style.
    int Tag = 0;

    // The selected operator and case option.
    framework::lookup::SearchOperator searchOperator() const;
    framework::lookup::SearchCase searchCase() const;

protected:
    struct Variant {
        QString name;
        QString searchItemCaption;
        std::vector<framework::lookup::SearchOperator> operators; // in the list's order
        bool hideRowId;
    };
    TSearchLookupDialog(const Variant& variant, QWidget* parent);

    // Open's work: the statement, the query, the search panel by style, the
    // modal run and the result.
    QVariant openLookup(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                        const QString& OrderField);

    // Replaces the search condition by the one the panel describes and
    // opens the query again, under the SQL-wait cursor.
    void search();

    void DBGrid1TitleClick(platform::ui::GridColumn* column) override;
    void QueryAfterOpen() override;

private:
    std::vector<framework::lookup::SearchOperator> operators_;
    bool hideRowId_;
};
