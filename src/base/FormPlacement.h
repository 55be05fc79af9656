#pragma once
// Window position, size and state kept in a section of an INI file
// (keys "Left", "Top", "Height", "Width", "Status": 0 normal, 1 minimised, 2 maximised).

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// The application's main window: its limit area is four screens wide.
void SetApplicationMainForm(QWidget *Form);
QWidget *ApplicationMainForm();

// Reads the section when it exists (missing keys keep the window's values).
void LoadFormPlacement(QWidget *Form, const QString &IniDatei, const QString &Sektion);
// Writes the five keys, each kept within the window's limit area first.
void SaveFormPlacement(QWidget *Form, const QString &IniDatei, const QString &Sektion);

// The limit rule: Left 0..W-10, Top 0..H-10, Height 10..H, Width 10..W.
QRect BegrenzePlacement(const QRect &Bounds, const QSize &Bereich);
// The limit area of a window: main window 4 x screen width by screen height,
// an MDI child the client area of its MDI area, any other window the screen.
QSize PlacementBereich(QWidget *Form);
