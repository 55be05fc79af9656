#pragma once
// The message that the subsystems' placeholders show for functions this
// version does not have yet.

#include <QString>

inline const QString NichtVerfuegbarText = QStringLiteral("Diese Funktion ist in dieser Version noch nicht verfügbar.");

// Information box: Funktion (when given) on the first line, then NichtVerfuegbarText.
void ZeigeNichtVerfuegbar(const QString &Funktion = QString());


// ---- windows this version does not have ----
// The window passes the dialog seam as Kind with Caption and the message as its
// text, so that a script (tests, runs without a person) can answer it and give
// a reply; without a script the message is shown and the window counts as
// cancelled (result 0). Antwort goes in as the preset reply and comes back as
// the script's reply.
int NichtVerfuegbaresFenster(const QString &Kind, const QString &Caption, QString &Antwort);
