/*
 * Shows message lines in a read-only memo and saves them as a text file. ShowMeldungsListe brings
 * all line breaks to a plain line feed, fills the memo and runs the window. Saving takes the text
 * back from the memo, splits it at the line feeds and passes it to SpeichereMeldungen, so the file
 * has the same lines as the display, and a message with breaks inside takes several.
 */
#include "masterdata/UMeldungsForm.h"

#include "base/Farben.h"
#include "base/Msgdlg.h"
#include "base/NV_Dateien.h"
#include "data/Globals.h"
#include "platform/controls/EntryController.h"
#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"
#include "platform/text/Codepage.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

TFMeldungsForm::TFMeldungsForm(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FMeldungsForm");
    setWindowTitle("Meldungen");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *Titel = MakeTitelPanel(QString(), this, &LabelTitel);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BtnSpeichern = new QPushButton("&Speichern", this);
    BtnSpeichern->setObjectName("BtnSpeichern");
    BtnEnde = new QPushButton("&Ende", this);
    BtnEnde->setObjectName("BtnEnde");
    // Push buttons in a QDialog are auto-default, so Enter would press one of them without this.
    for (QPushButton *B : {BtnSpeichern, BtnEnde})
        B->setAutoDefault(false);
    auto *Knoepfe = MakeButtonPanel(this);
    auto *KnopfLayout = new QHBoxLayout(Knoepfe);
    KnopfLayout->addStretch();
    KnopfLayout->addWidget(BtnSpeichern);
    KnopfLayout->addWidget(BtnEnde);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Titel);
    Haupt->addWidget(Memo, 1);
    Haupt->addWidget(Knoepfe);
    resize(560, 420);
    ScaleFormToScreen(this);
    auto *Controller = new TEntryController(this);
    Controller->SetAbbrechenButton(BtnEnde);
    connect(BtnSpeichern, &QPushButton::clicked, this, &TFMeldungsForm::BtnSpeichernClick);
    connect(BtnEnde, &QPushButton::clicked, this, [this] { done(mrOk); });
}

bool SpeichereMeldungen(const QString &Datei, const QStringList &Zeilen, QString &Fehler)
{
    QByteArray Inhalt;
    // The last line gets its line end too: "a" and "b" give "a\r\nb\r\n", an empty list gives an
    // empty file.
    for (const QString &Z : Zeilen)
        Inhalt += ToCp1252(Z) + "\r\n";
    QSaveFile F(Folders::NativePath(Datei));
    // The target is replaced only by commit(). If opening or writing fails, the later steps are
    // skipped, an existing file keeps its content and the destructor of QSaveFile discards the
    // temporary one.
    if (!F.open(QIODevice::WriteOnly) || F.write(Inhalt) != Inhalt.size() || !F.commit()) {
        Fehler = F.errorString();
        return false;
    }
    return true;
}

void TFMeldungsForm::BtnSpeichernClick()
{
    QString Datei;
    if (!OpenSaveFileDlg(this, QStringLiteral("txt"), QStringLiteral("Textdateien|*.txt|Alle Dateien|*.*"),
                         DatenVerzeichnis, QStringLiteral("Meldungen speichern"), Datei, false, false, true, true,
                         true, false)
        || Datei.trimmed().isEmpty())
        return;
    // "liste" becomes "liste.txt", while "liste.log" keeps its extension.
    if (QFileInfo(Datei).suffix().isEmpty())
        Datei += QStringLiteral(".txt");
    QString Fehler;
    const QString Text = Memo->toPlainText();
    // Splitting an empty text gives one empty line, which would write a lone CR LF; the empty list
    // avoids that.
    if (!SpeichereMeldungen(Datei, Text.isEmpty() ? QStringList() : Text.split(QLatin1Char('\n')), Fehler))
        ShowMessageBox(QStringLiteral("Die Datei \"") + Datei + QStringLiteral("\" kann nicht gespeichert werden:\r\n")
                           + Fehler,
                       mtError, mbOK);
}

int TFMeldungsForm::ShowModal()
{
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFMeldungsForm";
    Rec.caption = windowTitle();
    Rec.text = LabelTitel->text();
    Rec.buttons = {"&Speichern", "&Ende"};
    return DialogSeam::Exec(this, Rec);
}

void ShowMeldungsListe(const QString &Titel, const QStringList &Zeilen)
{
    TFMeldungsForm F(QApplication::activeWindow());
    F.LabelTitel->setText(Titel);
    // a message with line breaks stands on several lines
    QString Text = Zeilen.join(QLatin1Char('\n'));
    // The pair has to go first. Replacing single CRs first would turn "a\r\nb" into two line feeds
    // and show a blank line between a and b.
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    F.Memo->setPlainText(Text);
    F.ShowModal();
}
