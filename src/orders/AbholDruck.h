#pragma once
// The pick-up order and the advice printed from the order window: the print
// copy of the order and the labels of the general form (TReportVersandNeu)
// and of the ETL/ILO form (TReportVersandNeu_ETL) filled from it.

#include <QString>

struct TAdresse;
struct TVorgang;
class TReportVersandNeu;
class TReportVersandNeu_ETL;

// The trimmed delivery instruction, one blank and the trimmed pick-up
// instruction, without blanks at either end.
QString VerbindeAnweisungen(const TVorgang &R);
// The print copy of an advice: the customer as the sender, pick-up station 0.
void SetzeKundeAlsAbsender(TVorgang &R, const TAdresse &Kunde);
// The carrier of the print: the pick-up carrier of a pick-up order, else the
// delivering carrier.
int DruckKurier(const TVorgang &R, bool Abholauftrag);
// The ETL/ILO form's labels. LiefTel: the recipient phone typed in the window.
void FuelleVersandNeuETL(TReportVersandNeu_ETL &Rep, const TVorgang &R, bool Abholauftrag, const QString &LiefTel);
// The general form's labels, its switch and its product; EigenesGebiet: the
// pick-up in the own area (the own station is the addressee).
void FuelleVersandNeu(TReportVersandNeu &Rep, const TVorgang &R, bool Abholauftrag, bool EigenesGebiet,
                      const QString &LiefTel);
