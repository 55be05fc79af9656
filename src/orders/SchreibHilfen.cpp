#include "orders/SchreibHilfen.h"

#include "base/Msgdlg.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <map>
#include <memory>

namespace NeueNummer {

TErgebnis Einfuegen(int Nr, TQuery &Q, const QString &Frage, const QString &Abbruch,
                    const std::function<void(int)> &Einfuegen)
{
    TErgebnis Res;
    int Fehler = 0;
    for (;;) {
        if (Fehler > 10) {
            if (Frage.isEmpty())
                return Res;
            const int Antwort = ShowMessageBox(Frage + "\r\nNoch einmal versuchen ?", mtConfirmation,
                                               mbYes | mbNo | mbCancel);
            if (Antwort == mrYes) {
                Fehler = 0;
            } else if (Antwort == mrNo) {
                ShowMessageBox(Abbruch, mtError, mbOK);
                return Res;
            }
        }
        try {
            Einfuegen(Nr);
            Res.Nr = Nr;
            return Res;
        } catch (const EDatabaseError &e) {
            QCoreApplication::processEvents();
            Q.Close();
            Res.LetzterFehler = e.Message();
            ++Nr;
            ++Fehler;
        }
    }
}

} // namespace NeueNummer

namespace {
struct TLaufend {
    int Tiefe = 0;
    bool Abgebrochen = false;
    std::unique_ptr<TTransaction> Transaktion;
};
thread_local std::map<QString, TLaufend> Laufende;
} // namespace

TSchreibTransaktion::TSchreibTransaktion(const QString &ConnectionName) : FConnection(ConnectionName)
{
    TLaufend &L = Laufende[FConnection];
    if (L.Tiefe == 0) {
        L.Transaktion = std::make_unique<TTransaction>(FConnection); // throws
        L.Abgebrochen = false;
        FAussen = true;
    }
    ++L.Tiefe;
    FOffen = true;
}

TSchreibTransaktion::~TSchreibTransaktion()
{
    TLaufend &L = Laufende[FConnection];
    if (FOffen)
        L.Abgebrochen = true;
    if (--L.Tiefe == 0) {
        L.Transaktion.reset(); // rolls back unless committed
        Laufende.erase(FConnection);
    }
}

void TSchreibTransaktion::Commit()
{
    FOffen = false;
    TLaufend &L = Laufende[FConnection];
    if (!FAussen)
        return;
    if (L.Abgebrochen)
        throw EDatabaseError(QStringLiteral("Die Transaktion wurde abgebrochen."));
    L.Transaktion->Commit();
    L.Transaktion.reset();
}
