#pragma once
// The dial-up component: a phone book of entries, dialling an entry, the
// connected mark, hanging up and status texts. There is no modem here: the
// system backend stands for the machine's own network connection. When that
// connection is there, its phone book holds the configured entries and
// dialling one succeeds at once; when it is not, the phone book is empty, so
// no entry is found and nothing is dialled. No command is run.

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

// A failed dial; Text() is shown to the user.
class ERasFehler : public std::exception {
public:
    explicit ERasFehler(QString Text) : FText(std::move(Text)), FUtf8(FText.toUtf8()) {}
    const QString &Text() const { return FText; }
    const char *what() const noexcept override { return FUtf8.constData(); }
private:
    QString FText;
    QByteArray FUtf8;
};

class TRasKomponente {
public:
    virtual ~TRasKomponente() = default;
    virtual QStringList Telefonbuch() const = 0;
    void SetEintrag(const QString &Eintrag) { FEintrag = Eintrag; }
    const QString &Eintrag() const { return FEintrag; }
    void SetPasswort(const QString &Passwort) { FPasswort = Passwort; }
    // Dials the entry and waits for the connection; throws ERasFehler when it fails.
    virtual void Waehlen() = 0;
    virtual bool Verbunden() const = 0;
    virtual void Auflegen() = 0;
    // Status texts of the component ("Verbindung hergestellt", ...).
    std::function<void(const QString &)> OnStatus;

protected:
    void Melde(const QString &Text)
    {
        if (OnStatus)
            OnStatus(Text);
    }
    QString FEintrag;
    QString FPasswort;
};

class TSystemRas : public TRasKomponente {
public:
    TSystemRas(bool VerbindungVorhanden, QStringList Eintraege)
        : FVorhanden(VerbindungVorhanden), FEintraege(std::move(Eintraege)) {}
    QStringList Telefonbuch() const override { return FVorhanden ? FEintraege : QStringList(); }
    void Waehlen() override
    {
        if (!FVorhanden)
            throw ERasFehler(QStringLiteral("Der RAS-Eintrag ") + FEintrag.toUpper() + QStringLiteral(" wurde nicht gefunden !"));
        FVerbunden = true;
        Melde(QStringLiteral("Verbindung hergestellt"));
    }
    bool Verbunden() const override { return FVerbunden; }
    void Auflegen() override
    {
        if (FVerbunden)
            Melde(QStringLiteral("Verbindung beendet"));
        FVerbunden = false;
    }
private:
    bool FVorhanden;
    QStringList FEintraege;
    bool FVerbunden = false;
};
