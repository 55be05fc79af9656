#include "platform/print/Spooler.h"

#include <cups/cups.h>

#include <QByteArray>

namespace Spooler {

namespace {

QString LetzterFehler()
{
    const char *Text = cupsLastErrorString();
    return Text && *Text ? QString::fromUtf8(Text) : QStringLiteral("Der Druckdienst antwortet nicht.");
}

} // namespace

void SetzeServer(const QString &Server)
{
    const QByteArray S = Server.toUtf8();
    cupsSetServer(S.isEmpty() ? nullptr : S.constData());
}

QStringList Drucker()
{
    cups_dest_t *Ziele = nullptr;
    const int Anzahl = cupsGetDests2(CUPS_HTTP_DEFAULT, &Ziele);
    QStringList Namen;
    for (int i = 0; i < Anzahl; ++i)
        if (!Ziele[i].instance)
            Namen << QString::fromUtf8(Ziele[i].name);
    cupsFreeDests(Anzahl, Ziele);
    return Namen;
}

QString StandardDrucker()
{
    cups_dest_t *Ziele = nullptr;
    const int Anzahl = cupsGetDests2(CUPS_HTTP_DEFAULT, &Ziele);
    QString Name;
    if (cups_dest_t *Z = cupsGetDest(nullptr, nullptr, Anzahl, Ziele))
        Name = QString::fromUtf8(Z->name);
    cupsFreeDests(Anzahl, Ziele);
    return Name;
}

bool SetzeStandardDrucker(const QString &Name, QString &Fehler)
{
    cups_dest_t *Ziele = nullptr;
    const int Anzahl = cupsGetDests2(CUPS_HTTP_DEFAULT, &Ziele);
    bool Gefunden = Name.isEmpty();
    for (int i = 0; i < Anzahl; ++i) {
        const bool Dieser = !Ziele[i].instance && QString::fromUtf8(Ziele[i].name) == Name;
        Ziele[i].is_default = Dieser;
        Gefunden = Gefunden || Dieser;
    }
    if (!Gefunden) {
        cupsFreeDests(Anzahl, Ziele);
        Fehler = QStringLiteral("Der Drucker \"%1\" ist nicht vorhanden.").arg(Name);
        return false;
    }
    const int Rc = cupsSetDests2(CUPS_HTTP_DEFAULT, Anzahl, Ziele);
    cupsFreeDests(Anzahl, Ziele);
    if (Rc != 0) {
        Fehler = QStringLiteral("Der Standarddrucker kann nicht gespeichert werden.");
        return false;
    }
    return true;
}

int DruckeDatei(const QString &Drucker, const QString &Datei, const QString &Titel, int Kopien,
                const QString &Format, QString &Fehler)
{
    if (Drucker.isEmpty()) {
        Fehler = QStringLiteral("Es ist kein Drucker gewählt.");
        return 0;
    }
    cups_option_t *Optionen = nullptr;
    int AnzahlOptionen = 0;
    if (Kopien > 1)
        AnzahlOptionen = cupsAddOption("copies", QByteArray::number(Kopien).constData(), AnzahlOptionen, &Optionen);
    if (!Format.isEmpty())
        AnzahlOptionen =
            cupsAddOption("document-format", Format.toUtf8().constData(), AnzahlOptionen, &Optionen);
    const int Job = cupsPrintFile2(CUPS_HTTP_DEFAULT, Drucker.toUtf8().constData(), Datei.toLocal8Bit().constData(),
                                   Titel.toUtf8().constData(), AnzahlOptionen, Optionen);
    cupsFreeOptions(AnzahlOptionen, Optionen);
    if (Job <= 0)
        Fehler = LetzterFehler();
    return Job > 0 ? Job : 0;
}

} // namespace Spooler
