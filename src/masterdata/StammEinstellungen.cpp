/*
 * Defines the shared string ExterneDokumente, which starts out empty.
 */
#include "masterdata/StammEinstellungen.h"

QString ExterneDokumente;
