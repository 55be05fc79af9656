#pragma once
// The product functions that read the settings or a dataset: the delivery-kind
// texts by invoice variant and the German Letter settings of a price row.

#include "records/UProdukt.h"

#include <QString>
#include <cstdint>

class TDataSet;

// The text of a delivery kind (0 to 7), long or short; French for invoice variant 1.
QString GetSendeArtText(int32_t Art, bool Kurz);

// Reads the current row of the dataset into Rec; the columns of script 74 only
// where the row has them (otherwise a hint). Fehler, when given, receives the
// database message of a failure.
bool ReadGermanLetterSetting(TDataSet &DataSet, GermanLetterSettingRec &Rec, bool Melden, QString *Fehler = nullptr);

// Writes the record into the current row (edit mode unless already editing or
// inserting); does not post. False after the error message.
bool WriteGermanLetterSetting(TDataSet &Query, const GermanLetterSettingRec &Rec);
