#include "shell/UAnmeld.h"

#include "base/Msgdlg.h"
#include "data/SqlRun.h"
#include "data/TDM.h"
#include "platform/dialogs/DialogSeam.h"
#include "shell/UMain.h"
#include "shell/WindowGlobals.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


TFAnmeld::TFAnmeld(QWidget *Owner) : QDialog(Owner)
{
    setObjectName("FAnmeld");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setAutoFillBackground(true);
    Panel1->setMinimumHeight(64);
    auto *TitelLayout = new QVBoxLayout(Panel1);
    Panel1Caption = new QLabel("Anmelden", Panel1);
    Panel1Caption->setAlignment(Qt::AlignCenter);
    laFixText = new QLabel("Bestätigen Sie die Ausführung mit Name und Kennwort", Panel1);
    laVarText = new QLabel("Modul:", Panel1);
    laFixText->setAlignment(Qt::AlignCenter);
    laVarText->setAlignment(Qt::AlignCenter);
    laFixText->hide();
    laVarText->hide();
    TitelLayout->addWidget(Panel1Caption);
    TitelLayout->addWidget(laFixText);
    TitelLayout->addWidget(laVarText);

    LabelBenutzer = new QLabel("Benutzer", this);
    LabelPasswort = new QLabel("Passwort", this);
    EditBenutzer = new QLineEdit(this);
    EditBenutzer->setObjectName("EditBenutzer");
    EditPasswort = new QLineEdit(this);
    EditPasswort->setObjectName("EditPasswort");
    EditPasswort->setEchoMode(QLineEdit::Password);
    EditPasswort->setStyleSheet("lineedit-password-character: 42"); // every character as "*"
    LabelBenutzer->setBuddy(EditBenutzer);
    LabelPasswort->setBuddy(EditPasswort);

    BitBtnOK = new QPushButton("OK", this);
    BitBtnCancel = new QPushButton("Abbrechen", this);
    for (QPushButton *B : {BitBtnOK, BitBtnCancel}) {
        B->setAutoDefault(false);
        B->setDefault(false);
        B->setMinimumWidth(100);
    }

    auto *Felder = new QGridLayout;
    Felder->addWidget(LabelBenutzer, 0, 0);
    Felder->addWidget(EditBenutzer, 0, 1);
    Felder->addWidget(LabelPasswort, 1, 0);
    Felder->addWidget(EditPasswort, 1, 1);
    auto *Knoepfe = new QHBoxLayout;
    Knoepfe->addStretch();
    Knoepfe->addWidget(BitBtnOK);
    Knoepfe->addWidget(BitBtnCancel);
    auto *Haupt = new QVBoxLayout(this);
    Haupt->addWidget(Panel1);
    Haupt->addLayout(Felder);
    Haupt->addLayout(Knoepfe);
    setMinimumWidth(380);

    // Enter moves on from field to field (key preview of every control).
    for (QWidget *W : {static_cast<QWidget *>(EditBenutzer), static_cast<QWidget *>(EditPasswort),
                       static_cast<QWidget *>(BitBtnOK), static_cast<QWidget *>(BitBtnCancel)})
        W->installEventFilter(this);

    connect(BitBtnOK, &QPushButton::clicked, this, &TFAnmeld::BitBtnOKClick);
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    InitAnmeldung(QString(), QString(), QString(), clSilver);
}

void TFAnmeld::InitAnmeldung(const QString &Benutzer, const QString &Passwort, const QString &Modul,
                             const QColor &Farbe)
{
    EditBenutzer->setText(Benutzer);
    EditPasswort->setText(Passwort);
    if (!Modul.trimmed().isEmpty()) {
        setWindowTitle("Legitimation");
        Panel1Caption->setText(QString());
        Panel1Caption->hide();
        laVarText->setText(Modul + ":");
        laFixText->show();
        laVarText->show();
    } else {
        setWindowTitle(QString());
        Panel1Caption->setText("Anmelden");
        Panel1Caption->show();
        QFont F = Panel1Caption->font();
        F.setPointSize(14);
        Panel1Caption->setFont(F);
        laFixText->hide();
        laVarText->hide();
    }
    QPalette Pal = Panel1->palette();
    Pal.setColor(QPalette::Window, Farbe);
    Panel1->setPalette(Pal);
    const QColor Text = Farbe == clSilver ? QColor(Qt::black) : QColor(Qt::white);
    for (QLabel *L : {Panel1Caption, laFixText, laVarText}) {
        QPalette P = L->palette();
        P.setColor(QPalette::WindowText, Text);
        L->setPalette(P);
    }
}

void TFAnmeld::GetAnmeldung(QString &Benutzer, QString &Passwort) const
{
    Benutzer = EditBenutzer->text();
    Passwort = EditPasswort->text();
}

int TFAnmeld::ShowModal()
{
    // the private instances have no owner window: centred on the main window all the same
    if (!parentWidget() && FMain) {
        adjustSize();
        move(FMain->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    DialogSeam::DialogRecord Rec;
    Rec.kind = "TFAnmeld";
    Rec.caption = windowTitle();
    Rec.text = laVarText->isVisibleTo(this) ? laVarText->text() : Panel1Caption->text();
    Rec.buttons = {"OK", "Abbrechen"};
    return DialogSeam::Exec(this, Rec);
}

void TFAnmeld::BitBtnOKClick()
{
    if (EditBenutzer->text().length() > 1) {
        done(mrOk);
        return;
    }
    ShowMessageBox("Ihr Benutzername muß mindestens 2 Zeichen lang sein!", mtInformation, mbOK, 0);
    EditBenutzer->setFocus();
}

void TFAnmeld::FormShow() { EditBenutzer->setFocus(); }

void TFAnmeld::showEvent(QShowEvent *Ev)
{
    QDialog::showEvent(Ev);
    FormShow();
}

bool TFAnmeld::eventFilter(QObject *Obj, QEvent *Ev)
{
    if (Ev->type() == QEvent::KeyPress) {
        auto *K = static_cast<QKeyEvent *>(Ev);
        if (K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter) {
            // in the fields Enter moves on; on a button it presses that button
            if (auto *Knopf = qobject_cast<QPushButton *>(Obj))
                Knopf->click();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(Obj, Ev);
}

void TFAnmeld::keyPressEvent(QKeyEvent *Ev)
{
    if (Ev->key() == Qt::Key_Return || Ev->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (Ev->key() == Qt::Key_Escape) {
        done(mrCancel);
        return;
    }
    QDialog::keyPressEvent(Ev);
}

bool AnmeldDialog(QString &Benutzer, QString &Passwort, const QString &Modul)
{
    TFAnmeld Form;
    Form.InitAnmeldung(QString(), Passwort, Modul, QColor(Qt::red));
    if (Form.ShowModal() != mrOk)
        return false;
    Form.GetAnmeldung(Benutzer, Passwort);
    return true;
}

bool AdminAnmeldDialog(QString &Benutzer, QString &Passwort, const QString &Modul)
{
    QString Name, Kennwort;
    if (!AnmeldDialog(Name, Kennwort, Modul))
        return false;
    Benutzer = Name;
    Passwort = Kennwort;
    return true;
}

bool CheckLegitimation(QString &MaName, const QString &Benutzer, const QString &Passwort, const QString &Modul,
                       int MinStatus, const QColor &Farbe)
{
    MaName.clear();
    TFAnmeld Form;
    int Versuch = 1;
    bool Result = false;
    do {
        Form.InitAnmeldung(Benutzer, Passwort, Modul, Farbe);
        if (Form.ShowModal() != mrOk)
            return false;
        QString Name, Kennwort;
        Form.GetAnmeldung(Name, Kennwort);
        TQuery &Q = DM->TmpQuery;
        try {
            SqlRun::Oeffne(Q, "SELECT MaName, MaStatus FROM MitArbei WHERE MaAnmeld = :Benutzer AND MaPasswort = :Passwort",
                           {{"Benutzer", Name}, {"Passwort", Kennwort}});
            if (Q.IsEmpty()) {
                ShowMessageBox("Benutzername oder Kennwort falsch !", mtInformation, mbCancel, 0);
                ++Versuch;
            } else if (Q.FieldByName("MaStatus").AsInteger() < MinStatus) {
                Q.Close();
                ShowMessageBox("Sie haben nicht die erforderliche Berechtigung !", mtInformation, mbCancel, 0);
                return false;
            } else {
                MaName = Q.FieldByName("MaName").AsString();
                Result = true;
            }
            Q.Close();
        } catch (const EDatabaseError &E) {
            Q.Close();
            ShowMessageBox(E.Message(), mtError, mbCancel, 0);
            return false;
        }
    } while (!Result && Versuch <= 3);
    return Result;
}
