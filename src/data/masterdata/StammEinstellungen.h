#pragma once
// Customer master-data settings of the station settings file ([Kunden]).

#include <QString>

extern QString ExterneDokumente;   // folder of external customer documents, ends with '/'; empty: none
