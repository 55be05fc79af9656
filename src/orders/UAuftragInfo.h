#pragma once
// The notes of an order: the window "Infos zu Auftrag …" (TFAuftragInfo)
// lists them newest first with their status ("Normal", "Wichtig",
// "Erledigt") and adds, changes and deletes them. Read-only (an invoiced or
// protected order) only lets new notes be written.

#include <QDialog>
#include <QString>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TEntryController;

class TFAuftragInfo : public QDialog {
    Q_OBJECT
public:
    TFAuftragInfo(const QString &AuftrNr, bool NurLesen, QWidget *Owner = nullptr);

    QTableWidget *Grid;
    QComboBox *cboxStatus;
    QPlainTextEdit *Memo1;
    QPushButton *BtnNeu, *BtnSpeichern, *BtnAbbruch, *BtnLoeschen, *BtnEnde;
    TEntryController *Controller;

    QString AuftrNr;
    bool NurLesen = false;
    bool NeueZeile = false; // a new note not yet saved (the last grid row)
    bool Geaendert = false; // text or status of the shown note edited
    int AktZeile = -1;      // the grid row shown in the detail panel

    // Reads the notes and selects the row (limited to the rows; the first
    // when Zeile < 0), or the note of that number when ID > 0.
    void LadeInfos(int Zeile, int ID = 0);
    // The row the user selects; asks first when the shown note was changed.
    void WaehleZeile(int Zeile);
    void BtnNeuClick();
    void BtnSpeichernClick();
    void BtnAbbruchClick();
    void BtnLoeschenClick();
    void BtnEndeClick();
    // The unsaved-changes question; true when the action may go on.
    bool DarfVerwerfen();
    void AktualisiereKnoepfe();
    int AnzahlInfos() const; // the note rows without a pending new one

    static QString StatusText(int Code); // "---" for an unknown code
    static int StatusCode(const QString &Text);

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
    void closeEvent(QCloseEvent *Ev) override;
    void reject() override;

private:
    void ZeigeZeile(int Zeile);
    void SetzeZeile(int Zeile); // selects a row without the question
    int IdVon(int Zeile) const;
    bool FLaden = false;
};

// Opens the notes of the order modally; true when closed with "&Ende", false
// through the window frame.
bool ShowAuftragInfo(const QString &AuftrNr, bool NurLesen);
