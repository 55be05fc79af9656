#pragma once
// What the order window needs of the rest of the order desk that this version
// does not have.

#include <QDate>
#include <QString>

struct TVorgang;

// ---- order store operations and windows used while completing an order ----
// Not in this version: they change nothing, say so and give false.
