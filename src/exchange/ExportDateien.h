#pragma once
// The hub export files that wait in the outbound folder.

// Kinds of hub export files waiting in the outbound folder (ToServerDir):
// 1 ".EXP" or ".EXW", 4 ".EX3", 16 ".RET", 64 ".EXS"; 0 when none.
int GetExportDateiArten();
