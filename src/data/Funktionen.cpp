/*
 * Makes sure that working folders exist, creating them where needed, and holds the sender list of
 * the customer module. The folder checks share one silent test and differ in the message they
 * show. The list and its count are globals that have to change together, so resizing goes through
 * SetKdModAbsenderAnzahl.
 */
#include "data/Funktionen.h"

#include "base/Msgdlg.h"
#include "data/Globals.h"
#include "records/KdModAbsender.h"

#include <QDir>
#include <QFileInfo>

QList<TKdModAbsenderRec> KdModAbsenderFeld;
int KdModAbsenderAnzahl = 0;

// ---- folders ----
bool PfadVorhanden(const QString &Pfad)
{
    if (Pfad.trimmed().isEmpty())
        return false;
    const QFileInfo fi(Pfad);
    if (fi.isDir())
        return true;
    // A file that already bears this name makes the result false; mkpath is tried only when
    // nothing is there.
    return !fi.exists() && QDir().mkpath(Pfad);
}

bool CheckPfad(const QString &Pfad)
{
    if (PfadVorhanden(Pfad))
        return true;
    ShowMessageBox(QStringLiteral("Der Pfad \"") + Pfad + QStringLiteral("\" konnte nicht angelegt werden!"),
                   mtError, mbCancel);
    return false;
}

static bool CheckCallCenterPfad(const QString &Pfad, const QString &Art)
{
    if (PfadVorhanden(Pfad))
        return true;
    ShowMessageBox(QStringLiteral("Der ") + Art + QStringLiteral(" für das Call Center\r\n'") + Pfad
                       + QStringLiteral("'\r\nkonnte nicht angelegt werden !"),
                   mtError, mbCancel);
    return false;
}

bool CheckCallCenterPfade()
{
    if (!CallCenterAktiv)
        return true;
    // Stops at the first failure, so the user sees one message at most.
    return CheckCallCenterPfad(CallCenterExportPfad, QStringLiteral("Exportpfad"))
           && CheckCallCenterPfad(CallCenterImportPfad, QStringLiteral("Importpfad"));
}

// ---- customer-module sender list ----
void ClearKdModAbsenderFeld()
{
    // Empties the entries but keeps the list's length and KdModAbsenderAnzahl.
    for (TKdModAbsenderRec &a : KdModAbsenderFeld)
        a = TKdModAbsenderRec();
}

void SetKdModAbsenderAnzahl(int n)
{
    if (n < 0)
        n = 0;
    KdModAbsenderFeld.clear();
    // For n = 3 this makes four elements, indexes 0 to 3; the clear before it means that no old
    // sender survives.
    KdModAbsenderFeld.resize(n + 1);
    KdModAbsenderAnzahl = n;
}
