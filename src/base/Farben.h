#pragma once
// The colours the windows of the program are painted in, and the title and
// button panels of the order desk windows.

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace Farben {
inline const QColor Maroon(128, 0, 0);
inline const QColor Silber(192, 192, 192);
inline const QColor Grau(128, 128, 128);
inline const QColor Gelb(255, 255, 0);
inline const QColor HellGelb(255, 255, 168); // A8FFFF in blue-green-red order
inline const QColor Weiss(255, 255, 255);
inline const QColor Schwarz(0, 0, 0);
inline const QColor Rot(255, 0, 0);
inline const QColor Navy(0, 0, 128);
inline const QColor Blau(0, 0, 255);
inline const QColor Lime(0, 255, 0);
inline const QColor ButtonFace(240, 240, 240);
inline const QColor ScrollBar(200, 200, 200);
} // namespace Farben

// Fills the widget's background with Farbe (text colours stay).
void SetzeHintergrund(QWidget *W, const QColor &Farbe);
// Sets the text colour of a label, check box or button.
void SetzeSchriftFarbe(QWidget *W, const QColor &Farbe);
// A title strip: maroon panel with white bold text.
QFrame *MakeTitelPanel(const QString &Text, QWidget *Parent, QLabel **Label = nullptr, int PunktGroesse = 12);
// An empty maroon panel for a row of buttons.
QFrame *MakeButtonPanel(QWidget *Parent);
