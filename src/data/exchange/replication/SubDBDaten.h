#pragma once
// The rows of table SubDB, the replication partners, as the partner window
// reads and writes them. Every value is bound. Read and write errors are
// thrown as EDatabaseError unless a function says otherwise.

#include <QString>

struct TSubDBSatz {
    int SortId = 0;
    int StationsId = 0;
    int SubId = 0;
    QString StatTyp;                 // 'R', 'Z', 'C', 'F', 'S'; "?" when none is chosen
    QString Name1, Name2, Adr, Land, PLZ, Ort, Tel, Fax, NotTel1, NotTel2;
    bool Datev = false;
    int KdNrVon = 0, KdNrBis = 0, EmpfNrVon = 0, EmpfNrBis = 0;
    bool Export = false;
    QString ExportPfad;
    bool Import = false;
    QString ImportPfad;
    int PLZIndex = 0;
    QString RasEintrag, RasBenutzerName, RasPasswort, RasDomain;
    QString FtpComputername, FtpBenutzerName, FtpPasswort, FtpServerPfad;
    bool operator==(const TSubDBSatz &) const = default;
};

// The first row with that SubId; false when there is none.
bool LeseSubDB(int SubId, TSubDBSatz &Satz);
// The highest SortId + 1; 1 when the table is empty or cannot be read.
int NaechsteSubDBSortId();
// Whether a row has this station and SubId (a read error counts as none).
bool SubDBSchluesselVorhanden(int StationsId, int SubId);
// Whether another row than (StationsId, SubId) has this SortId.
bool SubDBSortIdAnderswo(int SortId, int StationsId, int SubId);
// Whether any row has this SortId (a read error counts as none).
bool SubDBSortIdBelegt(int SortId);
// Whether another row of the station has this postcode index (a read error counts as none).
bool SubDBPlzIndexVergeben(int StationsId, int SubId, int PLZIndex);
// Inserts the row (ReplId as a new row, SubModId its own SubId) or updates
// the row of its station and SubId (ReplId as a changed row, SubModId kept).
void SchreibeSubDB(const TSubDBSatz &Satz, bool Neu);

// The station's row of table Station as the partner window fills empty fields from it.
struct TSubDBStation {
    QString Name, Leiter, Strasse, Land, Plz, Ort, Telefon, Fax, NotTelefon1, NotTelefon2;
};
// False when the station does not exist; read errors count as found with empty values.
bool LeseSubDBStation(int StatNr, TSubDBStation &Station, bool &Fehler);
// Name1 of the first row with that SubId; empty when there is none or on a read error.
QString GetSubDBName1(int SubId);
