#include "exchange/hub/TransferServer.h"

#include "base/NV_Security.h"
#include "data/Globals.h"
#include "platform/ini/IniFile.h"

#include <QFileInfo>

QString HubOrdner;
QString HubHost;
int HubModus = 0;
QString ReplPfad;
QString ReplUser, ReplKennwort;
QString FtpUser, FtpKennwort;
QString FtpOrdner;
QString FtpEingangOrdner = QStringLiteral("../ftp/incoming.echt");
QString AbholHost, AbholUser, AbholKennwort;
QString FtpHost;
QString PaketInfoHost;
QString ClearingAlternativ;
QString HubZertifikate;
const QString OrdnerFrServer = QStringLiteral("frserver");
const QString OrdnerPickupDepot = QStringLiteral("pickup/depot");
const QString OrdnerDoppel = QStringLiteral("doppel");
QString UploadHttpUser = QStringLiteral("KUNDE");
QString UploadHttpKennwort = QStringLiteral("RxWelPirest");

QString EntschluesselWert(const QString &Wert)
{
    if (Wert.startsWith(QLatin1Char('=')))
        return DecryptWithKey(Wert, AccessScrambleKey());
    return Wert;
}

void SetHubOrdnerEcht()
{
    HubOrdner = QStringLiteral("transfer.echt");
    HubModus = 0;
    SetReplPfad();
}

void SetReplPfad()
{
    ReplPfad = QStringLiteral("/") + HubOrdner + QStringLiteral("/replikation/");
}

void SetTransferServerWerte()
{
    QString Host, User, Kennwort, Repl, ReplKw, AHost, AUser, AKw, Ftp, PInfo, Alt, Zert;
    QString UplUser = QStringLiteral("KUNDE"), UplKennwort = QStringLiteral("RxWelPirest");
    if (!IniDateiName.isEmpty() && QFileInfo::exists(IniDateiName)) {
        TIniFile Ini(IniDateiName);
        const QString S = QStringLiteral("Hub");
        Host = Ini.ReadString(S, QStringLiteral("Host"), QString());
        User = Ini.ReadString(S, QStringLiteral("FtpUser"), QString());
        Kennwort = Ini.ReadString(S, QStringLiteral("FtpKennwort"), QString());
        Repl = Ini.ReadString(S, QStringLiteral("ReplUser"), User);
        ReplKw = Ini.ReadString(S, QStringLiteral("ReplKennwort"), Kennwort);
        AHost = Ini.ReadString(S, QStringLiteral("AbholHost"), Host);
        AUser = Ini.ReadString(S, QStringLiteral("AbholUser"), User);
        AKw = Ini.ReadString(S, QStringLiteral("AbholKennwort"), Kennwort);
        Ftp = Ini.ReadString(S, QStringLiteral("FtpHost"), QString());
        PInfo = Ini.ReadString(S, QStringLiteral("PaketInfoHost"), Host);
        Alt = Ini.ReadString(S, QStringLiteral("ClearingAlternativ"), QString());
        Zert = Ini.ReadString(S, QStringLiteral("Zertifikate"), QString());
        UplUser = Ini.ReadString(S, QStringLiteral("UploadUser"), UplUser);
        UplKennwort = Ini.ReadString(S, QStringLiteral("UploadKennwort"), UplKennwort);
    }
    HubHost = EntschluesselWert(Host).trimmed();
    ReplUser = EntschluesselWert(Repl);
    ReplKennwort = EntschluesselWert(ReplKw);
    FtpUser = EntschluesselWert(User);
    FtpKennwort = EntschluesselWert(Kennwort);
    FtpOrdner = QStringLiteral("/ftp/incoming.echt/");
    AbholHost = EntschluesselWert(AHost).trimmed();
    AbholUser = EntschluesselWert(AUser);
    AbholKennwort = EntschluesselWert(AKw);
    FtpHost = Ftp.trimmed().isEmpty() ? HostTeil(HubHost) : EntschluesselWert(Ftp).trimmed();
    PaketInfoHost = EntschluesselWert(PInfo).trimmed();
    ClearingAlternativ = EntschluesselWert(Alt).trimmed();
    HubZertifikate = Zert.trimmed();
    UploadHttpUser = EntschluesselWert(UplUser);
    UploadHttpKennwort = EntschluesselWert(UplKennwort);
}

QString HubUrl(const QString &Adresse)
{
    if (Adresse.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || Adresse.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return Adresse;
    return QStringLiteral("http://") + Adresse;
}

QString HostTeil(const QString &Adresse)
{
    QString A = Adresse.trimmed();
    const qsizetype Schema = A.indexOf(QLatin1String("://"));
    if (Schema >= 0)
        A = A.mid(Schema + 3);
    const qsizetype Pfad = A.indexOf(QLatin1Char('/'));
    return Pfad >= 0 ? A.left(Pfad) : A;
}

QString MakeCsvExportName(const QDateTime &Zeit)
{
    return QStringLiteral("23930") + Zeit.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".csv");
}

bool IsRouteDatei(const QString &Name)
{
    QString N = Name;
    N.replace(QLatin1Char('\\'), QLatin1Char('/'));
    N = N.section(QLatin1Char('/'), -1).toUpper();
    return N.startsWith(QLatin1String("ROUTE.CSV")) || N.startsWith(QLatin1String("ROUTE.ZIP"));
}
