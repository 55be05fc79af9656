#pragma once
// "Verzeichnispfad": the folder picker of the program, a tree of the folders
// under a title, started in the given folder when it exists.

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

class TFVerzeichnis : public QDialog {
    Q_OBJECT
public:
    explicit TFVerzeichnis(QWidget *Owner = nullptr);

    QLabel *laTitel = nullptr;
    QTreeView *DirectoryListBox1 = nullptr;
    QLineEdit *EdPfad = nullptr;
    QPushButton *BtnOK = nullptr, *BtnAbbruch = nullptr;

    // Starts in Pfad when that folder exists, else in the home folder.
    void SetzePfad(const QString &Pfad);
    QString GewaehlterPfad() const;

private:
    QFileSystemModel *FModell = nullptr;
};

// Shows Titel and the folders; true on OK with the chosen folder in Pfad,
// otherwise false and Pfad unchanged. Runs through the dialog seam (kind
// "TFVerzeichnis"; a script's reply is the chosen folder).
bool SelectVerzeichnis(QString &Pfad, const QString &Titel);
