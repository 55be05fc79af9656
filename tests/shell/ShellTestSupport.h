#pragma once
// Shared set-up of the shell tests: globals of a plain station, a main window
// with its log-on window, and dialog answers in turn.

#include "data/Globals.h"
#include "data/LokaleIni.h"
#include "data/exchange/ReplStempel.h"
#include "platform/dialogs/DialogSeam.h"
#include "records/Kuriere.h"
#include "shell/UAnmeld.h"
#include "shell/UMain.h"
#include "shell/WindowGlobals.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace ShellTest {

// A plain station: no replication, no call centre, carriers ETL and UPS.
inline void PlainStation(const QString &TempDir)
{
    EigeneStatNr = 100;
    OptDataTransfer = false;
    CallCenterAktiv = false;
    OptVorgangDiff = false;
    NCLDirekt = false;
    OptSkalieren = false;
    OptMenueAnimieren = false;
    AutoImportAktiv = false;
    DBInfo = false;
    NorvDebug = false;
    ReplKennung.clear();
    ResetReplStation();
    InitKurierGlobals();
    KurierQov = 1;
    KurierETL = 4;
    KurierKEP = 16;
    KurierUPS = 512;
    KurierMaske = 1 | 4 | 512;
    FromServerDir.clear();
    ToServerDir.clear();
    LokaleIniDatei = TempDir + "/Trambelware.INI";
    AktMaNr = 0;
    AktMaName.clear();
    AktMaStatus = 0;
    StartAbbruch = false;
}

// The log-on window answered with a name and password (OK pressed).
inline int LogOnAnswer(QDialog *Dlg, const QString &Name, const QString &Passwort)
{
    auto *F = qobject_cast<TFAnmeld *>(Dlg);
    if (!F)
        return 2;
    F->EditBenutzer->setText(Name);
    F->EditPasswort->setText(Passwort);
    F->setResult(0);
    F->BitBtnOK->click();
    return F->result();
}

using Answer = std::function<int(QDialog *, DialogSeam::DialogRecord &)>;

// Answers the dialogs in turn; after the list every dialog is cancelled (2).
inline void Answers(QList<Answer> List)
{
    auto Rest = std::make_shared<QList<Answer>>(std::move(List));
    DialogSeam::ClearShown();
    DialogSeam::SetScript([Rest](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
        if (Rest->isEmpty())
            return 2;
        Answer A = Rest->takeFirst();
        return A(Dlg, Rec);
    });
}

inline Answer LogOn(const QString &Name, const QString &Passwort)
{
    return [=](QDialog *Dlg, DialogSeam::DialogRecord &) { return LogOnAnswer(Dlg, Name, Passwort); };
}
inline Answer Result(int R)
{
    return [R](QDialog *, DialogSeam::DialogRecord &) { return R; };
}

// Texts of the shown dialogs, in order, by kind.
inline QStringList ShownKinds()
{
    QStringList L;
    for (const auto &R : DialogSeam::Shown())
        L << (R.kind == "TFAnmeld" || R.kind == "TFErsterMitarbeiter" ? R.kind : R.text);
    return L;
}

// A main window with the log-on window of the start-up.
struct MainWindowFixture {
    QTemporaryDir Temp;
    std::unique_ptr<TFMain> Main;
    explicit MainWindowFixture()
    {
        PlainStation(Temp.path());
        Main = std::make_unique<TFMain>();
        FMain = Main.get();
        FAnmeld = new TFAnmeld(Main.get());
    }
    ~MainWindowFixture()
    {
        FAnmeld = nullptr;
        FMain = nullptr;
    }
};

} // namespace ShellTest
