#include "shell/UVerzeichnis.h"

#include "platform/dialogs/DialogSeam.h"
#include "platform/sys/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TFVerzeichnis::TFVerzeichnis(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FVerzeichnis"));
    setWindowTitle(QStringLiteral("Verzeichnispfad"));
    auto *L = new QVBoxLayout(this);
    auto *Frage = new QLabel(QString::fromUtf8("Wählen Sie den Verzeichnispfad für:"), this);
    Frage->setObjectName(QStringLiteral("laFrage"));
    L->addWidget(Frage);
    laTitel = new QLabel(this);
    laTitel->setObjectName(QStringLiteral("laTitel"));
    QFont F = laTitel->font();
    F.setBold(true);
    laTitel->setFont(F);
    L->addWidget(laTitel);
    FModell = new QFileSystemModel(this);
    FModell->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FModell->setRootPath(QDir::rootPath());
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(FModell);
    for (int i = 1; i < FModell->columnCount(); ++i)
        DirectoryListBox1->hideColumn(i);
    DirectoryListBox1->header()->hide();
    L->addWidget(DirectoryListBox1, 1);
    EdPfad = new QLineEdit(this);
    EdPfad->setReadOnly(true);
    L->addWidget(EdPfad);
    auto *Knoepfe = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("&Speichern"), this);
    BtnAbbruch = new QPushButton(QStringLiteral("&Abbruch"), this);
    Knoepfe->addStretch();
    Knoepfe->addWidget(BtnOK);
    Knoepfe->addWidget(BtnAbbruch);
    L->addLayout(Knoepfe);
    resize(420, 460);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(DirectoryListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &I) { EdPfad->setText(QDir::toNativeSeparators(FModell->filePath(I))); });
}

void TFVerzeichnis::SetzePfad(const QString &Pfad)
{
    QString Start = Pfad.isEmpty() ? QString() : Folders::NativePath(Pfad);
    if (Start.isEmpty() || !QFileInfo(Start).isDir())
        Start = QDir::homePath();
    const QModelIndex I = FModell->index(QDir(Start).absolutePath());
    DirectoryListBox1->setCurrentIndex(I);
    DirectoryListBox1->scrollTo(I);
    EdPfad->setText(QDir::toNativeSeparators(QDir(Start).absolutePath()));
}

QString TFVerzeichnis::GewaehlterPfad() const
{
    const QModelIndex I = DirectoryListBox1->currentIndex();
    return I.isValid() ? FModell->filePath(I) : QDir::fromNativeSeparators(EdPfad->text());
}

bool SelectVerzeichnis(QString &Pfad, const QString &Titel)
{
    TFVerzeichnis F;
    F.laTitel->setText(Titel);
    F.SetzePfad(Pfad);
    DialogSeam::DialogRecord Rec;
    Rec.kind = QStringLiteral("TFVerzeichnis");
    Rec.caption = F.windowTitle();
    Rec.text = Titel;
    QString Antwort;
    if (DialogSeam::ExecWithReply(&F, Rec, Antwort) != QDialog::Accepted)
        return false;
    const QString Gewaehlt = Antwort.isEmpty() ? F.GewaehlterPfad() : Antwort;
    if (Gewaehlt.isEmpty())
        return false;
    Pfad = Gewaehlt;
    return true;
}
