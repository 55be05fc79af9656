#include "shell/Startup.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "data/IniSettings.h"
#include "data/StartAbbruch.h"
#include "exchange/hub/TransferServer.h"
#include "finance/NichtVerfuegbar.h"
#include "finance/USteuerkonten.h"
#include "masterdata/UAbholz.h"
#include "masterdata/UAdress.h"
#include "masterdata/UAkquisiteur.h"
#include "masterdata/UKunden.h"
#include "masterdata/UKontoNeu.h"
#include "masterdata/UMitarbeiWahl.h"
#include "masterdata/UMitarbeiter.h"
#include "orders/UAuftrag.h"
#include "orders/UHandpreis.h"
#include "orders/USonder.h"
#include "orders/USendung.h"
#include "platform/dialogs/DialogLog.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Language.h"
#include "platform/sys/Process.h"
#include "platform/sys/SingleInstance.h"
#include "shell/Anwendung.h"
#include "shell/Splash.h"
#include "shell/StartObjekte.h"
#include "shell/WindowGlobals.h"
#include "shipping/UMaLiefern.h"
#include "shipping/UManifest.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <cstdio>
#include <exception>

void SplashStep()
{
    if (FSplash) {
        FSplash->LabelStarte->setText(FSplash->LabelStarte->text() + ". ");
        QApplication::processEvents();
    }
}

void SplashLeerschritt() {}

int ZeigeStartFehler(const QString &Meldung)
{
    ShowMessageBox(Versionstext + " kann nicht geladen werden:\r\n" + Meldung, mtError, mbCancel, 0);
    return 1;
}

int RunTrambel(QApplication &app)
{
    // one instance per machine
    if (!AcquireSingleInstance(QString::fromLatin1(TrambelMutexName))) {
        StandardMessageDlg(QStringLiteral("Programm ist schon aktiv !"), mtInformation, mbOK);
        return 0;
    }

    // hourglass while the windows are created
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool cursorSet = true;
    auto restoreCursor = [&cursorSet] {
        if (cursorSet) {
            QGuiApplication::restoreOverrideCursor();
            cursorSet = false;
        }
    };

    try {
        // application title
        QApplication::setApplicationName("Trambel");
        // the hub's folders and access values, before any window
        SetHubOrdnerEcht();
        SetTransferServerWerte();

        // main window, data module, splash
        QWidget *mainWindow = CreateMainWindow();
        CreateDataModule();
        FSplash = new TFSplash();

        // station in the splash
        QString name, strasse, plzOrt;
        GetStationInfo(name, strasse, plzOrt);
        FSplash->SetStationInfo(name, strasse, plzOrt);
        FSplash->show();
        FSplash->repaint();
        QApplication::processEvents();

        // the remaining windows; the kept ones start empty
        FAuftrag = nullptr;
        SplashLeerschritt();
        CreateAnmeldWindow();
        SplashStep();
        CreateKalendWindow();
        SplashStep();
        FMitarbeiter = nullptr;
        FKKonto = nullptr;
        FAdress = nullptr;
        FAbholz = nullptr;
        SplashLeerschritt();
        CreateManifestWindow();
        SplashStep();
        FMaLiefern = nullptr;
        FSendung = nullptr;
        SplashLeerschritt();
        CreateRechDruckWindow();
        SplashStep();
        FZahlEingang = nullptr;
        FMahnung = nullptr;
        FFinanz = nullptr;
        FSteuerkonten = nullptr;
        FStKonto = nullptr;
        FKtoAuswahl = nullptr;
        FKunden = nullptr;
        FSonder = nullptr;
        FHandpreis = nullptr;
        FMitarbeiWahl = nullptr;
        FAkquisiteur = nullptr;
        FRechWesen = nullptr;
        FGutschrift = nullptr;
        FSteuern = nullptr;
        SplashLeerschritt();

        // splash away, normal cursor
        delete FSplash;
        FSplash = nullptr;
        restoreCursor();

        // message loop; the main window shows now
        // the data module asked to end (set-up not completed): no message loop
        if (!mainWindow || ApplicationTerminated())
            return 0;
        mainWindow->show();
        const int rc = app.exec();
        DestroyDataModule();
        return rc;
    } catch (const EStartAbbruch &e) {
        // the data module has shown its message already
        delete FSplash;
        FSplash = nullptr;
        restoreCursor();
        return e.ExitCode();
    } catch (const std::exception &e) {
        // anything that went wrong while the windows were created
        delete FSplash;
        FSplash = nullptr;
        restoreCursor();
        return ZeigeStartFehler(QString::fromUtf8(e.what()));
    } catch (...) {
        delete FSplash;
        FSplash = nullptr;
        restoreCursor();
        return ZeigeStartFehler(QStringLiteral("Unbekannter Fehler"));
    }
}

int TrambelMain(int argc, char **argv)
{
    SysProcess::PinLocalTimeZone();
    TApplication app(argc, argv);
    QApplication::setApplicationName("Trambel");
    InstallGermanLanguage();
    DialogSeam::InstallDialogLogFromEnvironment();

    // The station settings are read before any window exists; without them the program cannot run.
    QString Fehler;
    if (!LeseEinstellungen(Fehler)) {
        std::fprintf(stderr, "Trambel: %s\n", Fehler.toLocal8Bit().constData());
        ShowMessageBox(Fehler, mtError, mbCancel, 0);
        return 1;
    }
    return RunTrambel(app);
}
