#include "shipping/UExport2UPS.h"

#include "base/Dialoge.h"
#include "base/Msgdlg.h"
#include "base/NV_Round.h"
#include "data/KurierCodes.h"
#include "data/SqlAdapt.h"
#include "data/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/sys/Folders.h"
#include "records/Kuriere.h"
#include "shipping/PartnerExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <stdexcept>

namespace {

struct EUps : std::runtime_error {
    explicit EUps(const QString &Text) : std::runtime_error(Text.toStdString()) {}
};

QString Zahl(int n) { return QString::number(n); }

// The address block: the company as attention when there is none, "000000"
// without a telephone.
void Adresse(TNVXmlWriter &X, const QString &Element, const QString &Firma, const QString &Ansprech,
             const QString &Adresse1, const QString &Adresse2, const QString &Land, const QString &Plz,
             const QString &Ort, const QString &Telefon)
{
    X.OpenTag(Element);
    X.WriteElement("CompanyOrName", Firma);
    X.WriteElement("Attention", Ansprech.trimmed().isEmpty() ? Firma : Ansprech);
    X.WriteElement("Address1", Adresse1);
    X.WriteElement("Address2", Adresse2);
    QString Iso;
    DM->GetISO2(Land, KurierUPS, Iso);
    X.WriteElement("CountryTerritory", Iso);
    X.WriteElement("PostalCode", Plz);
    X.WriteElement("CityOrTown", Ort);
    X.WriteElement("Telephone", Telefon.trimmed().isEmpty() ? QStringLiteral("000000") : Telefon);
    X.CloseTag();
}

QString UpsOrdner() { return DM->GetSettingExtWert(KurierUPS, 4).trimmed(); }

} // namespace

QString UpsDateiName(const QString &Ordner, const QString &AuftrNr)
{
    QString Pfad = Ordner + "\\" + "Export_" + AuftrNr.trimmed() + ".xml";
    Pfad.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return Folders::NativePath(Pfad);
}

void UpsDokument(TNVXmlWriter &X, const TVorgang &V, const QString &Kennung)
{
    X.WriteXmlHeader("1.0", "windows-1252");
    X.OpenTagAttrs("OpenShipments", {"xmlns"}, {"x-schema:OpenShipments.xdr"});
    X.OpenTagAttrs("OpenShipment", {"ProcessStatus", "ShipmentOption"},
                   {QString(), DM->IstEULand(V.LiefLand) ? QStringLiteral("EU") : QString()});
    Adresse(X, "ShipTo", V.LiefName, V.LiefAnsprech, V.LiefAdr, V.LiefName3, V.LiefLand, V.LiefPlz, V.LiefOrt,
            V.LiefTel);
    if (IstFremdAuftrag(V.SendArtNr, V.FaNr))
        Adresse(X, "ShipFrom", V.AbholName, V.Ansprech, V.Adresse, V.AbholName3, V.Land, V.PLZ, V.Ort, V.AbholTel);

    X.OpenTag("ShipmentInformation");
    X.WriteElement("ShipperNumber", Kennung);
    double Gewicht = V.Gewicht, Wert = 0.0;
    int Stunde = V.LiefZeitBis;
    QString Code = GetKurierProduktCode(KurierUPS, V.SendArtNr, Gewicht, Stunde, Wert, V.LiefDatAv.date(), V.LiefLand,
                                        V.Anzahl, 0, V.LaengeCM, V.BreiteCM, V.HoeheCM)
                       .trimmed();
    X.WriteElement("ServiceType", Code.isEmpty() ? QStringLiteral("ES") : Code);
    X.WriteElement("NumberOfPackages", Zahl(V.Anzahl));
    X.WriteElement("BillingOption", "PP");
    if (!V.LiefAnweisung.isEmpty())
        X.WriteElement("DescriptionOfGoods", V.LiefAnweisung);
    if (V.Art2 == 1)
        X.WriteElement("SaturdayDelivery", "1");
    if (V.NNPreis > 0) {
        X.OpenTag("COD");
        X.WriteElement("CashOnly", "1");
        QLocale Zahlen(QLocale::German); // the program's locale
        Zahlen.setNumberOptions(QLocale::OmitGroupSeparator);
        X.WriteElement("Amount", Zahlen.toString(RoundDezimal(V.NNPreis, 2), 'f', 2));
        X.WriteElement("Currency", "EUR");
        X.CloseTag();
    }
    X.CloseTag();

    for (int k = 1; k <= V.Anzahl; ++k) {
        PaketInfoRec P;
        DM->GetPaketInfo(P, V.AuftrNr, k);
        double w = P.Gewicht;
        if (w == 0.0)
            w = V.Anzahl > 0 ? V.Gewicht / V.Anzahl : V.Gewicht;
        X.OpenTag("Package");
        X.WriteElement("PackageType", w > 0.5 ? QStringLiteral("CP") : QStringLiteral("EE"));
        if (w > 0.5)
            X.WriteElement("Weight", QString::number(RoundDezimal(w, 0), 'f', 0));
        if (P.LaengeCM > 0) {
            X.WriteElement("Length", Zahl(P.LaengeCM));
            X.WriteElement("Width", Zahl(P.BreiteCM));
            X.WriteElement("Height", Zahl(P.HoeheCM));
        } else if (P.LaengeIst > 0) {
            X.WriteElement("Length", Zahl(P.LaengeIst));
            X.WriteElement("Width", Zahl(P.BreiteIst));
            X.WriteElement("Height", Zahl(P.HoeheIst));
        }
        X.WriteElement("Reference1", V.AuftrNr);
        if (!V.RefAuftragNr.isEmpty())
            X.WriteElement("Reference2", V.RefAuftragNr);
        X.WriteElement("Reference3", Zahl(k));
        if (!P.RefPaketNr.isEmpty())
            X.WriteElement("Reference4", P.RefPaketNr);
        X.CloseTag();
    }
    while (X.Ebene() > 0)
        X.CloseTag();
}

bool ExportOrderToUps(const TVorgang &V, const QString &Kennung, const QString &Ordner)
{
    try {
        const QString O = Ordner.trimmed().isEmpty() ? UpsOrdner() : Ordner.trimmed();
        if (O.isEmpty())
            throw EUps(QString::fromUtf8("Konfiguration für UPS ist unvollständig!"));
        const QString Datei = UpsDateiName(O, V.AuftrNr);
        QDir().mkpath(QFileInfo(Datei).absolutePath());
        TNVXmlWriter X(TNVXmlWriter::TZeichensatz::Windows1252);
        UpsDokument(X, V, Kennung);
        // the writer replaces an earlier file of that name only once the new one is complete
        return X.SaveToFile(Datei);
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8("Kann UPS-Export nicht durchführen:\r\n") + QString::fromUtf8(e.what()),
                       mtError, mbOK);
        return false;
    }
}

bool ExportUps(TPartnerLauf &L, TQuery &Q)
{
    const QString Kennung = DM->GetSettingExtWert(KurierUPS, 1).trimmed();
    const QString Ordner = UpsOrdner();
    if (Kennung.isEmpty() || Ordner.isEmpty()) {
        ShowMessageBox(QString::fromUtf8("Kann UPS-Export nicht durchführen:\r\n") +
                           (Kennung.isEmpty() ? QString::fromUtf8("Keine gültige UPS-Kennung vorhanden!")
                                              : QString::fromUtf8("Konfiguration für UPS ist unvollständig!")),
                       mtError, mbOK);
        return false;
    }
    try {
        for (Q.First(); !Q.Eof() && L.Weiter(); Q.Next()) {
            QCoreApplication::processEvents();
            TVorgang V;
            if (DM->GetTVorgang(Q, V) && ExportOrderToUps(V, Kennung, Ordner))
                L.Zaehle(V.Anzahl);
            L.Schritte();
        }
    } catch (const std::exception &e) {
        ShowMessageBox(QString::fromUtf8("Fehler beim UPS-Export:\r\n") + QString::fromUtf8(e.what()), mtError, mbOK);
        L.Sendungen = L.Pakete = 0;
        return false;
    }
    return true;
}

void RunUpsExportForOrder(const TVorgang &V)
{
    const QString Kennung = DM->GetSettingExtWert(KurierUPS, 1).trimmed();
    if (Kennung.isEmpty()) {
        ShowMessageBox(QString::fromUtf8("Kann Test-Export nicht durchführen:\r\nKeine gültige UPS-Kennung vorhanden!"),
                       mtError, mbOK);
        return;
    }
    if (ExportOrderToUps(V, Kennung, QString()))
        ShowMessageBox(QString::fromUtf8("Export nach UPS beendet."), mtInformation, mbOK);
}
