#pragma once
// "Formulare": the paper forms the station hands out, each a one-page report
// in the preview: blank forms, and three that can be prefilled with a
// customer ("Einzugsermächtigung", "Rechnungsdeklaration", "Kundenanfrage").

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;
class TQuickRep;

// The forms in page order.
enum TFormular {
    fmPersonalbogen,
    fmAbholmanifest,
    fmKundenerfassung,
    fmEinzug,
    fmRDeklaration,
    fmKAnfrage,
    fmPendel,
    fmCityLetter, // a page of its own, hidden
    fmAnzahl
};

// The report of a form (TReportPers, TReportAbhol, TReportKErfass,
// TReportEinzug, TReportRDeklaration, TReportKAnfrage, TReportPendel),
// prefilled with customer FaNr when it is above 0 and the form takes one.
std::unique_ptr<TQuickRep> BaueFormular(TFormular Formular, int FaNr);
// The form in the preview on the report printer.
void DruckeFormular(TFormular Formular, int FaNr);

class TFFormulare : public QDialog {
    Q_OBJECT
public:
    explicit TFFormulare(QWidget *Owner = nullptr);

    QTabWidget *Seiten;
    QPushButton *BtnDrucken, *BtnBeenden;
    // Per prefillable form: the name field and its choice button.
    QLineEdit *EditKunde[fmAnzahl] = {};
    QPushButton *BtnKunde[fmAnzahl] = {};
    // The chosen customer per form, -1 for none.
    int Kunde[fmAnzahl];

    void FormShow();
    void BtnKundeClick(TFormular Formular);
    void BtnDruckenClick();
    int ShowModal();
};

// The main window's "Formulare": the window modally.
void ShowFormulare();
