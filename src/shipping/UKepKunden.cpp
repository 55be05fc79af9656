#include "shipping/UKepKunden.h"

#include "base/Msgdlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

QString KepBibliothekName = QStringLiteral("_KepKunden.so");

namespace {

using TErstellePackstuecke = int32_t (*)(void *, const char *, const char *, const char *, int32_t, char *);

int Zustand = -1;
std::unique_ptr<QLibrary> Bibliothek;

bool Lade(const QString &Datei)
{
    auto L = std::make_unique<QLibrary>(Datei);
    if (!L->load())
        return false;
    Bibliothek = std::move(L);
    return true;
}

} // namespace

int KepBibliothekZustand() { return Zustand; }

void KepBibliothekZuruecksetzen()
{
    if (Bibliothek)
        Bibliothek->unload();
    Bibliothek.reset();
    Zustand = -1;
}

bool LoadKepLibrary()
{
    if (Zustand != -1)
        return Zustand == 1;
    const QString Name = QFileInfo(KepBibliothekName).fileName();
    bool Ok = false;
    if (QFileInfo(KepBibliothekName).isAbsolute())
        Ok = Lade(KepBibliothekName);
    else {
        // the program folder first, then the library search path
        const QString ImProgramm = QDir(QCoreApplication::applicationDirPath()).filePath(Name);
        Ok = (QFileInfo::exists(ImProgramm) && Lade(ImProgramm)) || Lade(Name);
    }
    Zustand = Ok ? 1 : 0;
    if (!Ok)
        ShowMessageBox(QString::fromUtf8("Sie benötigen die Datei '_KepKunden.so' im \r\n"
                                         "Bibliothekssuchpfad oder im Programmverzeichnis!"),
                       mtInformation, mbOK);
    return Ok;
}

bool CreateKepParcels(void *Fenster, const QString &AuftrNr, const QString &Land, const QString &Plz, int Anzahl,
                      QString &Packstuecke)
{
    Packstuecke.clear();
    if (Zustand == -1)
        LoadKepLibrary();
    if (Zustand != 1 || !Bibliothek)
        return false;
    auto Funktion = reinterpret_cast<TErstellePackstuecke>(Bibliothek->resolve("ErstellePackstuecke"));
    if (!Funktion) {
        ShowMessageBox(QString::fromUtf8("Die Funktion 'ErstellePackstuecke' in der Datei '_KepKunden.so'\r\n"
                                         "hat eine falsche Version !"),
                       mtInformation, mbOK);
        return false;
    }
    const int n = qMax(Anzahl, 0);
    // zeroed and one byte longer, so the text always ends
    std::vector<char> Puffer(size_t(n) * 17 + 1, '\0');
    const QByteArray A = AuftrNr.toLatin1(), L = Land.toLatin1(), P = Plz.toLatin1();
    const int32_t Ergebnis = Funktion(Fenster, A.constData(), L.constData(), P.constData(), int32_t(n), Puffer.data());
    Puffer.back() = '\0';
    Packstuecke = QString::fromLatin1(Puffer.data(), qsizetype(strnlen(Puffer.data(), Puffer.size())));
    switch (Ergebnis) {
    case 0:
    case 1:
        return true;
    case 2:
        return false;
    default: {
        const QString Grund = Ergebnis == 3   ? QString::fromUtf8("Auftrag bereits übertragen !")
                              : Ergebnis == 4 ? QString::fromUtf8("sonstiger Fehler !")
                                              : QString::fromUtf8("Unbekannter Fehler !");
        ShowMessageBox(QString::fromUtf8("Fehler beim Erstellen der Packstücke:\r\n") + Grund, mtError, mbCancel);
        return false;
    }
    }
}
