#pragma once
// The station's own row of table Setting as the basic settings window reads
// and writes it, and the customer updates it offers.

#include <QString>

struct TGrundSetting {
    int S_Nr = 0;
    QString S_Name, S_Adr, S_PLZ, S_Ort, S_K, S_Tel;
    double MWST = 0;
    QString MWSTKonto;
    int MSInterval = 0;
    int MSAnzahl = 2;
    double MS1DM = 0, MSnDM = 0;
    double DM2EU = 0, EU2DM = 0;
    QString SteuerNr;           // only where the column exists
    int Art1 = 0;               // payment term in days
    // from script 107 on
    QString ServerSmtp, MailUser, MailPassword, MailFromAdress, MailFromRealName, MailCC, MailBCC;
    int MailSmtpPort = 0;
    int MailOptions = 0;        // bit 0 SSL, bit 1 the first mail fails
    QString PDFOrdner;
    QString PDFMailBody;        // from script 108 on
};

namespace GrundEinstellungenDaten {

// The row (the first of the table); the mail columns from script 107 on,
// PDFMailBody from 108 on. False with Meldung when it cannot be read.
bool Lies(TGrundSetting &S, QString &Meldung);

// One UPDATE of the row with every value bound; the columns as Lies reads
// them (SteuerNr only where it exists). False with the database's Meldung.
bool Schreibe(const TGrundSetting &S, QString &Meldung);

// Whether table Empfaenger holds a row.
bool EmpfaengerVorhanden();

// Every customer's cash discount (no replication stamp).
bool SetzeKundenSkonto(double Skonto, QString &Meldung);

// The customers of invoice kind Alt get kind Neu, stamped as a local write.
bool AendereRechArt(int Neu, int Alt, QString &Meldung);

} // namespace GrundEinstellungenDaten
