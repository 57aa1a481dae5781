#pragma once

#include <QDialog>
#include <QVariantList>

#include <memory>
#include <optional>

class QLabel;
class QToolButton;

namespace platform::db {
class DataSource;
class Query;
class UpdateSql;
}

namespace platform::ui {
class DBCtrlGrid;
class SpeedButton;
class TDBComboBox;
class TDBEdit;
class ToolBar;
}

namespace framework {

// The filter builder: a small table of criteria (column, operator, one or
// two values, joined by "E" or "OU") that narrows the rows of a list's
// query. `Filtro` rewrites the filter part of the query's SQL, tries the
// new statement on a test query and only then applies it.
class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT

public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    platform::ui::ToolBar* ToolBar1;
    platform::ui::SpeedButton* B_OK;
    platform::ui::SpeedButton* B_Cancela;
    QLabel* Label_Titulo;
    QWidget* DBNavigator1;
    QToolButton* nbInsert;
    QToolButton* nbDelete;
    platform::ui::DBCtrlGrid* DBCtrlGrid1;
    platform::ui::TDBComboBox* DBComboBox3;
    platform::ui::TDBComboBox* DBComboBox1;
    platform::ui::TDBComboBox* DBComboBox2;
    platform::ui::TDBEdit* DBEdit1;
    platform::ui::TDBEdit* DBEdit2;

    std::unique_ptr<platform::db::UpdateSql> Upd_Criterio;
    std::unique_ptr<platform::db::Query> Q_Criterio;
    std::unique_ptr<platform::db::DataSource> DS_Criterio;
    std::unique_ptr<platform::db::Query> QryTeste;

    QString CampoDefault;
    QVariantList ParametersValues;
    // Whether the last Filtro applied a new statement to the query.
    bool OK = false;

    // Shows the dialog and, when the user confirms criteria that the
    // database accepts, rewrites and reopens `MTable`; otherwise `MTable`
    // is left as it was.
    void Filtro(platform::db::Query& MTable);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void B_OK1Click();
    void B_Cancela1Click();
    void Q_CriterioAfterInsert();
    void DBEdit1Click();
    void DBEdit2Click();
    void DBComboBox2Change();
    void allowValue(platform::ui::TDBEdit* edit, bool allowed);
    QString operador() const;
    // The list's statement filtered by the rows as they stand, once the test
    // query has taken their lines; nothing, after the message, when a value
    // or the statement is refused.
    std::optional<QStringList> triedStatement();
    void applyFilter(platform::db::Query& MTable, const QStringList& filtered);

    // While the dialog is shown: the query it filters, its text as it was,
    // and the filtered statement that OK tried.
    platform::db::Query* mTable_ = nullptr;
    QStringList working_;
    QStringList tried_;
};

} // namespace framework
