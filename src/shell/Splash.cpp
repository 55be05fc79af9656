#include "shell/Splash.h"

#include "data/Globals.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TFSplash::TFSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("FSplash");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    ImageTWare = new QLabel("Trambel", this);
    QFont logoFont = ImageTWare->font();
    logoFont.setPointSize(logoFont.pointSize() * 2);
    logoFont.setBold(true);
    ImageTWare->setFont(logoFont);
    LabelCaption = new QLabel("Speditions- und Kuriersoftware", this);
    LStName = new QLabel(this);
    LStAdr = new QLabel(this);
    LStPLZOrt = new QLabel(this);
    LabelStarte = new QLabel("Starte", this);
    for (QLabel *l : {ImageTWare, LabelCaption, LStName, LStAdr, LStPLZOrt, LabelStarte}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    setMinimumWidth(360);
    FormCreate();
}

void TFSplash::FormCreate()
{
    ScaleFormToScreen(this); // only with [Konfiguration] Skalieren
    Zentrieren();
}

// Centred on the screen (there may be no window manager to do it).
void TFSplash::Zentrieren()
{
    resize(size().expandedTo(sizeHint()));
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s)
        move(s->availableGeometry().center() - rect().center());
}

void TFSplash::SetStationInfo(const QString &Name, const QString &Strasse, const QString &PlzOrt)
{
    LStName->setText(Name);
    LStAdr->setText(Strasse);
    LStPLZOrt->setText(PlzOrt);
    Zentrieren();
}
