#pragma once
// "Meldungen": a list of message lines under a title, read-only, which can be
// saved as a text file.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFMeldungsForm : public QDialog {
    Q_OBJECT
public:
    explicit TFMeldungsForm(QWidget *Owner = nullptr);

    QLabel *LabelTitel;
    QPlainTextEdit *Memo;
    QPushButton *BtnSpeichern, *BtnEnde;

    // Asks for a file (starting in the data folder; a name without extension
    // gets ".txt") and writes the lines there, Windows-1252 with CR LF, under
    // a temporary name that is renamed when complete.
    void BtnSpeichernClick();
    // Modal through the dialog seam (kind "TFMeldungsForm").
    int ShowModal();
};

// Writes Zeilen as the file Datei (Windows-1252, CR LF after each line) under a
// temporary name and renames it; false with Fehler.
bool SpeichereMeldungen(const QString &Datei, const QStringList &Zeilen, QString &Fehler);

// Shows the lines under the title in "Meldungen", modally.
void ShowMeldungsListe(const QString &Titel, const QStringList &Zeilen);
