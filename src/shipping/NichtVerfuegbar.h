#pragma once
// The windows and printouts of shipping that this version does not have yet.

#include <QDateTime>
#include <QString>

class QWidget;
struct TVorgang;

// What the order window uses of shipping. Not in this version: the windows
// pass the dialog seam and, without a script, say so and count as cancelled.
