// The delivery results, losses and done deliveries of the delivery board.

#include "shipping/UMaLiefern.h"

#include "base/NichtVerfuegbar.h"

#include <QComboBox>
#include <QListView>

void TFMaLiefern::FuelleStatus7() {}

void TFMaLiefern::GridMausKlick(QListView *, const QPoint &, Qt::MouseButton) {}

void TFMaLiefern::ComboStatus7Select(int) {}

void TFMaLiefern::SpeichereStatus7(const QString &, int, int, const QString &, const QString &, int, bool) {}

void TFMaLiefern::BitBtnDruck2Click() { ZeigeNichtVerfuegbar("Verlust"); }

void TFMaLiefern::DruckeVerlustmeldung(TQuery &) {}

void TFMaLiefern::BtnErledigtClick() { ZeigeNichtVerfuegbar("Erledigt"); }
