#pragma once
// The order window TFAuftrag "Auftrag erfassen / bearbeiten": a consignment
// number typed into EditVS opens or creates one order (VRec), which is shown,
// edited, priced and saved here.
//
// The window's code lies in several files: UAuftrag.cpp (frame, rights, lock,
// read-only states), UAuftragVsNr.cpp (the number entry), UAuftragDaten.cpp
// (record to controls and back), UAuftragSpeichern.cpp (saving),
// UAuftragPreis.cpp (price panel), UAuftragAdressen.cpp (addresses,
// postcodes, stations and recipients) and UAuftragPruefungen.cpp (the
// product, date, parcel, service and further handlers and checks).

#include "records/Adresse.h"
#include "records/VorgangRec.h"
#include "platform/db/Dataset.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
class TClickLabel;
class TEntryController;
class TNumField;
class TPanel;

class TFAuftrag : public QDialog {
    Q_OBJECT
public:
    explicit TFAuftrag(QWidget *Owner = nullptr);
    ~TFAuftrag() override;

    // Shows the window modally through the dialog seam; the modal result.
    int ShowModal();

    // ---- controls ----
    // top strip
    TPanel *PanelTop;
    QPushButton *BtnPreisListe, *bbtnNaechsteVSNR, *btnInfo;
    QLabel *laBug;
    QToolButton *btnKeinExport, *sbtnLock, *sbtnEScan;
    // left button column
    TPanel *PanelLeft;
    QPushButton *BitBtnAuftrag, *BitBtnAuftrDat1, *BitBtnAuftrDat2, *BitBtnKundeChange, *BitBtnVSDruck,
        *BitBtnKundenStamm, *BitBtnVScheine, *bbtnScan1, *BtnEmpfaenger, *BitBtnAbholDruck, *BtnVerfolgung, *BtnKopie,
        *BitBtnDelete, *BitBtnClose;
    TPanel *PanelAuftrDat1;
    TPanel *PanelDiff;
    QLabel *Label33, *laAuftrDat, *laDiffStatus;
    QPushButton *BtnDiffNeu, *BtnDiffAlt, *BtnDiffAbbruch, *BtnDiffOK;
    // head
    QLabel *laRefAuftrag;
    QLineEdit *edRefAuftrag;
    QLineEdit *EditVS;
    QLabel *elLaStat, *elLaVs;
    QFrame *elShape;
    // customer panel
    TPanel *PanelKunden;
    QLabel *LabelFaNr, *LabelName1, *LabelName2, *LabelStrasse, *LabelLandPlzOrt, *LabelTelefon, *LabelFax, *LabelReNr,
        *laKundenBemerkung;
    // right column
    QGroupBox *GroupBoxScandaten;
    QLabel *LFahrer, *LUhrzeit;
    QGroupBox *gbWertSendung;
    TNumField *EdWertSumme;
    QLabel *laWertRefNr;
    QLineEdit *EdWertRefNr;
    QGroupBox *GroupBoxProdukt;
    QLabel *Label30, *laSendeArt;
    QComboBox *ComboBoxProdukt, *ComboBoxSendeArt;
    QCheckBox *Austausch;
    QPushButton *GetAustauschBtn;
    QGroupBox *GroupBoxAuslieferung;
    TClickLabel *Label36, *LStatName, *laLiefKurier;
    QPushButton *BtnKuStatLiefern;
    QCheckBox *CheckBoxEigenesGebiet;
    QTabWidget *PageControlDay;
    QWidget *SheetDayDirekt, *SheetDay, *TabSheet1;
    TClickLabel *laDDKfz, *laDDKm;
    QPushButton *BtnDayDirekt;
    TNumField *EdDayPreis, *EdEKPreis;
    // price panel
    TPanel *PanelPreise;
    TClickLabel *laGrundpreis;
    QLabel *laTerminVersicherung, *laGewicht, *Label25, *LGrund, *LTermin, *LGewicht, *LSonder, *LSumme, *LRabatt,
        *LNetto, *BenzinLabel, *BenzinEuro, *LBenzin, *LMWSt, *LBrutto;
    QPushButton *ButtonSonder, *ButtonHandPreis;
    // centre pages
    QTabWidget *PageControl1;
    QWidget *PageAbhol, *PageLiefern;
    // pick-up page
    QComboBox *AbName;
    QLineEdit *AbName3, *AbAnsprech, *AbAdr, *AbPLZ, *Ab_Ort, *AbDatum, *AbTel, *AbAnweisung;
    QComboBox *AbLand, *AbZeitVon, *AbZeitBis;
    QPushButton *AbBitBtnDatum;
    QToolButton *sbtnAbholEmpfaenger, *AbholBlindBtn;
    TPanel *PanelAbholStat;
    TClickLabel *Label52, *AbStatName, *laAbholKurier;
    QPushButton *BtnKuStatAbhol;
    QCheckBox *AbholEigenesGebiet;
    // delivery page
    QComboBox *EditLiefName;
    QLineEdit *EditLiefName3, *EditLiefAnsprech, *EditLiefAdr, *EditLiefPlz, *EditLiefOrt, *LiefDatum;
    QComboBox *ComboBoxLand, *ComboBoxTerminVon, *ComboBoxTerminBis;
    QPushButton *BitBtnLiefDatum;
    TNumField *NumFieldGewicht, *NumFieldAnzahl;
    TPanel *VolGewPanel;
    TClickLabel *laVolGew;
    QLineEdit *EdLiefTel, *EditLiefAnweisung, *EditBemerkung, *EditProjektNr;
    QComboBox *cbBemerkung, *cbProjektNr;
    QLabel *laBemerkung, *laProjektNr;
    QToolButton *sbtnEditBemerkung, *sbtnEditProjektNr, *sbtnLieferEmpfaenger, *LieferBlindBtn;
    QCheckBox *CheckBoxRechEmpf;
    QLabel *Label28, *Label47, *Label43, *Label44, *Label45; // the delivery page's titles a difference marks
    // not visual
    TQuery QueryVorgang{"QueryVorgang"}, QueryAbhol{"QueryAbhol"};
    TEntryController *OvcController;
    QTimer *TimerEditVS, *TimerShowVS;
    QMenu *PopupMenuUPS;
    QAction *acUPSTrackingInfo, *acUPSExport;

    // ---- fields ----
    double GlFreiKg = 0, GlKgPreis = 0;
    bool GlUnfrei = false, GlAlleSonderLstg = false;
    bool DiffModus = false;
    bool DiffNeu = false;
    bool Aktualisierung = false;
    bool Geaendert = false;
    bool AnzahlGeaendert = false, GewichtGeaendert = false;
    QDateTime NeuAuftrDat;
    TVorgang VRec;
    TAdresse KundenAdresse;
    QStringList EmpfaengerNamen, EmpfaengerIds;
    bool AbholScanVorhanden = false;
    bool EmpfVorbelegt = false;
    bool NeuerAuftrag = false;
    QString AnfahrtAngebotenFuer; // the new order whose pick-up stop was offered
    QString NeuAuftrNr;
    QString AuftrNrText;
    uint8_t LabelDruckWahl = 1;
    QString VorgabeAuftrNr;
    int AustauschNr = 0;
    bool ScanLoeschErlaubt = false;
    // hidden whatever the rights say (the buttons a pick-up order leaves out)
    QList<QWidget *> Ausgeblendet;
    bool VsBeschaeftigt = false; // EditVSChange is writing into EditVS itself
    Qt::FocusReason AustrittGrund = Qt::OtherFocusReason; // how the focus left the control whose exit runs

    // ---- frame ----
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void TimerShowVSTimer();
    void BitBtnCloseClick();
    void sbtnLockClick();
    void SetzeFarbe(const QColor &Farbe);
    void SetzeTitel(bool Subunternehmer, int FaNr);
    void ZeigeSeiten(bool Zeigen);
    bool IstSeiteAktiv(int Seite) const;
    bool AuftragOffen() const; // PageControl1 is shown
    void FuelleProduktListe(int FaNr);
    bool NurPickupProdukte(int FaNr) const;
    void LadeProjektNrListe();
    void LadeBemerkungenListe();
    void PlatziereBlindButton(QWidget *Combo, QWidget *Button);
    void SetzeSchutz(bool Schutz);
    void SetReadOnly(bool ReadOnly);
    // Rights decided at each showing and checked again in the handlers.
    void SetzeRechte();
    // True at rights level Stufe or more; otherwise the message and false.
    bool HatRecht(int Stufe);

    // ---- number entry ----
    void EditVSEnter();
    void TimerEditVSTimer();
    void EditVSChange();
    void NummerAuswerten(); // EditVSChange after its busy check; database errors reach the caller
    bool PruefeVsNr(const QString &Nr);
    void UebernehmeEmpfVorgabe(const QString &Nr);
    void SetzeAuftrStation(int FaNr);
    int FrageAustauschNr(int Station);
    void SucheFreieVsNr();
    void bbtnNaechsteVSNRClick() { SucheFreieVsNr(); }
    bool HoleMaxNr(const QString &Sql, const QVariantMap &Werte, bool Kurz, qint64 &Max);
    bool LegeVsNrAn(const QString &Nr);
    void BitBtnAuftragClick();
    void GetScandaten();
    void SetzeVsText(const QString &Text); // writes EditVS with the busy flag set
    void SchrittMarke(const QString &Marke);

    // ---- showing and collecting ----
    void SetData(TVorgang &Rec);
    void GetData(TVorgang &Rec);
    void ClearAuftrag(bool MitNummer);
    void GetKundenDaten();
    void ShowARec(TAdresse &Adr);
    void LadeAbholAdresse(TVorgang &Rec);
    void ZeigeAdressOrte(TVorgang &Rec);
    void HoleAdressOrte(TVorgang &Rec);
    void ZeigeDayPanel(int Produkt);
    void SetzeDayFelder(int Produkt, TVorgang &Rec, bool Leeren);
    void SetComboSendArt();
    void ZeigeProduktFelder(int Produkt);
    void LadeEmpfaengerListen();
    void FuelleEmpfaengerCombo(QComboBox *Combo, const QStringList &Liste, QWidget *Button);
    static void WaehleComboEintrag(QComboBox *Combo, const QString &Text);
    static int AustauschNrAus(const QString &Text);
    void VRecChange();
    void FieldChange();
    void NumFieldGewichtChange();
    void NumFieldGewichtEnter();
    void ComboBoxProduktExit();
    void sbtnEditProjektNrClick() {}
    void sbtnEditBemerkungClick() {}
    int AktuellesProdukt() const; // the product selected in ComboBoxProdukt, -1 for none

    // ---- saving ----
    int UpdateVRec(bool Fragen);
    void SpeichereVorgang(TVorgang &Rec, bool Drucken);
    bool PruefeWertSendung(bool Melden);
    bool PruefeProduktRegeln(bool Melden);
    bool PruefeGermanLetterWechsel();
    void PruefeSendeArt();
    bool FrageProduktWechsel();
    void FokusAufAdresse();

    // ---- price panel ----
    void CalcPreis();
    void ShowPreis();
    void SetPreise0();
    void SetBenzinVisible();
    void ZeigeFestpreisModus();
    void ButtonHandPreisClick();
    void laGrundpreisClick();
    static QString FmtBetrag(double Wert); // "1.234,56"

    // ---- customer, order date and field checks (UAuftragKunde.cpp) ----
    void BitBtnKundeChangeClick();
    void ProduktGewechselt(bool Gewechselt, int Produkt);
    void BitBtnKundenStammClick();
    void BitBtnAuftrDat1Click();
    void BitBtnAuftrDat2Click();
    bool PruefePlz(QString &Ort, QString &Plz, int &Station, const QString &Land, bool ZeigeLaufzeit);
    bool PruefeLabelDestination(const QString &Land, const QString &Plz);
    void PruefeRegionaltarif();
    bool PruefeProduktZiel(int Produkt);
    // ---- printing ----
    void BitBtnVSDruckClick();
    void BitBtnAbholDruckClick();
    void BitBtnVScheineClick();
    // ---- addresses, postcodes and stations ----
    void EditLiefPlzExit();
    void AbPLZExit();
    void ComboBoxLandExit();
    void AbLandExit();
    void EditLiefNameChange();
    void EditLiefNameExit();
    void EditLiefAdrChange();
    void CheckBoxEigenesGebietClick();
    void AbholEigenesGebietClick();
    void CheckBoxRechEmpfClick();
    void BtnKuStatLiefernClick();
    void BtnKuStatAbholClick();
    void sbtnLieferEmpfaengerClick();
    void sbtnAbholEmpfaengerClick();
    void BtnEmpfaengerClick();
    void LieferBlindBtnClick();
    bool CheckLieferStation(bool Liefern);
    void BestimmeStation(int &Station, QString &StatText, int &Tour, int Kurier, const QString &Land,
                         const QString &Plz, QLabel *StatLabel, QLabel *KurierLabel, QCheckBox *Box, bool BoxSetzen);
    void FaerbeAuslieferung(int Kurier);
    bool PruefeLinienanbindung(int Kurier, int Station);
    void LadeGermanLetterDaten(const QString &Land, int FaNr);
    bool PruefeStationen(bool OhneName);
    // A plain delivery order gets its carrier only when saved: when no carrier
    // of the destination has a product for it, the user is told at once which
    // product or delivery-day type failed.
    void MeldeKeinKurier();
    void BereinigeAdressen(TVorgang &Rec);
    // (UAuftragAdressen.cpp) the recipient chosen in a name combo box, the
    // station list, the customer's recipient list; the key handlers answer
    // true for a key they swallow
    void EditLiefNameClick(QComboBox *Combo);
    void WaehleStation(int Kurier, int &Station, QString &StatText, QLabel *StatLabel);
    void WaehleKundenEmpfaenger(QComboBox *Combo);
    bool EditLiefNameKeyPress(QKeyEvent *Taste);
    bool EditLiefNameKeyDown(QKeyEvent *Taste);
    bool AbTelKeyDown(QKeyEvent *Taste);
    void VerbindeAdressen();
    // ---- products, delivery-day types and carriers (UAuftragProdukte.cpp) ----
    void ComboBoxProduktChange();
    void ComboBoxSendeArtChange();
    void LStatNameClick();
    void laAbholKurierClick();
    void PruefeProduktLand();
    void PruefeAbholungOderWeiterleitung();
    void PruefeGermanLetterProdukt();
    bool BestimmeKuriere(int &LiefKurier, int &AbholKurier, QString &LiefLand, QString &AbholLand, QString &LiefPlz,
                         QString &AbholPlz, QString &LiefOrt, QString &AbholOrt, bool LieferSeite, bool Erzwingen,
                         bool AutoWahl, bool NeuPruefen);
    // The carrier choice's parts: the routing check of a side and one carrier for a side.
    bool PruefeKurierRouting(int Kurier, const QString &Land, QString &Plz, QString &Ort, bool LieferSeite);
    int WaehleEinenKurier(int Aktuell, int Maske, const QString &Land, const QString &Zweck, bool Erzwingen,
                          bool NeuPruefen);
    // ---- dates, times and time windows (UAuftragTermine.cpp) ----
    void BerechneLieferdatum();
    bool AbholSeiteSichtbar() const; // the tab of the pick-up page is shown
    // The date picker on Vorgabe; true on OK with the picked date.
    bool WaehleKalenderDatum(const QDate &Vorgabe, QDate &Datum);
    void AbBitBtnDatumClick();
    void BitBtnLiefDatumClick();
    void ComboBoxTerminVonExit();
    void ComboBoxTerminBisExit();
    void ComboBoxTerminBisChange();
    void AbZeitVonChange();
    void AbZeitVonExit(QObject *Sender); // either pick-up hour box
    void PruefeTermine(bool Feiertag);
    bool PruefeLieferintervall(TVorgang &V);
    // ---- parcels, weights and volume (UAuftragPakete.cpp) ----
    void NumFieldAnzahlChange();
    void NumFieldAnzahlExit();
    void NumFieldGewichtExit();
    void laVolGewClick();
    void ZeigeVolumenStatus(const TVorgang &V);
    bool ErfasseVolumen();
    // ---- special services ----
    void ButtonSonderClick();
    // ---- exchange, copy and further actions ----
    void BitBtnDeleteClick();
    void AustauschClick();
    void GetAustauschBtnClick();
    void BtnKopieClick();
    void BtnVerfolgungClick();
    void btnInfoClick();
    void btnKeinExportClick();
    void sbtnEScanClick();
    void bbtnScan1Click();
    void edRefAuftragExit();
    void BtnPreisListeClick();
    void BtnDayDirektClick();
    void EdDayPreisExit();
    void PageControlDayExit();
    void SheetDayShow();
    void GroupBoxAuslieferungContextPopup(const QPoint &Pos);
    void acUPSTrackingInfoExecute();
    void acUPSTrackingInfoUpdate();
    void acUPSExportExecute();
    void acUPSExportUpdate();
    // Deletes the order, its exchange partner (PartnerNr, and the order
    // station + AustauschNr of the open order) and, for a pick-up customer,
    // their stops in the pick-up list, in one transaction; clears the window.
    bool LoescheAuftrag(const QString &AuftrNr, const QString &PartnerNr, int Kurier, int AuftrStation, int FaNr,
                        bool Fragen);
    // The fields an exchange order needs, and its carrier and station.
    bool PruefeAuftragVollstaendig();
    // Uploads a pick-up or forwarding order of the own network to the hub (as
    // XML with Xml); true when it needs no upload or was sent.
    bool SendePickupAuftrag(const TVorgang &R, bool Xml);
    // The order is read-only for notes: invoice printed, protected or shown by the data comparison.
    bool IstGesperrt() const;
    // The Info button marked red and underlined when the order has notes.
    void ZeigeInfoStatus(const QString &AuftrNr);
    // The UPS tracking numbers of the parcels 1 to Anzahl as the information shows them.
    QString UpsTrackingText(const QString &AuftrNr, int Anzahl);
    // ---- difference mode (UAuftragPruefungen.cpp) ----
    // One of the data comparison's two windows: view-only, nothing stored, no
    // save question; closing by the frame or Escape is "Abbrechen".
    void SetDiffModus(bool Modus, bool Neu);
    void EnterDiffModus(int Rolle); // 0 the stored values, 1 the imported ones
    // Marks the control of a Vorgang field (red background, the services
    // button's font red); a name without a control marks nothing.
    void MarkDiffFeld(const QString &FeldName);

protected:
    void showEvent(QShowEvent *Ev) override;
    void closeEvent(QCloseEvent *Ev) override;
    bool event(QEvent *Ev) override;
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
    void reject() override;

private:
    void BaueFenster();
    void VerbindeEreignisse();
    bool FAktivierungOffen = false; // FormActivate runs at the next activation
    QObject *AdressFilter = nullptr; // key and exit events of the address pages (UAuftragAdressen.cpp)
};

// The kept instance of the order window (empty at start, made by its first opener).
extern TFAuftrag *FAuftrag;
// The kept order window for a pick-up order, modal: opened on VorgabeAuftrNr
// (empty: none), with only the products 1, 3, 7 and 8, in pick-up mode,
// "&Aufträge" and "&Datum ändern" hidden, with OhneKundeAendern "&Kunde
// ändern" too; all of it restored afterwards, also after an exception.
void ShowAbholAuftrag(const QString &VorgabeAuftrNr, bool OhneKundeAendern);
