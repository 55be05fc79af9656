#pragma once
// The partner import: RunPartnerImports looks for the known partner files
// (data/shipping/KurierImport.h), lists or counts them or runs their
// importers; the window TFKurierImport lets the user choose which to import.

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

// NurSuchen: every kind only looks for its file; with Liste and without
// Zaehlen the caption of each kind whose file exists is added to Liste.
// Otherwise every selected kind imports its file when present: a kind is
// selected without Liste, or when Liste holds its caption checked. With
// Zaehlen the result is the number of kinds whose file exists, else 0.
int RunPartnerImports(bool NurSuchen, QListWidget *Liste, bool Zaehlen, const QString &Ordner);

class TFKurierImport : public QDialog {
    Q_OBJECT
public:
    explicit TFKurierImport(QWidget *Owner = nullptr);

    QLabel *laMeldung;
    QListWidget *CheckListBox1;
    QPushButton *sbtnAlle, *sbtnNichts, *sbtnUmdrehen, *BtnImportieren, *BtnAbbruch;
    QString Ordner; // the import folder: FromServerDir

    void FormShow();
    void sbtnAlleClick();
    void sbtnNichtsClick();
    void sbtnUmdrehenClick();
    void BtnImportierenClick();
    // "&Importieren" only while an entry is checked.
    void PruefeImportieren();

protected:
    void showEvent(QShowEvent *Ev) override;

private:
    void SetzeAlle(int Art); // 0 uncheck, 1 check, 2 invert
    bool FGezeigt = false;
};

// Creates TFKurierImport, shows it modally and frees it.
void ShowKurierImport();

// The KEP item "&Stammdaten einspielen": "route.dbf" and "station.dbf" from
// the KEP module's folder (KEP setting 4) into the import folder; when at
// least one was copied and partner files wait, the import window.
void KepStammdatenEinspielen();
// Copies Name from KepOrdner into the import folder FromServerDir; a file of
// that name already there is not replaced. True when the file was copied.
bool CopyKepStammdatei(const QString &KepOrdner, const QString &Name);
