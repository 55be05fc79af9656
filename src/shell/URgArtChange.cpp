#include "shell/URgArtChange.h"

#include "base/Msgdlg.h"
#include "data/shell/GrundEinstellungenDaten.h"
#include "platform/dialogs/DialogSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString RgArtName(int Art)
{
    static const QStringList Namen{QStringLiteral("Dekade"), QStringLiteral("Monat"), QStringLiteral("Einzelrechnung"),
                                   QStringLiteral("14-tägig"), QStringLiteral("Täglich")};
    return Art >= 1 && Art <= 5 ? Namen[Art - 1] : QString();
}

TFRgArtChange::TFRgArtChange(int NeueArt, QWidget *Owner) : QDialog(Owner), FNeueArt(NeueArt)
{
    setObjectName(QStringLiteral("FRgArtChange"));
    setWindowTitle(QStringLiteral("Rechungsart ändern"));
    auto *L = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Sie haben gerade die Rechnungsart ") + RgArtName(NeueArt)
                            + QStringLiteral(" als neuen Standard ausgewählt."),
                        this);
    Label2 = new QLabel(QStringLiteral("Sie können jetzt Kundeneinstellungen automatisch ändern:"), this);
    L->addWidget(Label1);
    L->addWidget(Label2);
    // the boxes stand 30 pixels apart from the first one's place
    auto *Feld = new QWidget(this);
    static const QStringList Texte{QStringLiteral("Dekadenrechnung"), QStringLiteral("Monatsrechnung"),
                                   QStringLiteral("Einzelrechnung"), QStringLiteral("14-tägig"),
                                   QStringLiteral("Täglich")};
    int y = 8;
    int Breite = 0;
    for (int Art = 1; Art <= 5; ++Art) {
        auto *B = new QCheckBox(Texte[Art - 1], Feld);
        B->setObjectName(QStringLiteral("CheckBox%1").arg(Art));
        Boxen[size_t(Art - 1)] = B;
        if (Art == NeueArt) {
            B->setVisible(false);
            continue;
        }
        B->setText(Texte[Art - 1] + QStringLiteral(" auf ") + RgArtName(NeueArt) + QStringLiteral(" ändern"));
        B->adjustSize();
        B->move(16, y);
        y += 30;
        Breite = qMax(Breite, B->width() + 32);
    }
    Feld->setMinimumSize(qMax(Breite, 300), y);
    L->addWidget(Feld);
    auto *Knoepfe = new QHBoxLayout;
    BtnAendern = new QPushButton(QStringLiteral("Ändern"), this);
    BtnBeenden = new QPushButton(QStringLiteral("&Beenden"), this);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnAendern);
    Knoepfe->addWidget(BtnBeenden);
    L->addLayout(Knoepfe);
    connect(BtnAendern, &QPushButton::clicked, this, &TFRgArtChange::BtnAendernClick);
    connect(BtnBeenden, &QPushButton::clicked, this, &QDialog::accept);
}

void TFRgArtChange::BtnAendernClick()
{
    for (int Art = 1; Art <= 5; ++Art) {
        QCheckBox *B = Boxen[size_t(Art - 1)];
        if (Art == FNeueArt || !B->isChecked())
            continue;
        QString Meldung;
        if (!GrundEinstellungenDaten::AendereRechArt(FNeueArt, Art, Meldung)) {
            ShowMessageBox(QStringLiteral("Fehler beim Update der Kundenstammdaten:\n") + Meldung, mtError, mbCancel, 0);
            break;
        }
        B->setText(QStringLiteral("Änderung erfolgt !"));
        B->adjustSize();
        QApplication::processEvents();
    }
    BtnAendern->setVisible(false);
}

bool ShowRgArtChange(int NeueArt)
{
    if (NeueArt <= 0)
        return false;
    TFRgArtChange F(NeueArt, QApplication::activeWindow());
    DialogSeam::DialogRecord R;
    R.kind = QStringLiteral("TFRgArtChange");
    R.caption = F.windowTitle();
    R.text = F.Label1->text();
    return DialogSeam::Exec(&F, R) == QDialog::Accepted;
}
