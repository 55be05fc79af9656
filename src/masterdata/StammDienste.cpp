#include "masterdata/StammDienste.h"

#include "platform/sys/Process.h"

TStammDienste StammDienste{nullptr, [](const QString &Url) { return SysProcess::OpenDocument(Url); }};
