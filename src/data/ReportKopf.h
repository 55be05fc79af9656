#pragma once
// The standard head of every printed list: the station's logo at the left,
// title and subtitle at the right, the date of the print, and a footer with
// the station's name and the page number. Reports do not design it; they
// install it before printing.

#include <QString>

class TQuickRep;
class TQRBand;

// The header settings of SetReportKopf: the head as the page header (on every
// page) instead of the title band (once), and the title's font size.
extern bool KopfAlsSeitenkopf;   // false
extern int KopfSchriftgroesse;   // 14

// Adds the head band "AutoMaticInstalledHeaderBand" with its printables and a
// page footer band to Report; does nothing when Report is null or already
// has that band.
void InstallAutoHeaderBand(TQuickRep *Report, const QString &Titel, const QString &SubTitel,
                           const QString &FooterText, bool PageHeader, int FontSize);
// Creates the printables of the head in Band and the footer band.
void FillAutoHeaderBand(TQuickRep *Report, TQRBand *Band, const QString &Titel, const QString &SubTitel,
                        const QString &FooterText, bool PageHeader, int FontSize);

// The same with the station firm's name as footer text and the two settings.
void SetReportKopf(TQuickRep *Report, const QString &Titel, const QString &SubTitel);
void SetReportKopfBand(TQuickRep *Report, TQRBand *Band, const QString &Titel, const QString &SubTitel);

// The logo file "TrambelLogo.JPG", looked for in the data folder and then in
// the resource folder; empty when there is none.
QString ReportLogoDatei();
