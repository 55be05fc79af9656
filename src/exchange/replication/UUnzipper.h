#pragma once
// "Archiv auspacken": unpacks one archive into a folder with two progress
// meters (the current file and the whole archive), started by a short timer
// once the window shows, and closes with OK when every matching file is out.

#include "platform/zip/Zip.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QProgressBar;
class QTimer;

class TFUnzipper : public QDialog {
    Q_OBJECT
public:
    explicit TFUnzipper(QWidget *Owner = nullptr);
    ~TFUnzipper() override;

    QLabel *Label1 = nullptr, *laArchiv = nullptr, *laDatei = nullptr;
    QProgressBar *PBDatei = nullptr, *PBGesamt = nullptr;
    QTimer *Timer1 = nullptr;

    // Archive, target folder, work folder, whether errors are shown, the mask
    // of the files to unpack ("*.*" when empty) and the password.
    void Setze(const QString &Archiv, const QString &Ziel, const QString &Arbeit, bool FehlerZeigen,
               const QString &Maske, const QString &Passwort);
    // Unpacks every matching file; false after an error (shown when wanted).
    bool Entpacke();
    void FormActivate();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *E) override;

private:
    Zip::TZipLeser FZip;
    bool FOffen = false;
    bool FFehlerZeigen = false;
    QString FZiel, FArbeit, FMaske, FPasswort, FArchiv;
};

// Unpacks Archiv into Ziel through the window; true when it closed with OK.
bool UnzipArchiv(const QString &Archiv, const QString &Ziel, const QString &Arbeit, bool FehlerZeigen,
                 const QString &Maske, const QString &Passwort);
