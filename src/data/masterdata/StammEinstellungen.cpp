/*
 * Provides the storage for a program-wide folder setting, empty until assigned.
 */
#include "data/masterdata/StammEinstellungen.h"

QString ExterneDokumente;
