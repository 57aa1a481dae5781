#pragma once

#include "framework/detailgrid5.h"

class QGroupBox;
class QLabel;

namespace platform::db {
class DataSource;
class Field;
}

namespace platform::ui {
class SpeedButton;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBNumEdit;
class TDBRadioGroup;
class TDBText;
}

namespace gauging {

// One gauging, new or changed, edited in place on the list's current row:
// its controls are bound to the list's DS_MainTable. It checks the
// equipment, the driver and the carrier as the user leaves their fields and
// shows, as the temperature is typed, whether it passes each expected range.
class TF_AfericaoTemperaturaVeicularDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT

public:
    // `DS_MainTable` is the list's data source; the form belongs to the list.
    TF_AfericaoTemperaturaVeicularDetalhe(platform::db::DataSource* DS_MainTable, QWidget* parent);

    platform::ui::TDBText* txtEmpresa;
    platform::ui::TDBText* txtCodigo;
    platform::ui::TDBDateEdit* edtData;
    platform::ui::TDBEdit* edtEquipamento;
    platform::ui::SpeedButton* btnVeiculo;
    platform::ui::TDBText* txtEquipamento;
    platform::ui::TDBEdit* edtMotorista;
    platform::ui::SpeedButton* btnMotorista;
    platform::ui::TDBEdit* edtNomeMotorista;
    platform::ui::TDBEdit* edtTransp;
    platform::ui::SpeedButton* btnTransportadora;
    platform::ui::TDBText* txtTransp;
    platform::ui::TDBRadioGroup* cxDBRadioGroup1;
    platform::ui::TDBEdit* edtTemp;
    platform::ui::TDBNumEdit* edtHorimetro;
    platform::ui::TDBNumEdit* edtTempVeiculo;
    platform::ui::TDBNumEdit* edtTempTermometro;
    QGroupBox* grpResultado;
    platform::ui::TDBText* txtResfriadoMI;
    platform::ui::TDBText* txtCongeladoMI;
    platform::ui::TDBText* txtCongeladoME;
    platform::ui::TDBText* txtDescricaoResfriado;
    platform::ui::TDBText* txtDescricaoCongeladoMI;
    platform::ui::TDBText* txtDescricaoCongeladoME;
    platform::ui::TDBMemo* DBMemo1;

    void btnVeiculoClick();
    void btnMotoristaClick();
    void btnTransportadoraClick();
    void edtEquipamentoExit(QObject* Sender);
    void edtMotoristaExit(QObject* Sender);
    void edtTranspExit(QObject* Sender);
    void edtTempVeiculoExit(QObject* Sender);
    // Judges the vehicle temperature against the three ranges of the row.
    void AtualizaResultado();

protected:
    void FormShow(QObject* Sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    void buildResult();
    void retranslateItems();
    platform::db::Field& campo(const char* name) const;
    // The name of a driver who is not an employee is typed; an employee's
    // comes from the register and stays as it is.
    void nomeMotoristaEditavel(bool editable);
    // Shows a check's message, puts the focus back in the field and stops.
    [[noreturn]] void recusa(const QString& idsMessage, QWidget* field);
};

} // namespace gauging
