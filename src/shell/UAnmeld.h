#pragma once
// The log-on window TFAnmeld and its private uses: the credentials prompt
// (AnmeldDialog, AdminAnmeldDialog) and the confirmation of an action by name and password
// (CheckLegitimation).

#include <QColor>
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TFAnmeld : public QDialog {
    Q_OBJECT
public:
    explicit TFAnmeld(QWidget *Owner = nullptr);

    QFrame *Panel1;             // title panel
    QLabel *Panel1Caption;      // its caption
    QLabel *laFixText;
    QLabel *laVarText;
    QLabel *LabelBenutzer;
    QLabel *LabelPasswort;
    QLineEdit *EditBenutzer;
    QLineEdit *EditPasswort;
    QPushButton *BitBtnOK;
    QPushButton *BitBtnCancel;

    void InitAnmeldung(const QString &Benutzer, const QString &Passwort, const QString &Modul, const QColor &Farbe);
    void GetAnmeldung(QString &Benutzer, QString &Passwort) const;
    // Shows the window modally through the dialog seam; the modal result (mrOk / mrCancel).
    int ShowModal();

    void BitBtnOKClick();
    void FormShow();

protected:
    bool eventFilter(QObject *Obj, QEvent *Ev) override;
    void showEvent(QShowEvent *Ev) override;
    void keyPressEvent(QKeyEvent *Ev) override;
};

// The silver of the main log-on's title panel.
inline const QColor clSilver = QColor(192, 192, 192);

// Credentials prompt without a database check (red title panel).
bool AnmeldDialog(QString &Benutzer, QString &Passwort, const QString &Modul);
// The administrator prompt of the data module (data/DMFenster.h): the
// credentials prompt with both fields empty, so that the password in use is
// never handed to the window. Benutzer and Passwort change only on OK.
bool AdminAnmeldDialog(QString &Benutzer, QString &Passwort, const QString &Modul);

// Confirms an action with name and password of an employee whose level is at
// least MinStatus; up to three attempts. MaName gets the employee's name.
bool CheckLegitimation(QString &MaName, const QString &Benutzer, const QString &Passwort, const QString &Modul,
                       int MinStatus, const QColor &Farbe);
