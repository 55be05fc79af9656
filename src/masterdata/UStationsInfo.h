#pragma once
// The whole row of one station of the own network, read-only.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFStationsInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFStationsInfo(QWidget *Owner = nullptr);

    // Station, Name, Kürzel, Leiter, Adresse, Land, PLZ, Ort, Telefon, Telefax,
    // Not Telefon 1, Not Telefon 2, Bemerkung, eMail, Depotstatus, Linie
    QLineEdit *EdStation, *EdName, *EdKuerzel, *EdLeiter, *EdAdresse, *EdLand, *EdPlz, *EdOrt, *EdTelefon, *EdTelefax,
        *EdNotTelefon1, *EdNotTelefon2, *EdBemerkung, *EdEMail, *EdDepotstatus, *EdLinie;
    QLabel *LabelEMail, *LabelDepotstatus, *LabelLinie;
    QPushButton *BtnEnde;

    // Reads the station into the fields; a read error is shown and leaves them empty.
    void LadeStation(int StatNr);
    // Modal through the dialog seam (kind "TFStationsInfo").
    int ShowModal();
};

// The names of the bits of a DepotStatus in the order 1, 2, 4, 8, 16, 32,
// joined by ", ".
QString DepotStatusText(int DepotStatus);

// Shows the station; always true.
bool ShowStationsInfo(int StatNr);
